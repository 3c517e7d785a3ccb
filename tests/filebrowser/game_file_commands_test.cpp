/*
 * Runs the Save and Load commands on a real document and view over a temporary device folder, then
 * checks the files, the game and the messages. The message box is replaced by a handler that notes
 * its text in a shared list and closes at once, so tests clear that list before they count
 * messages. A snapshot of board, record, turn, clock and depth is compared before and after a
 * command. Loads that start the computer finish later, so those tests wait for its search to end.
 * The last part opens records in PGN and FEN.
 */
#include "app/game_file_commands.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/board_painter.h"
#include "app/panel_table.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "device_folder_fixture.h"
#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/search.h"
#include "platform/dialog.h"
#include "platform/testing/test_driver.h"
#include "savegame/game_text.h"

namespace torvex::testing {
namespace {

// Everything of the game that a save keeps.
struct GameSnapshot {
    // Two entries for each square, its kind and then its side.
    std::vector<int> board;
    // Six numbers for each move, in the order snapshot() appends them.
    std::vector<int> record;
    int sideToMove, otherSide, turnStatus;
    int hours, minutes, seconds;
    int depth;
    // Compares every field, so a field added here is checked by all the tests that compare
    // snapshots.
    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};

std::vector<std::string>& shownMessages()
{
    // One list for the whole process: the handler is a plain function and has no fixture to write
    // to. It outlives a test, so SetUp clears it.
    static std::vector<std::string> texts;
    return texts;
}

// Stands in for the game's message box: notes the view's text and closes.
std::intptr_t recordingMessageBox(platform::Window& box, const platform::Message& m)
{
    if (m.id == platform::MsgInitDialog) {
        // The cast gives null when the owner is no such view, and the marker text then makes the
        // comparison fail instead of crashing.
        auto* view = dynamic_cast<CTORVEXView*>(static_cast<platform::Dialog&>(box).owner());
        shownMessages().push_back(view ? view->messageText : "<no view>");
        // Ends the box while it is still being set up, so no test has to press a button.
        platform::endDialog(box, 1);
        return 0;
    }
    return box.defaultHandling(m);
}

class GameFileCommandTest : public DeviceFolderTest {
protected:
    void SetUp() override
    {
        DeviceFolderTest::SetUp();
        // An earlier test in the same process may have registered the template already.
        if (!platform::findDialogTemplate(MessageBoxTemplate))
            platform::registerDialogTemplate(MessageBoxTemplate,
                                             platform::DialogTemplate{0, 0, 96, 44, {}, {}});
        registerPanel(MessageBoxTemplate, &recordingMessageBox);
        shownMessages().clear();
        document = std::make_unique<CTORVEXDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // The view is built on the document, so the document comes first here and goes last in
        // TearDown.
        view = std::make_unique<CTORVEXView>(*document);
        ASSERT_TRUE(view->create(nullptr, {0, 0, 240, 320}));
        view->killTimer(1);  // the clock moves only when a test says so
        // Clock and depth are kept outside the document and the view, so values from an earlier
        // test could otherwise remain.
        setClock(0, 0, 0);
        searchDepth = 5;
    }
    void TearDown() override
    {
        view->destroy();
        view.reset();
        document.reset();
        DeviceFolderTest::TearDown();
    }

    GameState& game() const { return document->game; }
    static void setClock(int h, int m, int s)
    {
        boardPainter.clockHours = h;
        boardPainter.clockMinutes = m;
        boardPainter.clockSeconds = s;
    }
    void play(Square from, Square to) const
    {
        // The move and the change of sides together make one turn, so calls in a row alternate: 70
        // to 67 is Light's, then 1 to 20 is Dark's.
        playMove(game(), from, to, true);
        switchSides(game());
    }
    // A game under way with a clock, a depth, a selected piece and paused
    // clocks: everything a refused load must leave as it was.
    GameSnapshot gameInProgress()
    {
        play(70, 67);
        // Clock and depth differ from the 0:00:00 and 5 of a new game, so a load that resets them
        // before refusing the file is noticed.
        setClock(0, 7, 8);
        searchDepth = 6;
        // The selection and the pause are not in the snapshot; callers check them on their own.
        view->selectedSquare = 3;
        view->clocksPaused = true;
        return snapshot();
    }
    GameSnapshot snapshot() const
    {
        GameSnapshot s{};
        for (int i = 0; i < BoardSquares; ++i) {
            s.board.push_back(game().boardKind[i]);
            s.board.push_back(game().boardSide[i]);
        }
        for (int i = 0; i < game().recordCount; ++i) {
            const MoveRecord& r = game().record[i];
            s.record.insert(s.record.end(), {r.from, r.to, r.kind, r.side, r.seconds, r.captured});
        }
        s.sideToMove = game().sideToMove;
        s.otherSide = game().otherSide;
        // The status is atomic, so it is read with load() before it becomes a plain number.
        s.turnStatus = static_cast<int>(game().turnStatus.load());
        s.hours = boardPainter.clockHours;
        s.minutes = boardPainter.clockMinutes;
        s.seconds = boardPainter.clockSeconds;
        s.depth = searchDepth;
        return s;
    }
    // A fresh game at the start position with the clock at zero.
    void startOver() const
    {
        // Only the document, the clock and the depth start over. The view keeps its selection,
        // pause and modes, and the noted messages stay.
        ASSERT_TRUE(document->OnNewDocument());
        setClock(0, 0, 0);
        searchDepth = 5;
    }

    std::unique_ptr<CTORVEXDoc> document;
    std::unique_ptr<CTORVEXView> view;
};

// The magic word, 90 kinds and 90 sides row by row from Dark's end, the empty record, the turn
// line, the clock and the depth. An empty square is 7 in both lists. In the turn line "1 0 0"
// Light (1) is to move, Dark (0) is the other side and the status is 0. No newline follows the
// depth, and several tests rely on its digit being the last character.
constexpr const char* ExampleGame =
    "TORVEX\n"
    "5 3 2 1 6 1 2 3 5 7 7 7 7 7 7 7 7 7 7 4 7 7 7 7 7 4 7 0 7 0 7 0 7 0 7 0 7 7 7 7 7 7 7 7 7 "
    "7 7 7 7 7 7 7 7 7 0 7 0 7 0 7 0 7 0 7 4 7 7 7 7 7 4 7 7 7 7 7 7 7 7 7 7 5 3 2 1 6 1 2 3 5 \n"
    "0 0 0 0 0 0 0 0 0 7 7 7 7 7 7 7 7 7 7 0 7 7 7 7 7 0 7 0 7 0 7 0 7 0 7 0 7 7 7 7 7 7 7 7 7 "
    "7 7 7 7 7 7 7 7 7 1 7 1 7 1 7 1 7 1 7 1 7 7 7 7 7 1 7 7 7 7 7 7 7 7 7 7 1 1 1 1 1 1 1 1 1 \n"
    "0\n"
    "1 0 0\n"
    "0 0 5\n"
    "5";

TEST_F(GameFileCommandTest, NewGameAfterFiveSecondsIsSavedAsTheExampleFile)
{
    setClock(0, 0, 5);
    // The name is given with a capital and no extension; the file is "start.gam". The five seconds
    // become its "0 0 5" line.
    runSaveCommand(*view, QStringLiteral("\\My Documents\\Start"));
    EXPECT_EQ(contentsOf(QStringLiteral("My Documents/start.gam")), ExampleGame);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});
}

TEST_F(GameFileCommandTest, SaveThenLoadGivesBackTheGameInPlayAndSetupMode)
{
    struct Case {
        const char* name;
        torvex::BoardMode boardMode;
        bool recordAndClockKept;
    };
    for (const Case& c : {Case{"play mode", torvex::Play, true}, Case{"setup mode", torvex::Setup, false}}) {
        SCOPED_TRACE(c.name);
        startOver();
        shownMessages().clear();
        play(70, 67);  // Light's cannon to the centre
        play(1, 20);   // Dark's horse; Light to move again
        setClock(1, 2, 3);
        searchDepth = 4;
        view->boardMode = c.boardMode;
        // Taken before the save and then cut down to what the mode is expected to keep, so it
        // serves as the expected result of the load.
        GameSnapshot saved = snapshot();
        runSaveCommand(*view, QStringLiteral("\\My Documents\\Round"));
        if (!c.recordAndClockKept) {
            // A save from setup mode keeps the position, the turn and the depth, but comes back
            // with no moves and the clock at zero.
            saved.record.clear();
            saved.hours = saved.minutes = saved.seconds = 0;
        }

        startOver();
        // Leftovers of the game on screen, which a successful load has to clear: the selection
        // becomes -1 and the clocks run.
        view->selectedSquare = 85;
        view->clocksPaused = true;
        // The path is in lower case while the folder is "My Documents", so the lookup must ignore
        // case.
        runLoadCommand(*view, QStringLiteral("\\my documents\\round.gam"));
        EXPECT_EQ(snapshot(), saved);
        // Zero even in play mode, where the loaded record holds two moves.
        EXPECT_EQ(game().gamePlyCount, 0);
        EXPECT_EQ(view->selectedSquare, -1);
        EXPECT_FALSE(view->clocksPaused);
        EXPECT_EQ(view->boardMode, c.boardMode);  // the file does not choose the board's mode
        // A load that works needs no message.
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"The game has been saved"});
        view->boardMode = torvex::Play;
    }
}

// A record filled to its last entry makes a file of well over a kilobyte;
// all of it comes back through the Load command.
TEST_F(GameFileCommandTest, AFullRecordSurvivesASaveAndALoad)
{
    // The two right-hand horses step out and back, sixteen times each way.
    const Square moves[4][2] = {{88, 71}, {1, 18}, {71, 88}, {18, 1}};
    // Four moves bring both horses home, so 64 entries are 16 full rounds and end on the start
    // position.
    for (int i = 0; i < RecordCapacity; ++i) {
        // Times run from 0 to 6 and repeat every seven moves, out of step with the four moves, so
        // entries that change places show up.
        game().moveSeconds = i % 7;
        play(moves[i % 4][0], moves[i % 4][1]);
    }
    ASSERT_EQ(game().recordCount, RecordCapacity);
    setClock(2, 10, 44);
    searchDepth = 6;
    const GameSnapshot saved = snapshot();
    ASSERT_EQ(runSaveCommand(*view, QStringLiteral("\\My Documents\\Long")), GameFileResult::Saved);
    EXPECT_GT(contentsOf(QStringLiteral("My Documents/long.gam")).size(), 1024u);

    startOver();
    ASSERT_EQ(runLoadCommand(*view, QStringLiteral("\\My Documents\\long.gam")), GameFileResult::Loaded);
    EXPECT_EQ(snapshot(), saved);
    // The last index is 63, and 63 % 4 = 3 picks the move from 18 to 1. Its time is 63 % 7 = 0.
    EXPECT_EQ(game().record[RecordCapacity - 1].from, 18);
    EXPECT_EQ(game().record[RecordCapacity - 1].seconds, (RecordCapacity - 1) % 7);
}

TEST_F(GameFileCommandTest, SavedNameIsLowerCaseWithOneExtension)
{
    runSaveCommand(*view, QStringLiteral("\\My Documents\\Game1"));
    // The extension is there already, in capitals, so it is only lowered and not added again. The
    // last check below needs a file system that tells upper from lower case.
    runSaveCommand(*view, QStringLiteral("\\MyGame.GAM"));
    EXPECT_TRUE(fileExists(QStringLiteral("My Documents/game1.gam")));
    EXPECT_TRUE(fileExists(QStringLiteral("mygame.gam")));
    EXPECT_FALSE(fileExists(QStringLiteral("mygame.gam.gam")));
    EXPECT_FALSE(fileExists(QStringLiteral("MyGame.GAM")));
}

TEST_F(GameFileCommandTest, FailedSaveSaysSoAndLeavesTheOldFile)
{
    writeFile(QStringLiteral("kept.gam"), ExampleGame);
    makeFolder(QStringLiteral("taken.gam"));
    // A folder that does not exist, a name taken by a folder, and a path that climbs above the
    // device root.
    for (const char* path : {"\\No Folder\\kept", "\\taken.gam", "\\..\\kept"}) {
        SCOPED_TRACE(path);
        shownMessages().clear();
        runSaveCommand(*view, QString::fromUtf8(path));
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Can't create file"});
        // Checked after each path, since two of them end in the name of this existing file.
        EXPECT_EQ(contentsOf(QStringLiteral("kept.gam")), ExampleGame);
    }
    // Where the climbing path would have landed: beside the device root.
    EXPECT_FALSE(QFile::exists(root->path() + QStringLiteral("/../kept.gam")));
}

TEST_F(GameFileCommandTest, RefusedFileLeavesTheGameExactlyAsItWas)
{
    const std::string valid = ExampleGame;
    struct Case {
        const char* name;
        std::string contents;  // empty name: no file at all
        const char* message;
    };
    // Damaged versions of the valid text. substr(6) drops the six letters of the magic word and
    // keeps the newline after it; the last case replaces the final digit 5 with 10.
    const Case cases[] = {
        {"no such file", "", "Can't open this file"},
        {"magic word in lower case", "torvex" + valid.substr(6), "Invalid file type"},
        {"truncated", valid.substr(0, valid.size() / 2), "Invalid file type"},
        {"garbage", "\x01\xff garbage TORVEX 5 5", "Invalid file type"},
        {"empty file", std::string(), "Invalid file type"},
        {"depth out of range", valid.substr(0, valid.size() - 1) + "10", "Invalid file type"},
    };
    // Taken once for all cases, so a change made by one refused load would also fail the cases
    // after it.
    const GameSnapshot before = gameInProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shownMessages().clear();
        // "no such file" and "empty file" both have empty contents, so the name decides whether a
        // file is written. The first cannot be opened, the second opens but is invalid.
        const bool fileThere = std::string(c.name) != "no such file";
        if (fileThere) writeFile(QStringLiteral("damaged.gam"), c.contents);
        runLoadCommand(*view, QStringLiteral("\\damaged.gam"));
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(view->selectedSquare, 3);
        EXPECT_TRUE(view->clocksPaused);
        if (fileThere) QFile::remove(desktopPath(QStringLiteral("damaged.gam")));
    }
}

// The example game with Dark to move and the computer's turn at depth 3.
std::string computerToMove()
{
    std::string text = ExampleGame;
    // The board lines end in a space before their newline, so this text is found only in the turn
    // line. Dark (0) is now to move and status 1 gives the turn to the computer.
    text.replace(text.find("1 0 0\n"), 6, "0 1 1\n");
    text.back() = '3';
    return text;
}

TEST_F(GameFileCommandTest, LoadedComputerTurnStartsTheComputer)
{
    writeFile(QStringLiteral("dark.gam"), computerToMove());
    runLoadCommand(*view, QStringLiteral("\\dark.gam"));
    // The command returns before the reply is made, so wait for both the recorded move and the end
    // of the search.
    ASSERT_TRUE(platform::testing::waitUntil(
        [&] { return game().recordCount == 1 && !view->ThinkingRunning(); }, 20000));
    EXPECT_EQ(game().record[0].side, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    // The depth comes from the file and replaces the 5 set in SetUp.
    EXPECT_EQ(searchDepth, 3);
}

TEST_F(GameFileCommandTest, LoadWhileTheComputerThinksWaitsForItsSearchToStop)
{
    struct Case {
        const char* name;
        std::string file;
        int movesAfter;  // the computer moves in the loaded game when it is to
    };
    const Case cases[] = {{"human to move", ExampleGame, 0}, {"computer to move", computerToMove(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        play(70, 67);  // Dark to move now, at a depth that takes a while
        searchDepth = 6;
        game().turnStatus = TurnStatus::ComputerToMove;
        view->send(platform::WM_START_THINKING);
        // Without a search under way the load would have nothing to wait for and the test would
        // prove nothing.
        ASSERT_TRUE(view->ThinkingRunning());
        writeFile(QStringLiteral("next.gam"), c.file);

        runLoadCommand(*view, QStringLiteral("\\next.gam"));
        // The old game has one move too, and stays on the board for a moment
        // after its search has stopped: wait for the loaded one, its reply made.
        ASSERT_TRUE(platform::testing::waitUntil(
            [&] {
                // Light's cannon stands on 67 in the old game, and the square is empty in both
                // files. The count alone could not tell the games apart when one move is expected.
                return !view->ThinkingRunning() && game().boardKind[67] == Empty &&
                       game().recordCount == c.movesAfter;
            },
            20000));
        // Time for a late move of the stopped search to arrive, which the checks below would then
        // catch.
        platform::testing::processEvents(50);
        EXPECT_EQ(game().recordCount, c.movesAfter);
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        EXPECT_EQ(game().boardKind[67], Empty);  // the old game's cannon move is gone
        // 3 or 5 as the file says, not the 6 of the game that was replaced.
        EXPECT_EQ(searchDepth, c.movesAfter == 1 ? 3 : 5);
    }
}

// A lone king with two rooks against it, checkmated: the side to move has
// no legal move. `loserSide` Light puts Light's king at 84 against Dark's
// rooks on 72 and 81; Dark's king stands at 3 against Light's rooks on 0
// and 9 otherwise.
std::string mateText(Side loserSide, std::int16_t turnStatus, bool escape = false)
{
    GameState state;
    // Every square is written, so only the pieces put down below are on the board.
    for (int square = 0; square < BoardSquares; ++square) {
        state.boardKind[square] = Empty;
        state.boardSide[square] = NoSide;
    }
    const auto put = [&](Square square, PieceKind kind, Side side) {
        state.boardKind[square] = kind;
        state.boardSide[square] = side;
    };
    if (loserSide == Light) {
        // The king on 84 is in the bottom row. The rook on 81 checks it along that row and the
        // rook on 72 guards the row above, so stepping up to 75 does not help.
        put(84, King, Light);
        put(4, King, Dark);
        if (!escape) put(72, Rook, Dark);  // without it the king steps up to 75
        put(81, Rook, Dark);
    } else {
        // The same mate at the other end: the rook on 0 gives check and the rook on 9 guards 12.
        put(3, King, Dark);
        put(85, King, Light);
        put(0, Rook, Light);
        put(9, Rook, Light);
    }
    state.sideToMove = loserSide;
    // Light is 1 and Dark is 0, so this gives the opponent.
    state.otherSide = 1 - loserSide;
    state.turnStatus = static_cast<TurnStatus>(turnStatus);
    return writeGame(state, GameClock{0, 3, 4}, 3, SaveSource::Play);
}

TEST_F(GameFileCommandTest, LoadedGameWithoutALegalMoveEndsAsAfterAMove)
{
    struct Case {
        const char* name;
        torvex::GameMode gameMode;
        Side loser;
        std::int16_t turnStatus;
        const char* message;
    };
    // The loser's side and the game mode pick the message. Status 1 in the last case means that it
    // is the computer's own turn, and it finds no move.
    const Case cases[] = {
        {"the human has no move", HumanFirst, Light, 0, "Computer won!"},
        {"two players, Light has no move", TwoHumans, Light, 0, "Dark side won!"},
        {"two players, Dark has no move", TwoHumans, Dark, 0, "Light side won!"},
        {"the computer has no move", HumanFirst, Dark, 1, "Human won!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        shownMessages().clear();
        view->gameMode = c.gameMode;
        writeFile(QStringLiteral("mate.gam"), mateText(c.loser, c.turnStatus));
        runLoadCommand(*view, QStringLiteral("\\mate.gam"));
        ASSERT_TRUE(platform::testing::waitUntil(
            [&] { return !view->ThinkingRunning() && game().turnStatus == TurnStatus::GameOver; }, 20000));
        // A second message would turn up here and fail the comparison below.
        platform::testing::processEvents(20);
        EXPECT_EQ(shownMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(view->clocksPaused, 1);
        // The end is found on loading, without a move being added to the record.
        EXPECT_EQ(game().recordCount, 0);
        // Only a game in play (turnStatus 0) takes the player's taps.
        EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    }
    view->gameMode = HumanFirst;
}

TEST_F(GameFileCommandTest, LoadedGameWithALegalMoveGoesOn)
{
    // The king is still in check from 81, but with no rook on 72 it can step up to 75, so the game
    // is not over.
    writeFile(QStringLiteral("free.gam"), mateText(Light, 0, true));
    // Set beforehand, so the check below shows that the load starts the clocks again.
    view->clocksPaused = 1;
    runLoadCommand(*view, QStringLiteral("\\free.gam"));
    platform::testing::processEvents(20);
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(view->clocksPaused, 0);
}

TEST_F(GameFileCommandTest, PipeNamedLikeAGameIsRefusedWithoutWaiting)
{
    writeFile(QStringLiteral("kept.gam"), ExampleGame);
    // An ordinary open of a pipe waits until someone opens its other end. Nobody does here, so a
    // command that tried it would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(desktopPath(QStringLiteral("pipe.gam"))).constData(), 0600), 0);
    play(70, 67);
    const GameSnapshot before = snapshot();

    runLoadCommand(*view, QStringLiteral("\\pipe.gam"));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Can't open this file"});
    EXPECT_EQ(snapshot(), before);

    shownMessages().clear();
    runSaveCommand(*view, QStringLiteral("\\pipe.gam"));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Can't create file"});
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(desktopPath(QStringLiteral("pipe.gam"))).constData(), &info), 0);
    // lstat looks at the entry itself: the refused save has not put a regular file in place of the
    // pipe.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(GameFileCommandTest, ClockThatCouldNotRunAYearMoreIsRefused)
{
    const std::string valid = ExampleGame;
    const std::size_t clockLine = valid.find("0 0 5\n");
    // The offset is used in replace() below, which throws when it lies past the end of the text.
    ASSERT_NE(clockLine, std::string::npos);
    const GameSnapshot before = snapshot();
    // The largest 32-bit number and the first value above the limit. Each replaces the single
    // hours digit of "0 0 5".
    for (const std::string& hours : {std::string("2147483647"), std::to_string(MaxLoadedClockHours + 1)}) {
        SCOPED_TRACE(hours);
        shownMessages().clear();
        std::string text = valid;
        text.replace(clockLine, 1, hours);
        writeFile(QStringLiteral("old.gam"), text);
        runLoadCommand(*view, QStringLiteral("\\old.gam"));
        EXPECT_EQ(shownMessages(), std::vector<std::string>{"Invalid file type"});
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(GameFileCommandTest, AFolderSwappedForALinkMeanwhileNeverTakesASaveOrALoadOutside)
{
    // While the commands run, another thread keeps swapping "sub" for a link
    // to a folder outside the device root and back. Every save lands in the
    // real "sub" or fails; no load reads the game or the record that waits
    // outside.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QByteArray outsidePath = QFile::encodeName(outside.path());
    // Written with plain file calls, because the fixture's helpers work below the device root.
    std::FILE* bait = std::fopen((outsidePath + "/bait.gam").constData(), "w");
    ASSERT_NE(bait, nullptr);
    std::fputs(ExampleGame, bait);
    std::fclose(bait);
    std::FILE* record = std::fopen((outsidePath + "/bait.pgn").constData(), "w");
    ASSERT_NE(record, nullptr);
    std::fputs("1. h2e2 h9g7 *\n", record);
    std::fclose(record);
    makeFolder(QStringLiteral("sub"));
    const QByteArray sub = QFile::encodeName(desktopPath(QStringLiteral("sub")));
    // Beside "sub" in the same folder, so swapping is a plain rename and the files in it stay
    // where they are.
    const QByteArray aside = QFile::encodeName(desktopPath(QStringLiteral("sub.real")));

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        while (!stop) {
            // If the folder could not be moved there is no place for the link, so the round starts
            // again.
            if (::rename(sub.constData(), aside.constData()) != 0) continue;
            ::symlink(outsidePath.constData(), sub.constData());
            std::this_thread::yield();
            ::unlink(sub.constData());
            ::rename(aside.constData(), sub.constData());
        }
    });
    int saved = 0;
    int loadedOutside = 0;
    // Every round saves under a new name, so the number of files in "sub" can be compared with the
    // number of saves.
    for (int round = 0; round < 400; ++round) {
        if (runSaveCommand(*view, QStringLiteral("\\sub\\g%1").arg(round)) == GameFileResult::Saved) ++saved;
        // The bait files exist only outside, so a load that succeeds must have gone through the
        // link.
        if (runLoadCommand(*view, QStringLiteral("\\sub\\bait.gam")) == GameFileResult::Loaded)
            ++loadedOutside;
        if (runLoadCommand(*view, QStringLiteral("\\sub\\bait.pgn")) == GameFileResult::Loaded)
            ++loadedOutside;
    }
    stop = true;
    // The flag is read only at the start of a round, so a round under way still tries to put the
    // real folder back before the thread ends.
    swapper.join();

    // Hidden and system entries are listed too, so a temporary file or a broken link left outside
    // would be seen.
    const QStringList written =
        QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    EXPECT_EQ(written, (QStringList{QStringLiteral("bait.gam"), QStringLiteral("bait.pgn")}))
        << written.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(loadedOutside, 0);
    // If every save failed, the other checks would pass without showing anything.
    EXPECT_GT(saved, 0);
    const QStringList inside = QDir(desktopPath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden);
    // One file for each successful save: a leftover of a failed one would make the number too
    // large.
    EXPECT_EQ(inside.size(), saved);
}

// ------------------------------------------------ records of other programs

std::string recordFile(const std::string& name)
{
    QFile file(QString::fromUtf8(TORVEX_CLI_RECORDS) + QLatin1Char('/') + QString::fromStdString(name));
    // An unreadable file gives an empty string, not a failure, so a caller that depends on the
    // text has to check it.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The board and the side to move, as a FEN begins.
std::string boardAndSide(const GameState& state)
{
    char fen[128];
    writeFen(state, fen, sizeof fen);
    const std::string text = fen;
    // Cuts at the second space: "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1" becomes
    // "4k4/9/9/9/9/9/9/9/9/3K5 w".
    return text.substr(0, text.find(' ', text.find(' ') + 1));
}

// Expected after the 18 moves of the first game in the league file, whether that file is read once
// or repeated up to 15 MB.
constexpr const char* CentralCannonBoard =
    "r1b1kabr1/4a1c2/1cn6/p1p1pR2p/6pn1/2PN5/P3P1P1P/1C2C1N2/9/R1BAKAB2 w";
constexpr const char* StartBoard = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// A file of many games opens its first; a record longer than the ".gam"
// record keeps its last 64 moves, the older ones in the position; a FEN in
// a ".pgn" is a set-up position. What comes out is a saved game: its clock
// and level, and the computer moves if it is to.
TEST_F(GameFileCommandTest, PgnFilesOpenTheirFirstGameAsTheImportTakesIt)
{
    std::string horsesOutAndBack;
    // Each pass writes two numbered moves, four turns in all, that bring the horses home. 18
    // passes make 72 turns and end on StartBoard.
    for (int i = 1; i <= 18; ++i)
        horsesOutAndBack +=
            std::to_string(2 * i - 1) + ". h0g2 h9g7 " + std::to_string(2 * i) + ". g2h0 g7h9 ";
    // Many games up to 15 MB: more than a ".gam" is ever read, less than a record file.
    std::string manyGames;
    const std::string league = recordFile("league-round.pgn");
    // An empty text would leave the big file with nothing but newlines.
    ASSERT_FALSE(league.empty());
    while (manyGames.size() < (std::size_t{15} << 20)) manyGames += league + "\n";
    struct Case {
        const char* name;
        const char* file;
        std::string contents;
        const char* board;
        int records;
        TurnStatus status;  // a drawn or won game stays over
    };
    // The name in capitals also shows that the extension is recognised whatever its case. The FEN
    // has no moves, so its record is empty.
    const Case cases[] = {
        {"four games, Chinese", "league.pgn", league, CentralCannonBoard, 18, TurnStatus::HumanToMove},
        {"full-width WXF, the name in capitals", "OPENING.PGN",
         recordFile("elephant-opening-wxf-fullwidth.pgn"),
         "1r2kabr1/4a4/1cncb1n2/pCp1p2Cp/6p2/2P6/P3P1P1P/2N1B1N2/9/1RBAKA1R1 w", 16, TurnStatus::GameOver},
        {"72 moves", "long.pgn", "[Event \"x\"]\n\n" + horsesOutAndBack + "*\n", StartBoard, RecordCapacity,
         TurnStatus::HumanToMove},
        {"a FEN", "setup.pgn", "4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1\n", "4k4/9/9/9/9/9/9/9/9/3K5 w", 0,
         TurnStatus::HumanToMove},
        {"15 MB of games", "many.pgn", manyGames, CentralCannonBoard, 18, TurnStatus::HumanToMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        shownMessages().clear();
        // Set before each load: a game that goes on must clear it, while a finished one must have
        // its clocks paused.
        view->clocksPaused = true;
        writeFile(QString::fromUtf8(c.file), c.contents);
        ASSERT_EQ(runLoadCommand(*view, QStringLiteral("\\") + QString::fromUtf8(c.file)),
                  GameFileResult::Loaded);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(shownMessages().empty()) << shownMessages().front();
        EXPECT_EQ(boardAndSide(game()), c.board);
        EXPECT_EQ(game().recordCount, c.records);
        EXPECT_EQ(game().turnStatus, c.status);
        EXPECT_EQ(view->clocksPaused, c.status == TurnStatus::GameOver);
    }
    // The record the game keeps of 72 moves: the last 64, the first of them
    // move 5's h0g2, each a horse's.
    startOver();
    // Loaded again, because the loop ended with another file. Of 72 turns the first 8 are dropped,
    // which are moves 1 to 4 of both sides.
    ASSERT_EQ(runLoadCommand(*view, QStringLiteral("\\long.pgn")), GameFileResult::Loaded);
    // Squares count nine to a row from Dark's end: h0 is column 7 of the last row, 81 + 7 = 88,
    // and g2 is 63 + 6 = 69.
    EXPECT_EQ(game().record[0].from, 81 + 7);
    EXPECT_EQ(game().record[0].to, 63 + 6);
    for (int i = 0; i < RecordCapacity; ++i) EXPECT_EQ(game().record[i].kind, Horse) << i;
}

// Whatever the import refuses, and whatever is not a regular file of at most
// 16 MB, leaves the game exactly as it was; the import's refusal names the
// move and says what is wrong with it.
TEST_F(GameFileCommandTest, RefusedPgnLeavesTheGameExactlyAsItWas)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString good = outside.path() + QStringLiteral("/good.pgn");
    {
        // In a block of its own, so the file is closed and its contents are on disk before a case
        // links to it.
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(recordFile("central-cannon-gbk.pgn").c_str());
    }
    // By move 3 Dark's rook is on h9 and Light's on h0, but Dark's own cannon still stands on h7
    // between them.
    const std::string blocked = "[Event \"x\"]\n\n1. h2e2 h9g7 2. h0g2 i9h9 3. i0h0 h9h0 *\n";
    const char* blockedReason =
        "Move 3 (Dark) 'h9h0': the piece on h9 cannot go to h0 (or its king would be in check)";
    enum class Entry { File, Pipe, Link, Folder, Sparse };
    struct Case {
        const char* name;
        Entry entry;
        std::string contents;
        std::string message;
    };
    // When the file holds several games the refusal starts with the game's number. `blockedReason
    // + 1` skips the capital M, so the text reads "Game 1: move 3 (Dark)" and so on.
    const Case cases[] = {
        {"a move that is not legal", Entry::File, blocked, blockedReason},
        {"the first of two games refused", Entry::File,
         blocked + "\n" + recordFile("central-cannon-chinese.pgn"),
         std::string("Game 1: m") + (blockedReason + 1)},
        {"not a move in any notation", Entry::File, "[Event \"x\"]\n\n1. h2e2 xyzzy *\n",
         "Move 1 (Dark) 'xyzzy': not a move"},
        {"another variant", Entry::File, "[Variant \"chess\"]\n\n1. e4 e5 *\n",
         "The game is of the variant 'chess', not xiangqi"},
        {"empty", Entry::File, "", "Empty: neither a PGN game nor a FEN"},
        {"a FEN without kings", Entry::File, "9/9/9/9/9/9/9/9/9/9 w - - 0 1\n", "Not a valid Xiangqi FEN"},
        {"over 16 MB", Entry::Sparse, "", "Can't open a file over 16 MB"},
        {"a pipe", Entry::Pipe, "", "Can't open this file"},
        {"a link to a good record", Entry::Link, "", "Can't open this file"},
        {"a folder", Entry::Folder, "", "Can't open this file"},
    };
    const GameSnapshot before = gameInProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shownMessages().clear();
        const QString name = QStringLiteral("refused.pgn");
        const QByteArray path = QFile::encodeName(desktopPath(name));
        switch (c.entry) {
            case Entry::File:
                writeFile(name, c.contents);
                break;
            case Entry::Sparse:
                // The file starts with a real record and is then stretched to 16,777,217 bytes,
                // one over the limit. truncate adds the rest without writing it, so the test stays
                // quick.
                writeFile(name, recordFile("central-cannon-chinese.pgn"));
                ASSERT_EQ(::truncate(path.constData(), (off_t{16} << 20) + 1), 0);
                break;
            case Entry::Pipe:
                ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
                break;
            case Entry::Link:
                // The target holds a good record, so following the link would load a game.
                makeLink(name, good);
                break;
            case Entry::Folder:
                makeFolder(name);
                break;
        }
        EXPECT_NE(runLoadCommand(*view, QStringLiteral("\\refused.pgn")), GameFileResult::Loaded);
        // Stops the test here if no message came, because front() needs at least one.
        ASSERT_EQ(shownMessages().size(), 1u);
        EXPECT_EQ(shownMessages().front(), c.message);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(view->selectedSquare, 3);
        EXPECT_TRUE(view->clocksPaused);
        // The next case uses the same name, so the entry has to go. unlink does not remove a
        // folder, and for the link it removes the link and not the record it points to.
        if (c.entry == Entry::Folder)
            QDir(desktopPath(name)).removeRecursively();
        else
            ::unlink(path.constData());
    }
}

}  // namespace
}  // namespace torvex::testing
