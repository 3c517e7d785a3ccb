// The menu screen: its place and pressed look, the press-point rule, and the
// way out of every item.
#include "menu_fixture.h"

#include <algorithm>
#include <filesystem>

#include <QFile>
#include <QTemporaryDir>

#include "app/board_painter.h"
#include "app/game_file_commands.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "filebrowser/game_file_dialog.h"
#include "platform/bitmap.h"
#include "platform/device_files.h"
#include "popups/menu_screen.h"
#include "popups/popup_kit.h"
#include "savegame/game_file.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

// Share of the menu face's drawn pixels that the screenshot shows at item i.
double itemFaceMatch(const QImage& screenshot, int item)
{
    const QImage face = platform::Bitmap::load(MenuItemFace).image();
    const platform::Rect r = menuItemScreenRect(item);
    int drawn = 0;
    int same = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const QRgb p = face.pixel(x, y) & 0xFFFFFFu;
            if (p == 0xFFFFFFu) continue;
            ++drawn;
            if ((screenshot.pixel(r.left + x, r.top + y) & 0xFFFFFFu) == p) ++same;
        }
    }
    return drawn == 0 ? 0.0 : static_cast<double>(same) / drawn;
}

using MenuScreenTest = MenuTest;

TEST_F(MenuScreenTest, OpensCentredOverThePausedGameAndWhitensOnlyThePressedItem)
{
    QImage held;
    driver::Script s;
    openMenu(s)
        .then([&] {
            EXPECT_EQ(platform::Dialog::topModal()->windowRect(), MenuWindowRect);
            EXPECT_TRUE(view().clocksPaused);
            const QImage shown = driver::grabScreen();
            for (int i = 0; i < MenuItemCount; ++i) {
                EXPECT_GT(itemFaceMatch(shown, i), 0.8) << "item " << i;
                EXPECT_GT(countNearColour(shown, menuItemScreenRect(i), DarkBrown), 20)
                    << "label of item " << i;
                EXPECT_EQ(countNearColour(shown, menuItemScreenRect(i), White), 0) << "item " << i;
            }
        })
        .press(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
        .waitFor(pause(30))
        .then([&] { held = driver::grabScreen(); })
        .release(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
        .waitFor(skinSoundOnTop)
        .tap(CancelCentre.x, CancelCentre.y)
        .waitFor(menuOnTop)
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";

    for (int i = 0; i < MenuItemCount; ++i) {
        const int white = countNearColour(held, menuItemScreenRect(i), White);
        if (i == SettingItem)
            EXPECT_GT(white, 10) << "the held item's label is white";
        else
            EXPECT_EQ(white, 0) << "item " << i << " is not repainted";
    }
    EXPECT_FALSE(view().clocksPaused);
}

// The item under the point where the stylus went down acts; where it comes up
// does not matter.
TEST_F(MenuScreenTest, TheItemUnderThePressPointActs)
{
    struct Row {
        const char* what;
        platform::Point press;
        platform::Point release;
        bool returned;
    };
    const Row rows[] = {
        {"press on Return, release on New game", menuItemCentre(ReturnItem), menuItemCentre(NewGameItem),
         true},
        {"press on Return, release on the board", menuItemCentre(ReturnItem), {20, 20}, true},
        {"press in the menu's margin, release on Return",
         {MenuWindowRect.left + 8, MenuWindowRect.top + 4},
         menuItemCentre(ReturnItem),
         false},
        {"press on the board beside the menu, release on Return",
         {220, 100},
         menuItemCentre(ReturnItem),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        bool stillOpen = false;
        driver::Script s;
        openMenu(s)
            .press(row.press.x, row.press.y)
            .release(row.release.x, row.release.y)
            .then([&] {
                stillOpen = menuOnTop();
                EXPECT_FALSE(gameSettingsOnTop()) << "New game must not act";
                if (stillOpen) driver::tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_EQ(stillOpen, !row.returned);
        EXPECT_FALSE(view().clocksPaused);
    }
}

// "Return" puts back the board, the sides to move and the state of play of
// the moment "Menu" was tapped; the computer thinks again only on its turn.
TEST_F(MenuScreenTest, ReturnRestoresTheSnapshot)
{
    struct Row {
        const char* fen;
        int status;
    };
    const Row rows[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 0},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/6P2/P1P1P3P/1C5C1/9/RNBAKABNR b", 1},
        {"4k4/9/9/9/9/9/9/9/4R4/4K4 b", 2},
        {"4k4/9/9/9/9/9/9/9/4R4/4K4 b", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        loadPosition(row.fen);
        game().turnStatus = static_cast<TurnStatus>(row.status);
        PieceKind kindsBefore[BoardSquares];
        Side sidesBefore[BoardSquares];
        std::copy(std::begin(game().boardKind), std::end(game().boardKind), kindsBefore);
        std::copy(std::begin(game().boardSide), std::end(game().boardSide), sidesBefore);
        const int sideBefore = game().sideToMove;
        bool restored = false;
        driver::Script s;
        openMenu(s)
            .then([&] {
                // Anything done to the game while paused is undone by "Return".
                game().boardKind[85] = Empty;
                game().boardSide[85] = NoSide;
                game().sideToMove = 1 - game().sideToMove;
                game().turnStatus = TurnStatus::HumanToMove;
            })
            .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
            .then([&] {
                // The computer may already have moved; it never takes Light's king here.
                restored = game().boardKind[85] == kindsBefore[85];
                if (row.status != 1) {
                    EXPECT_EQ(game().sideToMove, sideBefore);
                }
                EXPECT_EQ(view().ThinkingRunning() || game().recordCount > 0, row.status == 1);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_TRUE(restored);
        // A finished game's clock stays where the game ended.
        EXPECT_EQ(view().clocksPaused, row.status == 2 || row.status == -1);
        EXPECT_EQ(view().boardMode, Play);
        if (row.status == 1) {
            ASSERT_TRUE(waitForComputer());
            EXPECT_EQ(game().recordCount, 1) << "the computer answered on the restored board";
            EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        } else {
            driver::processEvents(50);
            EXPECT_FALSE(view().ThinkingRunning());
            EXPECT_EQ(game().turnStatus, static_cast<TurnStatus>(row.status));
            EXPECT_EQ(game().recordCount, 0);
            for (int i = 0; i < BoardSquares; ++i) {
                EXPECT_EQ(game().boardKind[i], kindsBefore[i]) << "square " << i;
                EXPECT_EQ(game().boardSide[i], sidesBefore[i]) << "square " << i;
            }
        }
    }
}

// "Menu" while the computer thinks stops the search; after "Return" it thinks
// again from the same position and answers once.
TEST_F(MenuScreenTest, ReturnAfterAnInterruptedSearchThinksAgain)
{
    searchDepth = 6;
    tapSquare(60);  // Light: pawn g4 to g5
    tapSquare(51);
    ASSERT_EQ(game().recordCount, 1);
    ASSERT_TRUE(view().ThinkingRunning());
    PieceKind afterHumanMove[BoardSquares];
    std::copy(std::begin(game().boardKind), std::end(game().boardKind), afterHumanMove);

    driver::Script s;
    openMenu(s)
        .then([&] {
            EXPECT_FALSE(view().ThinkingRunning());
            EXPECT_EQ(game().recordCount, 1) << "the stopped search played nothing";
            EXPECT_EQ(view().savedStatus, TurnStatus::ComputerToMove);
            searchDepth = 3;
        })
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(20000)) << s.stepsLeft() << " steps left";
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    int changed = 0;
    for (int i = 0; i < BoardSquares; ++i) changed += game().boardKind[i] != afterHumanMove[i];
    EXPECT_EQ(changed, 2) << "one computer move on the board the human left";
}

// A file the load turns away changes nothing, and the game the menu paused
// goes on: its clock runs again and an interrupted computer thinks again.
TEST_F(MenuScreenTest, RefusedLoadLetsThePausedGameGoOn)
{
    struct Row {
        const char* what;
        bool computerThinking;  // when "Menu" is tapped
    };
    const Row rows[] = {{"human to move", false}, {"computer interrupted", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadPosition(StartFen);
        searchDepth = row.computerThinking ? 6 : 3;
        tapSquare(60);  // Light: pawn g4 to g5
        tapSquare(51);
        if (!row.computerThinking) {
            ASSERT_TRUE(waitForComputer());
        }
        ASSERT_EQ(view().ThinkingRunning(), row.computerThinking);
        shownMessages().clear();
        browserChoosesFile = true;
        view().fileDialog.chosenPath = QStringLiteral("\\no such game.gam");

        driver::Script s;
        openMenu(s)
            .then([&] { searchDepth = 3; })
            .tap(menuItemCentre(LoadGameItem).x, menuItemCentre(LoadGameItem).y)
            .waitFor([] { return !shownMessages().empty(); })
            .then([] {
                const platform::Point close = messageBoxCloseCentre();
                driver::tap(close.x, close.y);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(20000)) << s.stepsLeft() << " steps left";
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Can't open this file"});
        EXPECT_FALSE(view().clocksPaused);
        ASSERT_TRUE(waitForComputer());
        EXPECT_EQ(game().recordCount, 2) << "the human's move and one answer";
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    }
}

// "Load game" and "Save game" go through the browser; a cancelled browser
// brings the menu back, a chosen file goes to the command.
TEST_F(MenuScreenTest, LoadAndSaveGoThroughTheBrowser)
{
    QTemporaryDir deviceRoot;
    ASSERT_TRUE(deviceRoot.isValid());
    const QByteArray sharedRoot = qgetenv("TORVEX_DEVICE_ROOT");
    qputenv("TORVEX_DEVICE_ROOT", QFile::encodeName(deviceRoot.path()));
    // The game to load: the starting position without Light's rook on a1.
    GameState rookless;
    readFen(rookless, StartFen);
    rookless.boardKind[81] = Empty;
    rookless.boardSide[81] = NoSide;
    ASSERT_EQ(
        saveGame(std::filesystem::path(
                     QFile::encodeName(deviceRoot.path() + QStringLiteral("/rookless.gam")).toStdString()),
                 rookless, GameClock{}, 3, SaveSource::Play),
        GameFileResult::Saved);
    const QString savedFile = QStringLiteral("\\saved.gam");

    struct Row {
        const char* what;
        int item;
        bool chosen;
        FileDialogMode mode;
        bool loaded;
        bool saved;
        bool menuBack;
        bool pausedAfter;
    };
    const Row rows[] = {
        {"load confirmed", LoadGameItem, true, FileDialogMode::Load, true, false, false, false},
        {"load cancelled", LoadGameItem, false, FileDialogMode::Load, false, false, true, false},
        {"save confirmed", SaveGameItem, true, FileDialogMode::Save, false, true, false, false},
        {"save cancelled", SaveGameItem, false, FileDialogMode::Save, false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadPosition(StartFen);
        view().clocksPaused = false;
        browserModes().clear();
        shownMessages().clear();
        QFile::remove(deviceRoot.path() + QStringLiteral("/saved.gam"));
        browserChoosesFile = row.chosen;
        view().fileDialog.chosenPath =
            row.item == LoadGameItem ? QStringLiteral("\\rookless.gam") : savedFile;
        bool menuBack = false;
        driver::Script s;
        openMenu(s)
            .tap(menuItemCentre(row.item).x, menuItemCentre(row.item).y)
            .then([&] {
                menuBack = menuOnTop();
                if (menuBack) driver::tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y);
            })
            .waitFor([&] { return !row.saved || !shownMessages().empty(); })
            .then([&] {
                if (!row.saved) return;
                const platform::Point close = messageBoxCloseCentre();
                driver::tap(close.x, close.y);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_EQ(browserModes(), std::vector<FileDialogMode>{row.mode});
        EXPECT_EQ(platform::deviceFileExists(savedFile), row.saved);
        EXPECT_EQ(shownMessages(), row.saved ? std::vector<std::string>{"The game has been saved"}
                                             : std::vector<std::string>{});
        EXPECT_EQ(menuBack, row.menuBack);
        EXPECT_EQ(view().clocksPaused, row.pausedAfter);
        // The loaded game is kept: the snapshot is not restored over it.
        EXPECT_EQ(game().boardKind[81] == Empty, row.loaded);
    }
    qputenv("TORVEX_DEVICE_ROOT", sharedRoot);
}

// Without a stand-in the menu runs the view's own browser.
TEST_F(MenuScreenTest, LoadGameOpensTheViewsBrowser)
{
    setGameFileBrowser({});
    FileDialogMode mode = FileDialogMode::Save;
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(LoadGameItem).x, menuItemCentre(LoadGameItem).y)
        .waitForModal()
        .then([&] {
            auto* browser = dynamic_cast<CGameFileDlg*>(platform::Dialog::topModal());
            ASSERT_NE(browser, nullptr);
            mode = browser->saveMode;
            browser->end(CGameFileDlg::ResultCancelled);
        })
        .waitFor(menuOnTop)
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(mode, FileDialogMode::Load);
    EXPECT_TRUE(boardIsStartingPosition()) << "a cancelled browser loads nothing";
}

TEST_F(MenuScreenTest, AboutReturnsToTheStillPausedMenu)
{
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(AboutItem).x, menuItemCentre(AboutItem).y)
        .waitForModal()
        .then([&] { EXPECT_TRUE(aboutOnTop()); })
        .then([] { platform::endDialog(*platform::Dialog::topModal(), 2); })
        .waitFor(menuOnTop)
        .then([&] { EXPECT_TRUE(view().clocksPaused); })
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_FALSE(view().clocksPaused);
}

TEST_F(MenuScreenTest, PostureHandsOverToSetupMode)
{
    driver::Script s;
    openMenu(s).tap(menuItemCentre(PostureItem).x, menuItemCentre(PostureItem).y).waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_EQ(boardPainter.toolbarMode, torvex::Setup);
    EXPECT_TRUE(view().clocksPaused) << "setup keeps the game paused";
    int pieces = 0;
    for (int i = 0; i < BoardSquares; ++i) pieces += game().boardKind[i] != Empty;
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(game().boardKind[4], King);
    EXPECT_EQ(game().boardKind[85], King);
    boardPainter.toolbarMode = Play;
}

}  // namespace

}  // namespace torvex::testing
