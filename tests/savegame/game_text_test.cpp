#include "savegame/game_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_moves.h"
#include "game_fixtures.h"

namespace torvex {
namespace {

using test::clearSquare;
using test::putPiece;
using test::setMidGame;
using test::setStartingPosition;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

TEST(GameText, StartingPositionIsWrittenLineByLine)
{
    GameState state;
    setStartingPosition(state);
    const std::string text = writeGame(state, GameClock{0, 0, 5}, 5, SaveSource::Play);

    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "TORVEX");
    EXPECT_EQ(lines[1],
              "5 3 2 1 6 1 2 3 5 7 7 7 7 7 7 7 7 7 7 4 7 7 7 7 7 4 7 0 7 0 7 0 7 0 7 0 7 7 7 7 7 7 7 7 7 "
              "7 7 7 7 7 7 7 7 7 0 7 0 7 0 7 0 7 0 7 4 7 7 7 7 7 4 7 7 7 7 7 7 7 7 7 7 5 3 2 1 6 1 2 3 5 ");
    EXPECT_EQ(lines[2],
              "0 0 0 0 0 0 0 0 0 7 7 7 7 7 7 7 7 7 7 0 7 7 7 7 7 0 7 0 7 0 7 0 7 0 7 0 7 7 7 7 7 7 7 7 7 "
              "7 7 7 7 7 7 7 7 7 1 7 1 7 1 7 1 7 1 7 1 7 7 7 7 7 1 7 7 7 7 7 7 7 7 7 7 1 1 1 1 1 1 1 1 1 ");
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[4], "1 0 0");
    EXPECT_EQ(lines[5], "0 0 5");
    EXPECT_EQ(lines[6], "5");
    EXPECT_NE(text.back(), '\n');  // the difficulty ends the file without a line end
}

TEST(GameText, RecordEntriesAreWrittenOldestFirstWithoutTheSpareByte)
{
    GameState state;
    setMidGame(state);
    const std::vector<std::string> lines = linesOf(writeGame(state, GameClock{1, 2, 3}, 6, SaveSource::Play));

    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[3], "3");
    EXPECT_EQ(lines[4], "64 1 4 1 12 3");
    EXPECT_EQ(lines[5], "27 36 0 0 -32768 7");
    EXPECT_EQ(lines[6], "58 49 0 1 32767 7");
    EXPECT_EQ(lines[7], "0 1 1");
    EXPECT_EQ(lines[8], "1 2 3");
    EXPECT_EQ(lines[9], "6");
}

TEST(GameText, SetupModeSaveKeepsOnlyThePosition)
{
    GameState state;
    setMidGame(state);
    const std::string text = writeGame(state, GameClock{1, 2, 3}, 4, SaveSource::Setup);

    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[4], "0 1 1");
    EXPECT_EQ(lines[5], "0 0 0");
    EXPECT_EQ(lines[6], "4");

    const std::optional<SavedGame> game = readGame(text);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->recordCount, 0);
    EXPECT_EQ(game->clock.hours + game->clock.minutes + game->clock.seconds, 0);
    EXPECT_TRUE(std::equal(state.boardKind, state.boardKind + BoardSquares, game->boardKind));
    EXPECT_TRUE(std::equal(state.boardSide, state.boardSide + BoardSquares, game->boardSide));
}

struct RoundTripCase {
    const char* name;
    std::function<void(GameState&)> setUp;
    GameClock clock;
    std::int16_t searchDepth;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class GameTextRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GameTextRoundTrip, LoadedGameEqualsSavedGame)
{
    const RoundTripCase& c = GetParam();
    GameState saved;
    c.setUp(saved);
    const std::optional<SavedGame> game =
        readGame(writeGame(saved, c.clock, c.searchDepth, SaveSource::Play));
    ASSERT_TRUE(game);

    GameState loaded;
    setStartingPosition(loaded);
    loaded.gamePlyCount = 9;
    loaded.moveSeconds = 17;
    applySavedGame(*game, loaded);

    EXPECT_TRUE(std::equal(saved.boardKind, saved.boardKind + BoardSquares, loaded.boardKind));
    EXPECT_TRUE(std::equal(saved.boardSide, saved.boardSide + BoardSquares, loaded.boardSide));
    ASSERT_EQ(loaded.recordCount, saved.recordCount);
    for (int i = 0; i < saved.recordCount; ++i) {
        EXPECT_TRUE(test::sameRecordEntry(loaded.record[i], saved.record[i])) << "record entry " << i;
    }
    EXPECT_EQ(loaded.sideToMove, saved.sideToMove);
    EXPECT_EQ(loaded.otherSide, saved.otherSide);
    EXPECT_EQ(loaded.turnStatus, saved.turnStatus);
    EXPECT_EQ(game->clock.hours, c.clock.hours);
    EXPECT_EQ(game->clock.minutes, c.clock.minutes);
    EXPECT_EQ(game->clock.seconds, c.clock.seconds);
    EXPECT_EQ(game->searchDepth, c.searchDepth);
    EXPECT_EQ(loaded.gamePlyCount, 0);  // no ply history comes with a file
    EXPECT_EQ(loaded.moveSeconds, 17);
}

// A full record: both rooks in the corner shuttle up and down, 64 moves
// played as the board plays them, so that the record takes back to the
// starting position.
void setFullRecord(GameState& state)
{
    setStartingPosition(state);
    for (int i = 0; i < RecordCapacity; ++i) {
        const bool out = (i / 2) % 2 == 0;
        const Square from = i % 2 == 0 ? (out ? 81 : 72) : (out ? 0 : 9);
        const Square to = i % 2 == 0 ? (out ? 72 : 81) : (out ? 9 : 0);
        playMove(state, from, to, false);
        state.record[i].seconds = static_cast<std::int16_t>(i * 100);
        state.record[i].spare = 0;
        switchSides(state);
    }
    state.gamePlyCount = 0;
}

// The computer took Light's king: the game is over and one king is gone.
void setKingTaken(GameState& state)
{
    setMidGame(state);
    clearSquare(state, 0);
    putPiece(state, 85, Rook, Dark);
    state.record[3] = {0, 85, Rook, Dark, 5, King, 0};
    state.recordCount = 4;
    state.sideToMove = Light;
    state.otherSide = Dark;
    state.turnStatus = TurnStatus::GameOver;
}

// Taking a move back after the end leaves play stopped at -1.
void setFinishedAndTakenBack(GameState& state)
{
    setMidGame(state);
    state.turnStatus = TurnStatus::GameOverTakenBack;
}

INSTANTIATE_TEST_SUITE_P(
    Games, GameTextRoundTrip,
    ::testing::Values(RoundTripCase{"StartingPosition", setStartingPosition, {0, 0, 0}, 5},
                      RoundTripCase{"MidGameComputerToMove", setMidGame, {1, 2, 3}, 3},
                      RoundTripCase{"FullRecordLongClock", setFullRecord, {123456, 59, 59}, 6},
                      RoundTripCase{"KingTakenGameOver", setKingTaken, {0, 10, 0}, 4},
                      RoundTripCase{"GameOverTakenBack", setFinishedAndTakenBack, {0, 0, 1}, 5}),
    [](const ::testing::TestParamInfo<RoundTripCase>& instance) { return instance.param.name; });

TEST(GameText, AnyWhiteSpaceSeparatesValues)
{
    GameState state;
    setMidGame(state);
    const std::string written = writeGame(state, GameClock{1, 2, 3}, 6, SaveSource::Play);

    // Line ends from another system, tabs, several blanks, a plus sign and a
    // final line end added by a text editor.
    std::string reformatted;
    for (const char c : written) {
        if (c == '\n')
            reformatted += "\r\n";
        else if (c == ' ')
            reformatted += " \t ";
        else
            reformatted += c;
    }
    reformatted.insert(reformatted.rfind('6'), "+");
    reformatted += "\r\n";

    const std::optional<SavedGame> original = readGame(written);
    const std::optional<SavedGame> reread = readGame(reformatted);
    ASSERT_TRUE(original);
    ASSERT_TRUE(reread);
    EXPECT_EQ(writeGame(*reread), writeGame(*original));
}

}  // namespace
}  // namespace torvex
