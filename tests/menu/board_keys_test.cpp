// The desktop keys: each does what its tap does, in the same states, and
// Escape leaves every popup the way its Cancel, Close or Return would.
#include <QTemporaryDir>

#include "app/board_painter.h"
#include "app/main_frame.h"
#include "app/setup_mode.h"
#include "menu_fixture.h"
#include "platform/message_loop.h"
#include "popups/menu_screen.h"
#include "popups/piece_palette.h"
#include "popups/record_panel.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

using BoardKeysTest = MenuTest;

std::function<void()> press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers] { driver::key(key, modifiers); };
}

bool noPopup()
{
    return platform::Dialog::topModal() == nullptr;
}

bool recordPanelOnTop()
{
    const platform::Dialog* d = platform::Dialog::topModal();
    return d && d->item(RecordCloseButtonId) != nullptr;
}

bool messageOnTop()
{
    return !noPopup() && !RunningBoardScreenTest::shownMessages().empty();
}

// Two humans: Light's cannon and Dark's cannon to the centre.
void playTwoMoves(CTORVEXView& view, const std::function<void(Square)>& tapSquare)
{
    view.gameMode = TwoHumans;
    for (const int s : {70, 67, 19, 22}) tapSquare(static_cast<Square>(s));
}

TEST_F(BoardKeysTest, EscapeOpensTheMenuAndLeavesEachPopupByItsWayBack)
{
    struct Row {
        const char* what;
        std::function<void()> open;  // with the menu on top
        std::function<bool()> opened;
        std::function<bool()> after;  // what Escape leads back to
    };
    const auto tapItem = [](int item) {
        return [item] { driver::tap(menuItemCentre(item).x, menuItemCentre(item).y); };
    };
    const Row rows[] = {
        {"menu itself, as Return", nullptr, menuOnTop, noPopup},
        {"About, as Close", tapItem(AboutItem), aboutOnTop, menuOnTop},
        {"game settings, as Cancel", tapItem(NewGameItem), gameSettingsOnTop, menuOnTop},
        {"skin and sound, as Cancel", tapItem(SettingItem), skinSoundOnTop, menuOnTop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        view().clocksPaused = false;
        bool pausedInMenu = false;
        driver::Script s;
        s.then(press(Qt::Key_Escape))
            .waitFor(menuOnTop)
            .then([&] {
                pausedInMenu = view().clocksPaused;
                if (row.open) row.open();
            })
            .waitFor(row.opened)
            .then(press(Qt::Key_Escape))
            .waitFor(row.after)
            .then([&] {
                if (!noPopup()) driver::key(Qt::Key_Escape);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_TRUE(pausedInMenu);
        // Out through "Return": the game goes on.
        EXPECT_FALSE(view().clocksPaused);
        EXPECT_TRUE(boardIsStartingPosition());
    }
}

TEST_F(BoardKeysTest, MenuKeysChooseTheirItemsAsTapsWould)
{
    // F1 and Ctrl+N are the same "Menu" and item taps, so Escape brings the menu back first.
    struct Row {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> opened;
        std::vector<FileDialogMode> browsed;
    };
    const Row rows[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, aboutOnTop, {}},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, gameSettingsOnTop, {}},
        // The stand-in browser answers "cancelled": the menu comes back, as after a tap.
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, menuOnTop, {FileDialogMode::Load}},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, menuOnTop, {FileDialogMode::Save}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        browserModes().clear();
        driver::Script s;
        s.then(press(row.key, row.modifiers))
            .waitFor(row.opened)
            .then([] { driver::key(Qt::Key_Escape); })
            .waitFor([] { return menuOnTop() || noPopup(); })
            .then([] {
                if (menuOnTop()) driver::key(Qt::Key_Escape);
            })
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_EQ(browserModes(), row.browsed);
        EXPECT_EQ(view().pendingMenuItem, -1);
    }
    // Without Ctrl the letters do nothing.
    for (const int key : {Qt::Key_N, Qt::Key_O, Qt::Key_S, Qt::Key_Z, Qt::Key_Q}) driver::key(key);
    driver::processEvents(20);
    EXPECT_TRUE(noPopup());
    EXPECT_FALSE(platform::quitRequested());
}

TEST_F(BoardKeysTest, CtrlZTakesBackWhereUndoWould)
{
    playTwoMoves(view(), [this](Square s) { tapSquare(s); });
    ASSERT_EQ(game().recordCount, 2);
    driver::key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game().recordCount, 0);
    // One move is not enough for "Undo", nor for its key.
    tapSquare(70);
    tapSquare(67);
    driver::key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game().recordCount, 1);

    // While the computer thinks "Undo" does nothing, and so does Ctrl+Z.
    loadPosition("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
    view().gameMode = HumanFirst;
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(view().ThinkingRunning());
    driver::key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_GE(game().recordCount, 1);
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 2);
    driver::key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game().recordCount, 0);
}

TEST_F(BoardKeysTest, KeysDoNothingWhileAReplayWaits)
{
    playTwoMoves(view(), [this](Square s) { tapSquare(s); });
    int menusDuringReplay = 0;
    driver::Script s;
    s.tap(buttonCentre(ReplayButton).x, buttonCentre(ReplayButton).y)
        .waitFor([this] { return game().boardKind[19] == Cannon; })
        .then([&] {
            for (const auto& key : {press(Qt::Key_Escape), press(Qt::Key_N, Qt::ControlModifier),
                                    press(Qt::Key_F1), press(Qt::Key_Z, Qt::ControlModifier)})
                key();
            driver::processEvents(20);
            if (!noPopup()) ++menusDuringReplay;
            EXPECT_EQ(game().recordCount, 1);
            EXPECT_EQ(view().pendingMenuItem, -1);
            driver::tick(view(), 1);
        })
        .waitFor([this] { return game().boardKind[22] == Cannon; });
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(menusDuringReplay, 0);
    EXPECT_EQ(game().recordCount, 2);
}

TEST_F(BoardKeysTest, InSetupModeEscapeIsBackAndTheGameKeysRest)
{
    playTwoMoves(view(), [this](Square s) { tapSquare(s); });
    view().TakeMenuSnapshot();
    EnterSetupMode(view());
    driver::key(Qt::Key_Z, Qt::ControlModifier);
    driver::processEvents(20);
    EXPECT_TRUE(noPopup());
    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_EQ(game().recordCount, 2);

    driver::Script s;
    s.then(press(Qt::Key_Escape))
        .waitFor(menuOnTop)
        .then([this] {
            // "Back": the game from before, under the menu.
            EXPECT_EQ(view().boardMode, Play);
            EXPECT_EQ(game().boardKind[22], Cannon);
            driver::key(Qt::Key_Escape);
        })
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(game().recordCount, 2);
}

TEST_F(BoardKeysTest, EscapeClosesTheRecordPanelAndTheMessageBox)
{
    playTwoMoves(view(), [this](Square s) { tapSquare(s); });
    view().clocksPaused = false;
    driver::Script s;
    s.tap(buttonCentre(HistoryButton).x, buttonCentre(HistoryButton).y)
        .waitFor(recordPanelOnTop)
        .then(press(Qt::Key_Escape))
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_FALSE(view().clocksPaused);

    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray sharedRoot = qgetenv("TORVEX_DEVICE_ROOT");
    qputenv("TORVEX_DEVICE_ROOT", QFile::encodeName(root.path()));
    browserChoosesFile = true;
    view().fileDialog.chosenPath = QStringLiteral("\\keys.gam");  // as the browser answers
    shownMessages().clear();
    driver::Script save;
    save.then(press(Qt::Key_S, Qt::ControlModifier))
        .waitFor(messageOnTop)
        .then(press(Qt::Key_Escape))
        .waitForNoModal();
    ASSERT_TRUE(save.run(10000)) << save.stepsLeft() << " steps left";
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});
    qputenv("TORVEX_DEVICE_ROOT", sharedRoot);
}

TEST_F(BoardKeysTest, EscapeClosesThePiecePaletteWithoutAPick)
{
    EnterSetupMode(view());
    view().pickedKind = Rook;
    driver::Script s;
    s.tap(buttonCentre(ReplayButton).x, buttonCentre(ReplayButton).y)
        .waitForModal()
        .then(press(Qt::Key_Escape))
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    int pieces = 0;
    for (int i = 0; i < BoardSquares; ++i) pieces += game().boardKind[i] != Empty ? 1 : 0;
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(view().boardMode, torvex::Setup);
}

TEST_F(BoardKeysTest, CtrlQIsExit)
{
    driver::key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(platform::quitRequested());
    EXPECT_FALSE(app->MainFrame()->exists());
    app->ExitInstance();
}

}  // namespace

}  // namespace torvex::testing
