#include "tests/engine/reference/plain_moves.h"

#include <cstdlib>

#include "engine/move_generation.h"

namespace torvex::plain {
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

}  // namespace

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

}  // namespace torvex::plain
