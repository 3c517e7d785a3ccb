// The skin and sound dialog: dark wood on the board and on every later popup,
// the move sound switched off, and Cancel back to the menu.
#include "menu_fixture.h"

#include "app/board_painter.h"
#include "engine/fen.h"
#include "platform/sound.h"
#include "popups/menu_screen.h"
#include "popups/popup_kit.h"
#include "popups/skin_sound.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

using SkinSoundTest = MenuTest;

// Bare wood, away from lists, captions, edges and corners.
constexpr platform::Rect TwoListWood{180, 75, 202, 105};
constexpr platform::Rect MenuWood{38, 107, 60, 212};
// The two empty rows by the river.
constexpr platform::Rect EmptyBoardRows{0, 118, 240, 162};
// The upper list's closed box, without its arrow.
constexpr platform::Rect UpperBox{64, 74, 158, 92};
// Its arrow's field at the right end of the box.
constexpr platform::Rect UpperArrow{162, 75, 176, 91};

struct SkinLook {
    int tile;
    int board;
    platform::Color caption;
    platform::Color other;
};

void expectTwoListLook(const QImage& shown, const SkinLook& look)
{
    EXPECT_GT(pictureMatch(shown, look.tile, TwoListWood, TwoListWindowRect.left, TwoListWindowRect.top),
              0.99);
    // Letters' cores are drawn in the exact colour.
    EXPECT_GT(countColour(shown, UpperCaptionRect, look.caption), 5);
    EXPECT_EQ(countColour(shown, UpperCaptionRect, look.other), 0);
    EXPECT_GT(countColour(shown, LowerCaptionRect, look.caption), 5);
    // Button labels stay dark brown on both woods.
    EXPECT_GT(countNearColour(shown, OkRect, DarkBrown), 10);
}

TEST_F(SkinSoundTest, DarkWoodRepaintsTheBoardAndEveryLaterPopup)
{
    const SkinLook light{LightWoodTile, LightBoardBitmap, DarkBrown, LightGrey};
    const SkinLook dark{DarkWoodTile, DarkBoardBitmap, LightGrey, DarkBrown};
    QImage lightDialog, darkBoard, darkMenu, darkDialog, heldOk;
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
        .waitForModal()
        .then([&] {
            ASSERT_TRUE(skinSoundOnTop());
            EXPECT_EQ(platform::Dialog::topModal()->windowRect(), TwoListWindowRect);
            EXPECT_EQ(selectionInTopDialog(SkinBoxId), 0);
            EXPECT_EQ(selectionInTopDialog(SoundBoxId), 0);
            lightDialog = driver::grabScreen();
            pickInTopDialog(SkinBoxId, 1);
        })
        .press(OkCentre.x, OkCentre.y)
        .waitFor(pause(30))
        .then([&] { heldOk = driver::grabScreen(); })
        .release(OkCentre.x, OkCentre.y)
        .waitForNoModal()
        .waitFor(pause(30))
        .then([&] { darkBoard = driver::grabScreen(); })
        .tap(MenuButtonCentre.x, MenuButtonCentre.y)
        .waitForModal()
        .then([&] {
            darkMenu = driver::grabScreen();
            driver::tap(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y);
        })
        .waitFor(skinSoundOnTop)
        .then([&] {
            EXPECT_EQ(selectionInTopDialog(SkinBoxId), 1);
            darkDialog = driver::grabScreen();
        })
        .tap(CancelCentre.x, CancelCentre.y)
        .waitFor(menuOnTop)
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(15000)) << s.stepsLeft() << " steps left";

    EXPECT_EQ(boardPainter.skin, 1);
    if (qEnvironmentVariableIsSet("TORVEX_TEST_SHOTS")) {
        lightDialog.save("/tmp/shot_light_dialog.png");
        heldOk.save("/tmp/shot_held_ok.png");
        darkBoard.save("/tmp/shot_dark_board.png");
        darkMenu.save("/tmp/shot_dark_menu.png");
        darkDialog.save("/tmp/shot_dark_dialog.png");
    }
    {
        SCOPED_TRACE("light dialog");
        expectTwoListLook(lightDialog, light);
    }
    EXPECT_GT(countNearColour(heldOk, OkRect, White), 10) << "the held button's label is white";
    EXPECT_EQ(countNearColour(lightDialog, OkRect, White), 0);
    EXPECT_GT(pictureMatch(darkBoard, dark.board, EmptyBoardRows, 0, 0), 0.99);
    EXPECT_LT(pictureMatch(darkBoard, light.board, EmptyBoardRows, 0, 0), 0.5);
    EXPECT_GT(pictureMatch(darkMenu, dark.tile, MenuWood, MenuWindowRect.left, MenuWindowRect.top), 0.99);
    {
        SCOPED_TRACE("dark dialog");
        expectTwoListLook(darkDialog, dark);
    }
    // The lists take the colours of the wood they sit on.
    EXPECT_GT(meanGrey(lightDialog, UpperBox), 150);
    EXPECT_LT(meanGrey(darkDialog, UpperBox), 100);
    // Their arrows are drawn in the text colour on the box's own face: dark
    // on the light wood, light on the dark.
    EXPECT_GT(countNearColour(lightDialog, UpperArrow, DarkBrown), 8);
    EXPECT_GT(meanGrey(lightDialog, UpperArrow), 150);
    EXPECT_GT(countNearColour(darkDialog, UpperArrow, LightGrey), 8);
    EXPECT_LT(meanGrey(darkDialog, UpperArrow), 100);
}

// The setting governs the move sound of both sides from the next move on.
TEST_F(SkinSoundTest, SoundSettingGovernsTheNextMoves)
{
    view().gameMode = TwoHumans;
    for (int choice : {1, 0}) {
        SCOPED_TRACE(choice == 1 ? "Sound off" : "Sound on");
        driver::Script s;
        openMenu(s)
            .tap(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
            .waitForModal()
            .then([&] { pickInTopDialog(SoundBoxId, choice); })
            .tap(OkCentre.x, OkCentre.y)
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_EQ(game().soundOn, choice == 0 ? 1 : 0);

        loadPosition(StartFen);
        platform::clearPlayedSounds();
        tapSquare(60);  // Light: pawn g4 to g5
        tapSquare(51);
        tapSquare(27);  // Dark: pawn a7 to a6
        tapSquare(36);
        driver::processEvents(20);
        ASSERT_EQ(game().recordCount, 2);
        EXPECT_EQ(platform::playedSounds().count(QStringLiteral(":/wave/158")), choice == 0 ? 2 : 0);
    }
}

// OK on the skin already shown reloads no picture and repaints nothing of
// the board beyond what the dialog covered: a piece changed out of sight in
// the top corner stays as the screen showed it.
TEST_F(SkinSoundTest, OkWithTheSameSkinReloadsAndRepaintsNothing)
{
    const platform::Rect corner = boardPainter.SquareRect(0);
    ASSERT_LE(corner.right, TwoListWindowRect.left);
    qint64 pictures = 0;
    QImage before, after;
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
        .waitForModal()
        .then([&] {
            ASSERT_TRUE(skinSoundOnTop());
            EXPECT_EQ(selectionInTopDialog(SkinBoxId), 0);
            pictures = boardPainter.PieceImages().cell(0).cacheKey();
            before = driver::grabScreen();
            // The resume step puts this board back; only a full repaint would show it.
            view().savedKinds[0] = Empty;
            view().savedSides[0] = NoSide;
        })
        .tap(OkCentre.x, OkCentre.y)
        .waitForNoModal()
        .waitFor(pause(30))
        .then([&] { after = driver::grabScreen(); });
    ASSERT_TRUE(s.run(15000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(boardPainter.skin, 0);
    EXPECT_EQ(boardPainter.PieceImages().cell(0).cacheKey(), pictures) << "no SetSkin";
    EXPECT_EQ(game().boardKind[0], Empty);
    EXPECT_EQ(after.copy(corner.toQRect()), before.copy(corner.toQRect())) << "no repaint of the view";
}

TEST_F(SkinSoundTest, CancelGoesBackToTheMenuWithNothingChanged)
{
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
        .waitForModal()
        .then([&] {
            pickInTopDialog(SkinBoxId, 1);
            pickInTopDialog(SoundBoxId, 1);
        })
        .tap(CancelCentre.x, CancelCentre.y)
        .waitForModal()
        .then([&] {
            EXPECT_TRUE(menuOnTop());
            EXPECT_TRUE(view().clocksPaused);
        })
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(boardPainter.skin, 0);
    EXPECT_EQ(game().soundOn, 1);
}

}  // namespace

}  // namespace torvex::testing
