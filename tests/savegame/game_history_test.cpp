// A file is taken only when its record belongs to its board: every entry
// takes back cleanly and every position on the way back keeps the kings
// legal. A clock is taken only when it can keep running.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/game_moves.h"
#include "game_fixtures.h"
#include "savegame/game_text.h"

namespace torvex {
namespace {

using test::clearSquare;
using test::putPiece;

std::optional<SavedGame> reread(const GameState& state, GameClock clock = {0, 1, 2})
{
    return readGame(writeGame(state, clock, 5, SaveSource::Play));
}

// Light's cannon took a Dark advisor on square 3; Dark to move.
void setAdvisorTaken(GameState& state)
{
    test::setStartingPosition(state);
    clearSquare(state, 70);
    putPiece(state, 3, Cannon, Light);
    state.record[0] = {70, 3, Cannon, Light, 4, Advisor, 0};
    state.recordCount = 1;
    state.sideToMove = Dark;
    state.otherSide = Light;
    state.turnStatus = TurnStatus::ComputerToMove;
}

TEST(GameHistory, RecordThatDoesNotBelongToItsBoardIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(GameState&)> damage;
    };
    const Case cases[] = {
        {"a two-move record on the untouched starting position",
         [](GameState& s) {
             test::setStartingPosition(s);
             s.record[0] = {70, 67, Cannon, Light, 3, Empty, 0};
             s.record[1] = {1, 20, Horse, Dark, 7, Empty, 0};
             s.recordCount = 2;
         }},
        {"the moved piece is of another kind", [](GameState& s) { s.record[2].kind = Rook; }},
        {"the piece on the to-point is the other side's", [](GameState& s) { putPiece(s, 49, Pawn, Dark); }},
        {"the from-point is not empty", [](GameState& s) { putPiece(s, 58, Pawn, Light); }},
        {"from and to are the same point", [](GameState& s) { s.record[2].from = 49; }},
        {"the mover is the side to move",
         [](GameState& s) {
             s.sideToMove = Light;
             s.otherSide = Dark;
             s.turnStatus = TurnStatus::HumanToMove;
         }},
        {"a captured king comes back outside its palace", [](GameState& s) { s.record[0].captured = King; }},
        {"a captured king comes back as a second king",
         [](GameState& s) {
             setAdvisorTaken(s);
             s.record[0].captured = King;
         }},
        {"a king move taken back leaves the palace",
         [](GameState& s) {
             test::setStartingPosition(s);
             clearSquare(s, 85);
             putPiece(s, 76, King, Light);
             s.record[0] = {72, 76, King, Light, 1, Empty, 0};
             s.recordCount = 1;
             s.sideToMove = Dark;
             s.otherSide = Light;
             s.turnStatus = TurnStatus::ComputerToMove;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state;
        test::setMidGame(state);
        c.damage(state);
        EXPECT_FALSE(reread(state));
    }
}

TEST(GameHistory, GamesPlayedOnTheBoardLoadAndTakeBackToTheirStart)
{
    struct Case {
        const char* name;
        std::function<void(GameState&)> set;
    };
    const Case cases[] = {
        {"mid game with a capture", test::setMidGame},
        {"advisor taken", setAdvisorTaken},
        {"king taken, game over",
         [](GameState& s) {
             test::setMidGame(s);
             playMove(s, 0, 85, false);  // Dark's rook on Light's king
             switchSides(s);
             s.turnStatus = TurnStatus::GameOver;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state;
        c.set(state);
        const std::optional<SavedGame> game = reread(state);
        ASSERT_TRUE(game);

        // What "Undo" does to the loaded game brings back legal positions only.
        GameState loaded;
        applySavedGame(*game, loaded);
        Square from = -1;
        Square to = -1;
        while (takeBack(loaded, from, to) == 1) {
            int kings[2] = {0, 0};
            for (int square = 0; square < BoardSquares; ++square)
                if (loaded.boardKind[square] == King) ++kings[loaded.boardSide[square]];
            EXPECT_EQ(kings[Dark], 1);
            EXPECT_EQ(kings[Light], 1);
        }
        EXPECT_EQ(loaded.recordCount, 0);
    }
}

TEST(GameClockCeiling, ClockMustRunAYearMoreWithoutOverflow)
{
    struct Case {
        int hours;
        bool taken;
    };
    const Case cases[] = {
        {123456, true},
        {MaxLoadedClockHours, true},
        {MaxLoadedClockHours + 1, false},
        {std::numeric_limits<int>::max() - 1, false},
        {std::numeric_limits<int>::max(), false},
    };
    GameState state;
    test::setMidGame(state);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(reread(state, GameClock{c.hours, 59, 59}).has_value(), c.taken);
    }
    // A year of play, every second of it, still fits in the hours.
    EXPECT_LE(static_cast<long long>(MaxLoadedClockHours) + 366 * 24,
              static_cast<long long>(std::numeric_limits<int>::max()));
}

}  // namespace
}  // namespace torvex
