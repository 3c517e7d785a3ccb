// Leaving setup mode: "Play" through the game settings dialog, "Save" to a
// file and "Back" to the game from before.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/game_file_commands.h"
#include "app/setup_mode.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "platform/device_files.h"
#include "popups/game_settings.h"
#include "popups/menu_screen.h"
#include "setup_fixture.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

// Dark: king and advisor on the palace's middle file; Light: king and rook.
const PlacedPiece Endgame[] = {{13, Advisor, Dark}, {72, Rook, Light}};

struct Board {
    PieceKind kinds[BoardSquares];
    Side sides[BoardSquares];
};

Board boardOf(const GameState& game)
{
    Board b{};
    for (int i = 0; i < BoardSquares; ++i) {
        b.kinds[i] = game.boardKind[i];
        b.sides[i] = game.boardSide[i];
    }
    return b;
}

bool sameBoard(const Board& a, const GameState& game)
{
    for (int i = 0; i < BoardSquares; ++i)
        if (a.kinds[i] != game.boardKind[i] || a.sides[i] != game.boardSide[i]) return false;
    return true;
}

void setClock(int h, int m, int s)
{
    boardPainter.clockHours = h;
    boardPainter.clockMinutes = m;
    boardPainter.clockSeconds = s;
}

bool clockIs(int h, int m, int s)
{
    return boardPainter.clockHours == h && boardPainter.clockMinutes == m && boardPainter.clockSeconds == s;
}

struct PlayMode {
    int mode;
    Side firstToMove;
};

TEST_F(SetupTest, PlayStartsAGameFromTheSetUpPositionInEachGameMode)
{
    const PlayMode modes[] = {{ComputerFirst, Dark}, {HumanFirst, Light}, {TwoHumans, Light}};
    for (const PlayMode& m : modes) {
        SCOPED_TRACE(m.mode);
        view().gameMode = HumanFirst;
        game().recordCount = 3;
        setClock(0, 5, 9);
        enterSetupWith({Endgame[0], Endgame[1]});
        const Board setUp = boardOf(game());
        tapSquare(72);

        confirmSettings(UndoButton, m.mode, false);

        EXPECT_TRUE(shownMessages().empty());
        EXPECT_EQ(view().boardMode, Play);
        EXPECT_EQ(boardPainter.toolbarMode, Play);
        EXPECT_EQ(view().selectedSquare, -1);
        EXPECT_FALSE(view().clocksPaused);
        EXPECT_TRUE(clockIs(0, 0, 0));
        EXPECT_EQ(view().gameMode, m.mode);
        if (m.mode == ComputerFirst) {
            // Dark moves first, from the set-up position.
            ASSERT_TRUE(driver::waitUntil(
                [this] {
                    return !view().ThinkingRunning() && game().turnStatus != TurnStatus::ComputerToMove;
                },
                20000));
            ASSERT_EQ(game().recordCount, 1);
            EXPECT_EQ(game().record[0].side, Dark);
            EXPECT_EQ(setUp.sides[game().record[0].from], Dark);
            EXPECT_EQ(game().sideToMove, Light);
        } else {
            EXPECT_EQ(game().recordCount, 0);
            EXPECT_EQ(game().sideToMove, m.firstToMove);
            EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
            EXPECT_FALSE(view().ThinkingRunning());
            EXPECT_TRUE(sameBoard(setUp, game()));
        }
        EXPECT_TRUE(view().applyStartsGame);
    }
}

TEST_F(SetupTest, KingsAloneOnOneFileAreRefusedAndSetupGoesOn)
{
    searchDepth = 4;
    view().gameMode = HumanFirst;
    // Both kings start on the middle file; the rook stands on another.
    enterSetupWith({{72, Rook, Light}});
    const Board setUp = boardOf(game());
    for (ToolbarButton button : {UndoButton, MenuButton}) {
        SCOPED_TRACE(button);
        shownMessages().clear();
        tapSquare(72);
        confirmSettings(button, ComputerFirst, true);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Illegal king's position"});
        EXPECT_TRUE(settingsCancelled);
        EXPECT_EQ(view().boardMode, torvex::Setup);
        EXPECT_EQ(boardPainter.toolbarMode, torvex::Setup);
        EXPECT_EQ(view().selectedSquare, 72);
        EXPECT_TRUE(sameBoard(setUp, game()));
        EXPECT_EQ(view().gameMode, HumanFirst);
        EXPECT_EQ(searchDepth, 4);
        EXPECT_TRUE(view().applyStartsGame);
        EXPECT_FALSE(view().ThinkingRunning());
    }
    EXPECT_TRUE(browserModes().empty());

    // The king steps off the file and the same position plays.
    tapSquare(85);
    tapSquare(84);
    shownMessages().clear();
    confirmSettings(UndoButton, HumanFirst, false);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(view().boardMode, Play);
}

// A set-up position that leaves the side to move without a legal move is
// decided: "Play" ends it at once, as a loaded decided game ends.
TEST_F(SetupTest, PlayOfAPositionWithoutALegalMoveEndsAtOnce)
{
    struct Row {
        int mode;
        const char* message;
    };
    const Row rows[] = {{HumanFirst, "Computer won!"}, {TwoHumans, "Dark side won!"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // Dark's rook holds Light's second rank; the kings face each other
        // on the middle file once Light's king steps there.
        enterSetupWith({{72, Rook, Dark}});
        tapSquare(85);
        tapSquare(84);
        shownMessages().clear();
        setClock(0, 0, 0);
        confirmSettings(UndoButton, row.mode, true);

        EXPECT_EQ(shownMessages(), std::vector<std::string>{row.message});
        EXPECT_EQ(view().boardMode, Play);
        EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
        EXPECT_TRUE(view().clocksPaused);
        driver::tick(view(), 1, 2);
        EXPECT_TRUE(clockIs(0, 0, 0));
        // The board takes no move.
        tapSquare(84);
        tapSquare(75);
        EXPECT_EQ(game().boardKind[84], King);
        EXPECT_EQ(game().recordCount, 0);
        EXPECT_FALSE(view().ThinkingRunning());
    }
}

// The words of a saved file, as the file holds them.
QStringList savedWords(const QString& devicePath)
{
    const std::optional<QString> path = platform::resolveDevicePath(devicePath);
    if (!path) return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll())
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Setup's "Save" (the Menu button) confirmed with "Easy" and the given game
// mode; the browser's answer is the fixture's, then the saved message closes.
::testing::AssertionResult saveWithEasyIn(GameMode mode)
{
    const platform::Point save = buttonCentre(MenuButton);
    driver::Script s;
    s.tap(save.x, save.y)
        .waitForModal()
        .waitFor(settingsOnTop)
        .then([mode] {
            pickInTopDialog(DifficultyBoxId, 1);  // "Easy"
            pickInTopDialog(GameModeBoxId, mode);
        })
        .tap(SettingsOkCentre.x, SettingsOkCentre.y)
        .waitFor(messageBoxOnTop)
        .then([] {
            const platform::Point close = messageBoxCloseCentre();
            driver::tap(close.x, close.y);
        })
        .waitForNoModal();
    if (s.run(10000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << s.stepsLeft() << " steps left";
}

TEST_F(SetupTest, SaveThenBackBringsTheEarlierGameBackAsItWas)
{
    // A game of two moves between two humans, then setup from the menu.
    view().gameMode = TwoHumans;
    searchDepth = 6;
    tapSquare(64);
    tapSquare(67);
    tapSquare(19);
    tapSquare(22);
    ASSERT_EQ(game().recordCount, 2);
    const MoveRecord firstMoves[2] = {game().record[0], game().record[1]};
    ASSERT_EQ(game().gamePlyCount, 2);
    const PlyEntry firstPlies[2] = {game().plies[0], game().plies[1]};
    const Board earlier = boardOf(game());
    setClock(0, 3, 7);
    enterSetupThroughMenu();
    ASSERT_EQ(view().boardMode, torvex::Setup);

    // A Light rook from the palette, and Light's king off the middle file.
    ASSERT_TRUE(showAndPick(5));
    tapSquare(85);
    tapSquare(84);
    const Board setUp = boardOf(game());

    ASSERT_TRUE(saveWithEasyIn(ComputerFirst));
    driver::processEvents();
    EXPECT_EQ(browserModes(), std::vector<FileDialogMode>{FileDialogMode::Save});
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});
    // Only checked and saved: setup goes on, nothing starts.
    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_EQ(boardPainter.toolbarMode, torvex::Setup);
    EXPECT_TRUE(view().applyStartsGame);
    EXPECT_TRUE(view().clocksPaused);
    EXPECT_TRUE(clockIs(0, 3, 7));
    EXPECT_FALSE(view().ThinkingRunning());
    EXPECT_TRUE(sameBoard(setUp, game()));
    EXPECT_EQ(view().selectedSquare, 84);

    // The file has the chosen settings: Dark and the computer to move first,
    // an empty record, a zero clock and the level picked ("Easy").
    const QStringList words = savedWords(chosenPath() + QStringLiteral(".gam"));
    ASSERT_EQ(words.size(), 1 + 90 + 90 + 1 + 3 + 3 + 1);
    EXPECT_EQ(words.mid(181), (QStringList{"0", "0", "1", "1", "0", "0", "0", "4"}));

    // The paused game keeps its own.
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(view().gameMode, TwoHumans);
    EXPECT_EQ(searchDepth, 6);

    const platform::Point back = buttonCentre(ExitButton);
    driver::Script s;
    s.tap(back.x, back.y)
        .waitForModal()
        .waitFor(menuOnTop)
        .then([&] {
            EXPECT_TRUE(sameBoard(earlier, game()));
            EXPECT_EQ(view().boardMode, Play);
            EXPECT_EQ(boardPainter.toolbarMode, Play);
            EXPECT_EQ(view().selectedSquare, -1);
            const platform::Point ret = menuItemCentre(ReturnItem);
            driver::tap(ret.x, ret.y);
        })
        .waitForNoModal();
    ASSERT_TRUE(s.run(20000)) << s.stepsLeft() << " steps left";
    // "Return" brings the game back as it was paused: board, record, sides,
    // state of play, mode, level and clock.
    EXPECT_TRUE(sameBoard(earlier, game()));
    ASSERT_EQ(game().recordCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game().record[i].from, firstMoves[i].from) << i;
        EXPECT_EQ(game().record[i].to, firstMoves[i].to) << i;
        EXPECT_EQ(game().record[i].kind, firstMoves[i].kind) << i;
    }
    // The repetition rule still sees the two plies played before setup.
    ASSERT_EQ(game().gamePlyCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game().plies[i].from, firstPlies[i].from) << i;
        EXPECT_EQ(game().plies[i].to, firstPlies[i].to) << i;
        EXPECT_EQ(game().plies[i].captured, firstPlies[i].captured) << i;
    }
    EXPECT_EQ(game().sideToMove, Light);
    EXPECT_EQ(game().otherSide, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(view().gameMode, TwoHumans);
    EXPECT_EQ(searchDepth, 6);
    EXPECT_TRUE(clockIs(0, 3, 7));
    EXPECT_FALSE(view().ThinkingRunning());

    // Two humans go on: Light's rook steps up and nobody starts thinking.
    tapSquare(81);
    tapSquare(72);
    driver::processEvents(50);
    EXPECT_EQ(game().recordCount, 3);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_FALSE(view().ThinkingRunning());
}

TEST_F(SetupTest, SaveWritesOnlyAConfirmedAcceptedPositionTheBrowserAccepts)
{
    const QString savedFile = QStringLiteral("\\My Documents\\endgame.gam");
    enterSetupWith({Endgame[0], Endgame[1]});

    // Cancel in the settings dialog: no browser, setup as it was.
    const platform::Point save = buttonCentre(MenuButton);
    driver::Script s;
    s.tap(save.x, save.y)
        .waitForModal()
        .waitFor(settingsOnTop)
        .tap(SettingsCancelCentre.x, SettingsCancelCentre.y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(20000)) << s.stepsLeft() << " steps left";
    EXPECT_TRUE(browserModes().empty());
    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_TRUE(view().applyStartsGame);

    // The browser cancelled: no command, no file.
    browserChoosesFile = false;
    confirmSettings(MenuButton, HumanFirst, false);
    EXPECT_EQ(browserModes(), std::vector<FileDialogMode>{FileDialogMode::Save});
    EXPECT_FALSE(platform::deviceFileExists(savedFile));
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(view().boardMode, torvex::Setup);

    browserChoosesFile = true;
    confirmSettings(MenuButton, HumanFirst, true);
    EXPECT_TRUE(platform::deviceFileExists(savedFile));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});
    EXPECT_EQ(view().boardMode, torvex::Setup);
}

TEST_F(SetupTest, ASavedSetupLoadsBackWithAnEmptyRecordAndAZeroClock)
{
    view().gameMode = TwoHumans;
    tapSquare(64);
    tapSquare(67);
    ASSERT_EQ(game().recordCount, 1);
    setClock(1, 2, 3);
    enterSetupWith({Endgame[0], Endgame[1]});
    const Board setUp = boardOf(game());
    searchDepth = 5;
    ASSERT_TRUE(saveWithEasyIn(HumanFirst));
    ASSERT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});

    // Something else on the board, then the file.
    loadPosition(StartFen);
    game().recordCount = 4;
    searchDepth = 3;
    setClock(0, 9, 9);
    runLoadCommand(view(), QStringLiteral("\\My Documents\\endgame.gam"));
    driver::processEvents();

    EXPECT_EQ(shownMessages().size(), 1u);
    EXPECT_TRUE(sameBoard(setUp, game()));
    EXPECT_EQ(game().recordCount, 0);
    EXPECT_TRUE(clockIs(0, 0, 0));
    EXPECT_EQ(game().sideToMove, Light);
    EXPECT_EQ(game().otherSide, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(searchDepth, 4);
}

}  // namespace

}  // namespace torvex::testing
