/*
 * Pins down how a game begins and where pieces may stand while a position is set up. newGame lays
 * out the standard start or takes the board it is given, and answers 1 or 0; after a refusal the
 * board, the sides and the counters must be as they were. clearBoardForSetup leaves the two-king
 * board, and canPlace is checked on chosen squares and by totals over the board. Squares run row
 * by row, nine to a row, so the kings' squares 4 and 85 are column 4 of rows 0 and 9.
 */
#include "engine/setup_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/fen.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

TEST(NewGame, StandardStartSetsTheStartingPositionAndWhoMoves)
{
    GameState state;
    // Stale values make the later zeros meaningful: they can only come from newGame clearing the
    // counters.
    state.gamePlyCount = 9;
    state.recordCount = 9;
    state.turnStatus = TurnStatus::GameOver;
    ASSERT_EQ(newGame(state, false, true), 1);
    char fen[128];
    writeFen(state, fen, sizeof fen);
    EXPECT_STREQ(fen, StartFen);
    EXPECT_EQ(state.boardKind[4], King);
    EXPECT_EQ(state.boardSide[4], Dark);
    EXPECT_EQ(state.boardKind[85], King);
    EXPECT_EQ(state.boardSide[85], Light);
    EXPECT_EQ(state.otherSide, Dark);
    EXPECT_EQ(state.gamePlyCount, 0);
    EXPECT_EQ(state.recordCount, 0);
    EXPECT_EQ(state.turnStatus, TurnStatus::GameOver);  // the caller's to set

    // The second argument gives dark the first move. The state is reused, so both side fields have
    // to be rewritten.
    ASSERT_EQ(newGame(state, true, true), 1);
    EXPECT_EQ(state.sideToMove, Dark);
    EXPECT_EQ(state.otherSide, Light);
}

// The lists the last search or legality test left behind belong to no
// position of the new game: the next search must start from empty ones.
TEST(NewGame, EmptiesThePlyListAndTheMoveLists)
{
    for (const bool standardStart : {true, false}) {
        // The kings stand on columns 3 and 4, so the set-up pass of the loop is accepted as well.
        auto state = test::positionFromFen("3k5/9/9/9/9/9/9/9/R8/4K4 b");
        state->plyListLength = 3;
        state->searchPly = 3;
        state->moveStart[0] = 40;
        ASSERT_EQ(newGame(*state, false, standardStart), 1);
        EXPECT_EQ(state->plyListLength, 0) << (standardStart ? "standard" : "set up");
        EXPECT_EQ(state->searchPly, 0);
        EXPECT_EQ(state->moveStart[0], 0);
    }
}

struct KingFileCase {
    const char* what;
    const char* fen;
    bool accepted;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KingFileCase& c, std::ostream* os)
{
    *os << c.what;
}

// Kings sharing a file need some third piece on that file, and it need not stand between them:
// with kings on rows 0 and 8 of column 3, a rook on row 9 is enough. Pieces on other files do not
// count, and kings on different files need nothing.
const KingFileCase kingFileCases[] = {
    {"kings alone on one file", "4k4/9/9/9/9/9/9/9/9/4K4 w", false},
    {"a piece between them", "4k4/9/9/9/4p4/9/9/9/9/4K4 w", true},
    {"a piece of the other side between them", "4k4/9/9/9/9/9/4P4/9/9/4K4 w", true},
    {"a piece on the file beyond a king", "3k5/9/9/9/9/9/9/9/3K5/3R5 w", true},
    {"pieces elsewhere only", "4k4/9/9/9/9/9/9/9/9/R3K4 w", false},
    {"kings on different files", "3k5/9/9/9/9/9/9/9/9/4K4 w", true},
};

class KingFile : public ::testing::TestWithParam<KingFileCase> {};

TEST_P(KingFile, DecidesWhetherASetUpPositionStarts)
{
    const KingFileCase& entry = GetParam();
    auto state = test::positionFromFen(entry.fen);
    state->recordCount = 5;
    state->gamePlyCount = 3;
    // Dark to move is the opposite of what the call below sets, so acceptance shows as a change to
    // light and refusal as no change.
    state->sideToMove = Dark;
    state->otherSide = Light;
    PieceKind kinds[BoardSquares];
    std::copy(std::begin(state->boardKind), std::end(state->boardKind), kinds);

    EXPECT_EQ(newGame(*state, false, false), entry.accepted ? 1 : 0) << entry.what;
    EXPECT_TRUE(std::equal(std::begin(kinds), std::end(kinds), state->boardKind)) << entry.what;
    if (entry.accepted) {
        EXPECT_EQ(state->sideToMove, Light);
        EXPECT_EQ(state->recordCount, 0);
    } else {
        EXPECT_EQ(state->sideToMove, Dark);
        EXPECT_EQ(state->otherSide, Light);
        EXPECT_EQ(state->recordCount, 5);
        EXPECT_EQ(state->gamePlyCount, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KingFile, ::testing::ValuesIn(kingFileCases));

TEST(NewGame, RefusesABoardWithoutBothKings)
{
    GameState state;
    clearBoardForSetup(state);
    // Only dark's king is left, on square 4; the rook on 40 shares its column, 40 being row 4,
    // column 4.
    state.boardKind[85] = Empty;
    state.boardSide[85] = NoSide;
    state.boardKind[40] = Rook;  // another piece on the king's file does not help
    state.boardSide[40] = Light;
    EXPECT_EQ(newGame(state, false, false), 0);
}

struct PlacementCase {
    PieceKind kind;
    Side side;
    Square square;
    bool allowed;
};

// Neighbouring squares probe the edges of each table. A dark pawn may stand on 27 (row 3, column
// 0) but not on 28 (column 1), while 45, the first square of row 5, is open to it.
const PlacementCase placementCases[] = {
    {Pawn, Dark, 27, true},       {Pawn, Dark, 28, false},    {Pawn, Dark, 26, false},
    {Pawn, Dark, 44, true},       {Pawn, Dark, 43, false},    {Pawn, Dark, 45, true},
    {Pawn, Dark, 89, true},       {Pawn, Light, 62, true},    {Pawn, Light, 61, false},
    {Pawn, Light, 63, false},     {Pawn, Light, 45, true},    {Pawn, Light, 44, true},
    {Pawn, Light, 0, true},       {Advisor, Light, 76, true}, {Advisor, Light, 75, false},
    {Advisor, Dark, 13, true},    {Advisor, Dark, 76, false}, {Elephant, Light, 47, true},
    {Elephant, Light, 38, false}, {Elephant, Dark, 42, true}, {Elephant, Dark, 47, false},
    {Elephant, Dark, 40, false},  {King, Dark, 23, true},     {King, Dark, 24, false},
    {King, Light, 84, true},      {King, Light, 4, false},    {Horse, Dark, 89, true},
    {Cannon, Light, 0, true},     {Rook, Dark, 45, true},     {Empty, Dark, 45, false},
};

TEST(CanPlace, FollowsThePlacementTables)
{
    for (const PlacementCase& entry : placementCases) {
        EXPECT_EQ(canPlace(entry.kind, entry.side, entry.square), entry.allowed ? 1 : 0)
            << "kind " << int{entry.kind} << " side " << int{entry.side} << " square " << entry.square;
    }
}

TEST(CanPlace, EveryPointOfTheTablesAndNoOther)
{
    // Counted over the whole board: king 9, advisor 5, elephant 7, pawn 5 + 5 + 45 per side.
    const int expected[7] = {55, 5, 7, 90, 90, 90, 9};
    for (Side side : {Dark, Light}) {
        // The kind is the index into expected, so the enumerators must keep the order of that
        // array, from Pawn at 0 to King at 6.
        for (PieceKind kind = Pawn; kind <= King; ++kind) {
            int points = 0;
            // Summing counts squares only because canPlace answers exactly 1 or 0.
            for (Square square = 0; square < BoardSquares; ++square) points += canPlace(kind, side, square);
            EXPECT_EQ(points, expected[kind]) << "kind " << int{kind} << " side " << int{side};
        }
    }
}

TEST(ClearBoardForSetup, LeavesOnlyTheTwoKings)
{
    GameState state;
    // A full board first, so that a piece or side left uncleared would show.
    newGame(state, false, true);
    clearBoardForSetup(state);
    for (int square = 0; square < BoardSquares; ++square) {
        const bool king = square == 4 || square == 85;
        EXPECT_EQ(state.boardKind[square], king ? King : Empty) << square;
        EXPECT_EQ(state.boardSide[square], king ? (square == 4 ? Dark : Light) : NoSide) << square;
    }
}

}  // namespace
}  // namespace torvex
