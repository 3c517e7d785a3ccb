// The generator against a plain statement of the rules: over random games it
// must list exactly the moves that a direct reading of piece movement allows
// and that the make-and-test legality check accepts, in the same order and
// with the same scores, never writing past its tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"
#include "engine/setup_rules.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

struct Step {
    int rows;
    int files;
};

// Piece steps as rows and files, in the generator's order (a pawn as Dark's).
const std::vector<Step> stepsOf[7] = {
    {{0, -1}, {0, 1}, {1, 0}},
    {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}},
    {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}},
    {{-1, 2}, {-1, -2}, {-2, 1}, {-2, -1}, {1, -2}, {1, 2}, {2, -1}, {2, 1}},
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
    {{0, -1}, {0, 1}, {-1, 0}, {1, 0}},
};

bool inPalace(int row, int file, Side side)
{
    return file >= 3 && file <= 5 && (side == Dark ? row <= 2 : row >= 7);
}

bool isElephantPoint(int row, int file, Side side)
{
    const int homeRow = side == Dark ? row : 9 - row;
    if (homeRow > 4 || homeRow % 2 != 0) return false;
    return homeRow % 4 == 0 ? file == 2 || file == 6 : file % 4 == 0;
}

// Where a pawn may stand: beyond the river, or on an even file of the row before it.
bool isPawnPoint(int row, int file, Side side)
{
    const int homeRow = side == Dark ? row : 9 - row;
    return homeRow >= 5 || (homeRow == 4 && file % 2 == 0);
}

struct Move {
    int from;
    int to;
    int score;
    bool operator==(const Move&) const = default;
};

std::vector<Move> referenceMoves(GameState& state)
{
    std::vector<Move> moves;
    const Side own = static_cast<Side>(state.searchSide);
    auto sideAt = [&](int row, int file) { return state.searchSideOf[row * 9 + file]; };
    for (int from = 0; from < BoardSquares; ++from) {
        if (state.searchSideOf[from] != own) continue;
        const PieceKind kind = state.searchKind[from];
        const int row = from / 9;
        const int file = from % 9;
        for (Step step : stepsOf[kind]) {
            if (kind == Pawn && own == Light) step = {-step.rows, -step.files};
            const bool slides = kind == Rook || kind == Cannon;
            bool screened = false;
            for (int distance = 1; distance <= (slides ? 9 : 1); ++distance) {
                const int r = row + step.rows * distance;
                const int f = file + step.files * distance;
                if (r < 0 || r > 9 || f < 0 || f > 8) break;
                if ((kind == King || kind == Advisor) && !inPalace(r, f, own)) break;
                if (kind == Elephant && !isElephantPoint(r, f, own)) break;
                if (kind == Pawn && !isPawnPoint(r, f, own)) break;
                const Side owner = sideAt(r, f);
                bool candidate = false;
                if (!screened) {
                    if (owner != own) {
                        if (kind == Elephant) {
                            candidate = sideAt(row + step.rows / 2, file + step.files / 2) == NoSide;
                        } else if (kind == Horse) {
                            const Step leg =
                                std::abs(step.rows) == 2 ? Step{step.rows / 2, 0} : Step{0, step.files / 2};
                            candidate = sideAt(row + leg.rows, file + leg.files) == NoSide;
                        } else {
                            candidate = kind != Cannon || owner == NoSide;
                        }
                    }
                } else {
                    candidate = owner != NoSide && owner != own;
                }
                const int to = r * 9 + f;
                if (candidate && isLegalMove(state, static_cast<Square>(from), static_cast<Square>(to))) {
                    const PieceKind victim = state.searchKind[to];
                    const int score = victim != Empty ? (victim + 1) * 100 - kind : state.history[from][to];
                    moves.push_back({from, to, score});
                }
                if (owner != NoSide) {
                    if (kind != Cannon || screened) break;
                    screened = true;
                }
            }
        }
    }
    return moves;
}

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
        const std::int16_t status = (ply / 7) % 2;
        state.turnStatus = status;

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
            state.turnStatus = 0;
            movesRefusedAsRepetition += static_cast<int>(referenceMoves(state).size() - generated.size());
            state.turnStatus = 1;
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

}  // namespace
}  // namespace torvex
