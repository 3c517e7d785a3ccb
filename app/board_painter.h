// The board screen's drawing object: board picture, toolbar, game clock,
// pieces and selection mark, and the geometry that maps taps to squares.
#pragma once

#include <cstdint>

#include "engine/game_state.h"
#include "palette/palette.h"
#include "platform/draw_context.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/image_list.h"

namespace torvex {

// The marks the board shows besides the selection: both points of the last
// move and the point of the king in check; -1 where there is none.
struct BoardMarks {
    Square lastFrom = -1;
    Square lastTo = -1;
    Square checkedKing = -1;
    // The hint's move, while it is shown.
    Square hintFrom = -1;
    Square hintTo = -1;

    friend bool operator==(const BoardMarks&, const BoardMarks&) = default;
};

// What the board screen is doing; the toolbar labels follow it.
enum BoardMode : int { Play = 0, Setup = 1 };

// The game clock's three parts, as the painter draws them and the timer
// repaints them.
enum class ClockPart { Hours, Minutes, Seconds };

class BoardPainter {
public:
    BoardPainter();
    virtual ~BoardPainter();

    // Geometry and the pictures of the current skin; only the first call acts.
    void InitLayout();
    // Switches to skin 0 (light wood) or 1 (dark wood); other numbers keep
    // the current skin, whose pictures are the only ones that exist.
    void SetSkin(int n);

    void DrawScreen(platform::DrawContext& dc, const PieceKind* kinds, const Side* sides, Square selected,
                    const BoardMarks& marks = {});
    void DrawBoard(platform::DrawContext& dc);
    void DrawToolbar(platform::DrawContext& dc);
    void DrawPieces(platform::DrawContext& dc, const PieceKind* kinds, const Side* sides, Square selected);
    void DrawPiece(platform::DrawContext& dc, PieceKind kind, Side side, Square square, bool selected);
    // The last move's and the check's frames, drawn before the pieces, on
    // empty points alike.
    void DrawMarks(platform::DrawContext& dc, const BoardMarks& marks);
    // The frame's outer rectangle on a point: the whole square around the
    // piece's cell.
    platform::Rect MarkRect(Square square) const;

    bool IsOnBoard(int x, int y) const;
    // The square under a point, -1 off the board.
    Square SquareAt(int x, int y) const;
    // The rectangle to invalidate for one square.
    platform::Rect SquareRect(Square square) const;
    // Top-left corner where the piece of a square is drawn.
    platform::Point PiecePosition(Square square) const;

    platform::ImageList& PieceImages() { return pieceImages; }

    // The text colour of the current skin's board screen and popups.
    bool SkinTextColor(platform::Color& color) const;

    std::int16_t cellWidth = 0;
    std::int16_t cellHeight = 0;
    platform::Rect boardRect;
    int clockSeconds = 0;
    int clockMinutes = 0;
    int clockHours = 0;
    BoardMode toolbarMode = Play;
    bool buttonPressed = false;
    platform::Rect exitButtonRect;
    platform::Rect menuButtonRect;
    platform::Rect replayButtonRect;
    platform::Rect historyButtonRect;
    platform::Rect undoButtonRect;
    platform::Rect clockRect;
    // Where a part of the clock stands: from its first digit to the next
    // part (the seconds to the clock's right edge), one line of text high.
    platform::Rect ClockPartRect(ClockPart part) const;
    int boardBitmapId = 0;
    std::int16_t skin = 0;
    platform::ImageList buttonImages;
    float scaleY = 1.0f;
    float scaleX = 1.0f;
    platform::ImageList pieceImages;

private:
    void LoadSkinPictures();
};

// Pieces by side and kind, as the piece pictures, the setup stock and the
// piece palette number them: Light's pawn to king 0..6, then Dark's 7..13.
inline constexpr int KindsPerSide = Empty;
inline constexpr int PieceIndexCount = 2 * KindsPerSide;
constexpr int pieceIndex(PieceKind kind, Side side)
{
    return kind + KindsPerSide * (side == Dark ? 1 : 0);
}
constexpr PieceKind kindOfPieceIndex(int index)
{
    return static_cast<PieceKind>(index % KindsPerSide);
}
constexpr Side sideOfPieceIndex(int index)
{
    return index < KindsPerSide ? Light : Dark;
}
static_assert(pieceIndex(Pawn, Light) == 0 && pieceIndex(King, Light) == 6 && pieceIndex(Pawn, Dark) == 7 &&
              pieceIndex(King, Dark) == 13);
static_assert(kindOfPieceIndex(pieceIndex(Horse, Dark)) == Horse &&
              sideOfPieceIndex(pieceIndex(Horse, Dark)) == Dark &&
              sideOfPieceIndex(pieceIndex(King, Light)) == Light);
// The picture cell after the pieces': the selection mark.
inline constexpr int SelectionMarkCell = PieceIndexCount;
// Width and height of a piece picture's cell.
inline constexpr int PieceCellSize = 25;

// Resource numbers and colours of the board screen.
inline constexpr int LightBoardBitmap = 181;
inline constexpr int DarkBoardBitmap = 182;
inline constexpr int LightPieceStrip = 183;
inline constexpr int DarkPieceStrip = 184;
inline constexpr int LightButtonFaces = 345;
inline constexpr int DarkButtonFaces = 355;
inline constexpr platform::Color LightPieceMask = palette::LightPieceMask.as<platform::Color>();
inline constexpr platform::Color DarkPieceMask = palette::DarkPieceMask.as<platform::Color>();
inline constexpr platform::Color LightSkinText = palette::LabelBrown.as<platform::Color>();
inline constexpr platform::Color DarkSkinText = palette::LabelGrey.as<platform::Color>();
inline constexpr platform::Color PressedText = palette::PressedLabel.as<platform::Color>();
inline constexpr platform::Color LastMoveColor = palette::LastMoveMark.as<platform::Color>();
inline constexpr platform::Color CheckColor = palette::CheckMark.as<platform::Color>();
inline constexpr platform::Color HintColor = palette::HintMark.as<platform::Color>();
inline constexpr platform::Color CheckInnerColor = palette::CheckMarkInner.as<platform::Color>();
// Width of a mark's frame, in device pixels.
inline constexpr int MarkFrameWidth = 2;

// The one board painter of the program.
extern BoardPainter boardPainter;

}  // namespace torvex
