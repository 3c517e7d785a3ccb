#include "app/board_painter.h"

#include "app/label_font.h"
#include "app/resource_pictures.h"
#include "platform/bitmap.h"

namespace torvex {

BoardPainter boardPainter;

namespace {

// Set by the first InitLayout of the run.
bool layoutDone = false;

struct ToolbarLabels {
    const char* play;
    const char* setup;
};

// Button order on the toolbar, left to right.
constexpr ToolbarLabels toolbarLabels[5] = {
    {"Menu", "Save"}, {"Undo", "Play"}, {"Hstr", "Del"}, {"Repl", "Show"}, {"Exit", "Back"},
};

}  // namespace

BoardPainter::BoardPainter() = default;

BoardPainter::~BoardPainter()
{
    pieceImages.clear();
    buttonImages.clear();
}

void BoardPainter::InitLayout()
{
    if (layoutDone) return;
    layoutDone = true;
    cellWidth = 27;
    cellHeight = 27;
    boardRect = {0, 5, 243, 275};
    exitButtonRect = {140, 284, 175, 319};
    menuButtonRect = {0, 284, 35, 319};
    replayButtonRect = {105, 284, 140, 319};
    historyButtonRect = {70, 284, 105, 319};
    undoButtonRect = {35, 284, 70, 319};
    clockRect = {170, 289, 240, 319};
    scaleY = 1.0f;
    scaleX = 1.0f;
    LoadSkinPictures();
}

void BoardPainter::SetSkin(int n)
{
    const int number = n & 0xFF;
    if (number != 0 && number != 1) return;
    skin = static_cast<std::int16_t>(number);
    LoadSkinPictures();
}

void BoardPainter::LoadSkinPictures()
{
    pieceImages.clear();
    buttonImages.clear();
    const bool dark = skin == 1;
    pieceImages.addStrip(loadResourcePicture(dark ? DarkPieceStrip : LightPieceStrip), PieceCellSize,
                         dark ? DarkPieceMask : LightPieceMask);
    buttonImages.addStrip(loadResourcePicture(dark ? DarkButtonFaces : LightButtonFaces), 32,
                          palette::FaceMask.as<platform::Color>());
    boardBitmapId = dark ? DarkBoardBitmap : LightBoardBitmap;
}

bool BoardPainter::SkinTextColor(platform::Color& color) const
{
    if (skin == 0) {
        color = LightSkinText;
        return true;
    }
    if (skin == 1) {
        color = DarkSkinText;
        return true;
    }
    return false;
}

void BoardPainter::DrawScreen(platform::DrawContext& dc, const PieceKind* kinds, const Side* sides,
                              Square selected, const BoardMarks& marks)
{
    DrawBoard(dc);
    // Under the pieces: a frame shows around a piece and never hides it.
    DrawMarks(dc, marks);
    DrawPieces(dc, kinds, sides, selected);
}

namespace {

// A frame `width` pixels wide just inside `r`.
void drawFrame(platform::DrawContext& dc, const platform::Rect& r, int width, platform::Color color)
{
    dc.fillSolid({r.left, r.top, r.right, r.top + width}, color);
    dc.fillSolid({r.left, r.bottom - width, r.right, r.bottom}, color);
    dc.fillSolid({r.left, r.top + width, r.left + width, r.bottom - width}, color);
    dc.fillSolid({r.right - width, r.top + width, r.right, r.bottom - width}, color);
}

bool onBoard(Square square)
{
    return square >= 0 && square < BoardSquares;
}

}  // namespace

void BoardPainter::DrawMarks(platform::DrawContext& dc, const BoardMarks& marks)
{
    for (const Square square : {marks.lastFrom, marks.lastTo})
        if (onBoard(square)) drawFrame(dc, MarkRect(square), MarkFrameWidth, LastMoveColor);
    // The hint over the last move's frame where they share a point.
    for (const Square square : {marks.hintFrom, marks.hintTo})
        if (onBoard(square)) drawFrame(dc, MarkRect(square), MarkFrameWidth, HintColor);
    if (onBoard(marks.checkedKing)) {
        const platform::Rect r = MarkRect(marks.checkedKing);
        drawFrame(dc, r, MarkFrameWidth, CheckColor);
        drawFrame(dc,
                  {r.left + MarkFrameWidth, r.top + MarkFrameWidth, r.right - MarkFrameWidth,
                   r.bottom - MarkFrameWidth},
                  1, CheckInnerColor);
    }
}

platform::Rect BoardPainter::MarkRect(Square square) const
{
    return SquareRect(square);
}

void BoardPainter::DrawBoard(platform::DrawContext& dc)
{
    // Taken for this paint only; the image lists are all the painter keeps.
    const platform::Bitmap board = loadResourcePicture(boardBitmapId);
    dc.blit(0, 0, 240, 320, board, 0, 0);
    DrawToolbar(dc);
}

void BoardPainter::DrawToolbar(platform::DrawContext& dc)
{
    const platform::Font font(labelFontSpec());
    const platform::Font* previous = dc.selectFont(&font);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int h = dc.textMetrics().height;

    platform::Color skinText;
    const bool knownSkin = SkinTextColor(skinText);
    if (buttonPressed)
        dc.setTextColor(PressedText);
    else if (knownSkin)
        dc.setTextColor(skinText);

    const platform::Rect* buttons[5] = {&menuButtonRect, &undoButtonRect, &historyButtonRect,
                                        &replayButtonRect, &exitButtonRect};
    for (int i = 0; i < 5; ++i) buttonImages.draw(dc, i, buttons[i]->left, buttons[i]->top);
    for (int i = 0; i < 5; ++i) {
        const platform::Rect& r = *buttons[i];
        const char* label = toolbarMode == Setup ? toolbarLabels[i].setup : toolbarLabels[i].play;
        dc.drawText(QString::fromLatin1(label), {r.left, r.bottom - h, r.right, r.bottom},
                    platform::TextCenter);
    }

    // A pressed button never whitens the clock.
    if (knownSkin) dc.setTextColor(skinText);
    const auto textRect = [this](ClockPart part) {
        const platform::Rect r = ClockPartRect(part);
        return platform::Rect{r.left, r.top, clockRect.right, clockRect.bottom};
    };
    dc.drawText(QString::asprintf("%.1d:", clockHours), textRect(ClockPart::Hours));
    dc.drawText(QString::asprintf("%.2d:", clockMinutes), textRect(ClockPart::Minutes));
    dc.drawText(QString::asprintf("%.2d", clockSeconds), textRect(ClockPart::Seconds));

    dc.selectFont(previous);
}

platform::Rect BoardPainter::ClockPartRect(ClockPart part) const
{
    // The parts' first pixels from the clock's left edge, and their text's
    // top and bottom from its top edge.
    constexpr int HoursLeft = 15;
    constexpr int MinutesLeft = 25;
    constexpr int SecondsLeft = 42;
    constexpr int TextTop = 2;
    constexpr int TextBottom = 16;
    const int top = clockRect.top + TextTop;
    const int bottom = clockRect.top + TextBottom;
    switch (part) {
        case ClockPart::Hours:
            return {clockRect.left + HoursLeft, top, clockRect.left + MinutesLeft, bottom};
        case ClockPart::Minutes:
            return {clockRect.left + MinutesLeft, top, clockRect.left + SecondsLeft, bottom};
        case ClockPart::Seconds:
            break;
    }
    return {clockRect.left + SecondsLeft, top, clockRect.right, bottom};
}

void BoardPainter::DrawPieces(platform::DrawContext& dc, const PieceKind* kinds, const Side* sides,
                              Square selected)
{
    for (int s = 0; s < BoardSquares; ++s)
        DrawPiece(dc, kinds[s], sides[s], static_cast<Square>(s), s == selected);
}

void BoardPainter::DrawPiece(platform::DrawContext& dc, PieceKind kind, Side side, Square square,
                             bool selected)
{
    if (kind == Empty) return;
    const platform::Point at = PiecePosition(square);
    if (selected) pieceImages.draw(dc, SelectionMarkCell, at.x, at.y);
    pieceImages.draw(dc, pieceIndex(kind, side), at.x, at.y);
}

bool BoardPainter::IsOnBoard(int x, int y) const
{
    return boardRect.contains(x, y);
}

Square BoardPainter::SquareAt(int x, int y) const
{
    if (!IsOnBoard(x, y) || cellWidth <= 0 || cellHeight <= 0) return -1;
    const int row = (y - boardRect.top) / cellHeight;
    const int file = (x - boardRect.left) / cellWidth;
    return static_cast<Square>(row * 9 + file);
}

platform::Rect BoardPainter::SquareRect(Square square) const
{
    const int file = square % 9;
    const int row = square / 9;
    const int margin = static_cast<int>(5 * scaleY);
    const int left = file * cellWidth;
    const int top = row * cellHeight + margin;
    return {left, top, left + cellWidth, top + cellHeight};
}

platform::Point BoardPainter::PiecePosition(Square square) const
{
    const int file = square % 9;
    const int row = square / 9;
    // The board picture's third file sits one pixel right of the 27-pixel grid.
    const int x = file * cellWidth + boardRect.left + (file == 2 ? 1 : 0);
    const int y = row * cellHeight + boardRect.top + 1;
    return {x, y};
}

}  // namespace torvex
