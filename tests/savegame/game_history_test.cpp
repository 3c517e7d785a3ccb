// A file is taken only when its record belongs to its board: every entry
// takes back cleanly and every position on the way back is one play can
// reach. A clock is taken only up to the hour the running clock stops at.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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

// Only the two kings and the rooks named; Light has just moved its rook
// `from` -> `to` unless `to` is -1.
void setKingsAndRooks(GameState& state, Square darkKing, std::initializer_list<Square> darkRooks,
                      std::initializer_list<Square> lightRooks)
{
    for (Square square = 0; square < BoardSquares; ++square) clearSquare(state, square);
    putPiece(state, darkKing, King, Dark);
    putPiece(state, 85, King, Light);
    for (const Square square : darkRooks) putPiece(state, square, Rook, Dark);
    for (const Square square : lightRooks) putPiece(state, square, Rook, Light);
    state.recordCount = 0;
    state.sideToMove = Light;
    state.otherSide = Dark;
    state.turnStatus = TurnStatus::HumanToMove;
}

// Records a move as the game does, the mover being the side to move.
void play(GameState& state, Square from, Square to)
{
    playMove(state, from, to, false);
    switchSides(state);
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
        {"a captured piece comes back as a third rook", [](GameState& s) { s.record[0].captured = Rook; }},
        {"a captured piece comes back as a pawn behind its start",
         [](GameState& s) {
             setAdvisorTaken(s);
             s.record[0].captured = Pawn;
         }},
        {"the first move left the kings facing on an empty file",
         [](GameState& s) {
             // Taken back, the rook leaves the kings alone on their file.
             setKingsAndRooks(s, 4, {0}, {75});
             play(s, 75, 76);
         }},
        {"a move left the kings facing",
         [](GameState& s) {
             // Dark's rook behind its king makes the start one a game may
             // begin from; Light's first move then should have covered the file.
             setKingsAndRooks(s, 13, {4, 39}, {81});
             play(s, 81, 80);
             play(s, 39, 40);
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
        {"started with the kings facing past a rook behind one, then covered",
         [](GameState& s) {
             setKingsAndRooks(s, 13, {4}, {75});
             play(s, 75, 76);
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

TEST(GameHistory, EveryPositionSetupCanSaveLoads)
{
    struct Case {
        const char* name;
        std::function<void(GameState&)> set;
    };
    const Case cases[] = {
        {"the cleared board: the kings alone on one file",
         [](GameState& s) { setKingsAndRooks(s, 4, {}, {}); }},
        {"the side not to move in check", [](GameState& s) { setKingsAndRooks(s, 4, {}, {3}); }},
        {"every piece a side has, on the farthest points they reach",
         [](GameState& s) {
             test::setStartingPosition(s);
             for (const int square : {27, 29, 31, 33, 35}) clearSquare(s, static_cast<Square>(square));
             for (const int square : {81, 82, 83, 84, 86})
                 putPiece(s, static_cast<Square>(square), Pawn, Dark);
             s.sideToMove = Dark;
             s.otherSide = Light;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state;
        c.set(state);
        EXPECT_TRUE(readGame(writeGame(state, {}, 3, SaveSource::Setup)));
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
