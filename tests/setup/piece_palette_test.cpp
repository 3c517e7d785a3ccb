// The piece palette: its place, the pictures of the current skin, picks
// that lower the stock, refused picks and taps beside the pictures.
#include "popups/piece_palette.h"
#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/setup_mode.h"
#include "platform/dialog.h"
#include "setup_fixture.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

constexpr int LightCannon = 4;  // control 1018

// Opens the palette with "Show" and runs the steps inside it; the palette
// must be closed again at the end.
bool withPalette(const std::function<void(driver::Script&)>& steps)
{
    const platform::Point show = buttonCentre(ReplayButton);
    driver::Script s;
    s.tap(show.x, show.y).waitForModal().waitFor(paletteOnTop);
    steps(s);
    s.waitForNoModal();
    const bool ran = s.run(20000);
    driver::processEvents();
    return ran;
}

// Taps a piece whose stock is empty: the message comes, the palette stays.
void tapRefusedPiece(driver::Script& s, int index)
{
    const platform::Point p = palettePieceCentre(index);
    s.tap(p.x, p.y).waitFor(messageBoxOnTop).then([] {
        const platform::Point close = messageBoxCloseCentre();
        driver::tap(close.x, close.y);
    });
    s.waitFor(paletteOnTop);
}

TEST_F(SetupTest, PaletteStandsAtTheRightEdgeAboveTheToolbarWithTheSkinsPieces)
{
    enterSetupWith({});
    for (int skin : {0, 1}) {
        boardPainter.SetSkin(skin);
        view().invalidate();
        const bool ran = withPalette([](driver::Script& s) {
            // No events are served inside this step: the script's next tap
            // would close the palette under it.
            s.then([] {
                platform::Dialog* palette = platform::Dialog::topModal();
                ASSERT_NE(palette, nullptr);
                const platform::Rect window = palette->windowRect();
                EXPECT_EQ(window, paletteScreenRect());
                EXPECT_EQ(window.right, 240);
                EXPECT_EQ(window.bottom, 285);
                palette->updateNow();
                const QImage screen = driver::grabScreen();
                for (int i = 0; i < PalettePieceCount; ++i) {
                    const platform::Rect place = palette->item(FirstPalettePieceId + i)->windowRect();
                    EXPECT_EQ(place, palettePieceRect(i));
                    // The pictures overlap a little: the lower one covers the
                    // upper one's foot, so most of each shows.
                    EXPECT_GT(cellMatch(screen, boardPainter.PieceImages(), i, place.left, place.top), 0.8)
                        << "piece " << i << " on skin " << boardPainter.skin;
                }
            });
            // Close it with a tap on its frame, beside every piece.
            const platform::Rect r = paletteScreenRect();
            s.tap(r.left + 3, r.top + 3);
        });
        EXPECT_TRUE(ran) << "skin " << skin;
    }
}

TEST_F(SetupTest, PaletteHandsOutLightsCannonTwiceThenRefusesIt)
{
    enterSetupWith({});
    for (int expectedStock : {1, 0}) {
        ASSERT_TRUE(showAndPick(LightCannon));
        EXPECT_EQ(view().pieceStock[LightCannon], expectedStock);
    }
    EXPECT_EQ(game().boardKind[0], Cannon);
    EXPECT_EQ(game().boardSide[0], Light);
    EXPECT_EQ(game().boardKind[1], Cannon);
    EXPECT_EQ(game().boardSide[1], Light);

    // The third pick is refused; the palette stays open for another choice.
    ASSERT_TRUE(withPalette([](driver::Script& s) {
        tapRefusedPiece(s, LightCannon);
        s.then([] { EXPECT_EQ(theView->pickedKind, Empty); });
        const platform::Point rook = palettePieceCentre(pieceIndex(Rook, Dark));
        s.tap(rook.x, rook.y);
    }));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Can't add this piece"});
    EXPECT_EQ(view().pieceStock[LightCannon], 0);
    EXPECT_EQ(view().pieceStock[pieceIndex(Rook, Dark)], 1);
    EXPECT_EQ(game().boardKind[2], Rook);
    EXPECT_EQ(game().boardSide[2], Dark);
    EXPECT_EQ(piecesOnBoard(), 5);
}

TEST_F(SetupTest, PaletteAlwaysRefusesTheKings)
{
    enterSetupWith({});
    ASSERT_TRUE(withPalette([](driver::Script& s) {
        tapRefusedPiece(s, pieceIndex(King, Light));
        tapRefusedPiece(s, pieceIndex(King, Dark));
        const platform::Rect r = paletteScreenRect();
        s.tap(r.left + 3, r.bottom - 3);
    }));
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"Can't add this piece", "Can't add this piece"}));
    EXPECT_EQ(piecesOnBoard(), 2);
    EXPECT_EQ(view().pieceStock[6], 0);
    EXPECT_EQ(view().pieceStock[13], 0);
}

TEST_F(SetupTest, ATapBesideThePicturesClosesThePaletteWithNothingPicked)
{
    enterSetupWith({});
    const platform::Rect row2 = palettePieceRect(2);
    const platform::Rect row3 = palettePieceRect(3);
    ASSERT_LT(row2.bottom, row3.top) << "the template leaves a line between these rows";
    const platform::Rect palette = paletteScreenRect();
    const platform::Point beside[] = {
        {row2.left + 5, row2.bottom},                   // between two pictures of a column
        {palette.left + 4, (row2.top + row3.top) / 2},  // on the frame, level with the pictures
        {palette.right - 2, palette.bottom - 2},        // below the last row
    };
    for (const platform::Point p : beside) {
        ASSERT_TRUE(showAndTap(p)) << p.x << ", " << p.y;
        EXPECT_EQ(view().pickedKind, Empty);
        EXPECT_EQ(piecesOnBoard(), 2);
        for (int i = 0; i < 14; ++i) EXPECT_EQ(view().pieceStock[i], initialPieceStock(i));
    }
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(SetupTest, ATapOnTheEdgeTheColumnsShareTakesOnePieceOnly)
{
    enterSetupWith({});
    const platform::Rect light = palettePieceRect(pieceIndex(Horse, Light));
    const platform::Rect dark = palettePieceRect(pieceIndex(Horse, Dark));
    ASSERT_LT(dark.left, light.right) << "the columns share a pixel";
    ASSERT_TRUE(showAndTap({dark.left, light.top + 5}));
    const int lightHorses = view().pieceStock[pieceIndex(Horse, Light)];
    const int darkHorses = view().pieceStock[pieceIndex(Horse, Dark)];
    EXPECT_EQ(lightHorses + darkHorses, 3);
    EXPECT_EQ(piecesOnBoard(), 3);
}

}  // namespace

}  // namespace torvex::testing
