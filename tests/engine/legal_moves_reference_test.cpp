// The generator against the plain statement of the rules
// (tests/engine/reference/plain_moves.h): over random games it must list
// exactly the moves that a direct reading of piece movement allows and that
// the make-and-test legality check accepts, in the same order and with the
// same scores, never writing past its tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/attack.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"
#include "engine/setup_rules.h"
#include "engine_test_support.h"
#include "tests/engine/reference/plain_moves.h"

namespace torvex {
namespace {

using plain::Move;
using plain::referenceMoves;

std::vector<Move> generatedMoves(const GameState& state)
{
    std::vector<Move> moves;
    for (int i = state.moveStart[state.searchPly]; i < state.moveEnd[state.searchPly]; ++i) {
        moves.push_back({state.moves[i].from, state.moves[i].to, state.moves[i].score});
    }
    return moves;
}

void expectBoardsAgree(const GameState& state)
{
    for (int square = 0; square < BoardSquares; ++square) {
        ASSERT_EQ(state.boardKind[square] == Empty, state.boardSide[square] == NoSide) << square;
    }
}

TEST(LegalMovesReference, RandomGamesMatchThePlainRules)
{
    GameState state;
    std::mt19937 random(20261223);  // a walk in which some games end
    newGame(state, false, true);
    int gamesEnded = 0;
    int pliesThisGame = 0;
    int movesRefusedAsRepetition = 0;
    for (int ply = 0; ply < 1500; ++ply) {
        // Humans and the computer alternate in stretches, so both sets of rules are met.
        const auto status = static_cast<std::int16_t>((ply / 7) % 2);
        state.turnStatus = static_cast<TurnStatus>(status);

        // Generated as the game asks after a move: behind the game's own plies.
        copyToSearchBoard(state);
        countPieces(state);
        state.searchPly = 0;
        state.moveStart[0] = 0;
        for (auto& row : state.history) {
            for (auto& entry : row) entry = static_cast<std::int16_t>(random() % 5);
        }
        const int listed = generateMoves(state);
        const std::vector<Move> generated = generatedMoves(state);
        ASSERT_EQ(generated, referenceMoves(state)) << "ply " << ply;
        ASSERT_EQ(listed, generated.empty() ? 0 : 1);
        ASSERT_EQ(state.plyListLength, state.gamePlyCount);
        if (status == 1) {
            state.turnStatus = TurnStatus::HumanToMove;
            movesRefusedAsRepetition += static_cast<int>(referenceMoves(state).size() - generated.size());
            state.turnStatus = TurnStatus::ComputerToMove;
        }

        if (generated.empty()) {
            ++gamesEnded;
            newGame(state, ply % 2 == 0, true);
            pliesThisGame = 0;
            continue;
        }
        // Half the time a piece goes back where it came from, so cycles come up.
        Move chosen = generated[random() % generated.size()];
        if (state.recordCount >= 2 && random() % 2 == 0) {
            const MoveRecord& previous = state.record[state.recordCount - 2];
            for (const Move& move : generated) {
                if (move.from == previous.to && move.to == previous.from) chosen = move;
            }
        }
        const int kingTaken =
            playMove(state, static_cast<Square>(chosen.from), static_cast<Square>(chosen.to), true);
        switchSides(state);
        expectBoardsAgree(state);
        ASSERT_LT(state.gamePlyCount, PlyCapacity);
        ASSERT_LE(state.recordCount, RecordCapacity);
        ASSERT_EQ(state.sideToMove + state.otherSide, 1);
        gamesEnded += kingTaken;
        if (kingTaken || ++pliesThisGame == 400) {
            newGame(state, false, true);
            pliesThisGame = 0;
        }
    }
    EXPECT_GT(movesRefusedAsRepetition, 20);
    EXPECT_GT(gamesEnded, 0);
}

// Boards no game reaches: a king standing in the other side's palace ahead
// of that side's own king, in the palace's order, and two kings of one side.
// The generator must still find the king the check test finds, the first of
// either side in the palace, for the full list, the captures and the check.
TEST(LegalMovesReference, KingsWhereNoGameBringsThemMatchThePlainRules)
{
    struct Piece {
        Square square;
        Side side;
        PieceKind kind;
    };
    const std::vector<std::vector<Piece>> boards = {
        // Light's king on d9 before Dark's on e8; a Light rook on the e-file.
        {{3, Light, King}, {13, Dark, King}, {76, Light, Rook}, {30, Dark, Rook}, {39, Light, Horse}},
        // The same with a Dark cannon screening, and a Light horse near d9.
        {{3, Light, King}, {13, Dark, King}, {85, Light, Rook}, {31, Dark, Cannon}, {20, Light, Horse}},
        // Two Dark kings: the first, d9, is the one watched.
        {{3, Dark, King}, {13, Dark, King}, {84, Light, King}, {75, Light, Rook}, {22, Dark, Advisor}},
    };
    for (const std::vector<Piece>& pieces : boards) {
        auto state = test::positionFromFen("4k4/9/9/9/9/9/9/9/9/4K4 b", TurnStatus::HumanToMove);
        std::fill(std::begin(state->boardKind), std::end(state->boardKind), Empty);
        std::fill(std::begin(state->boardSide), std::end(state->boardSide), NoSide);
        for (const Piece& piece : pieces) {
            state->boardKind[piece.square] = piece.kind;
            state->boardSide[piece.square] = piece.side;
        }
        copyToSearchBoard(*state);
        resetMoveLists(*state);
        countPieces(*state);
        generateMoves(*state);
        const std::vector<Move> all = generatedMoves(*state);
        EXPECT_EQ(all, referenceMoves(*state)) << pieces.front().square;
        std::vector<Move> captures;
        for (const Move& move : all) {
            if (state->searchSideOf[move.to] == Light) captures.push_back(move);
        }
        bool inCheck = false;
        generateCaptures(*state, inCheck);
        EXPECT_EQ(generatedMoves(*state), captures);
        EXPECT_EQ(inCheck, isInCheck(*state, Dark));
    }
}

}  // namespace
}  // namespace torvex
