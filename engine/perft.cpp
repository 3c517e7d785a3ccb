#include "engine/perft.h"

#include "engine/move_generation.h"
#include "engine/search_board.h"

namespace torvex {

void preparePerft(GameState& state)
{
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
}

namespace {

// perft with the points each side holds kept move by move, as the search keeps them.
std::uint64_t countFrom(GameState& state, int depth, HeldSquares& held)
{
    generateMoves(state, held);
    const int ply = state.searchPly;
    const int start = state.moveStart[ply];
    const int end = state.moveEnd[ply];
    if (depth == 1) return static_cast<std::uint64_t>(end - start);
    std::uint64_t total = 0;
    for (int i = start; i < end; ++i) {
        const MoveEntry move = state.moves[i];
        const HeldSquares before = held;
        SquareSet& mover = held.side[state.searchSideOf[move.from] & 1];
        mover.flip(move.from);
        mover.flip(move.to);
        if (state.searchKind[move.to] != Empty) held.side[state.searchSideOf[move.to] & 1].flip(move.to);
        makeSearchMove(state, packMove(move.from, move.to));
        total += countFrom(state, depth - 1, held);
        unmakeSearchMove(state);
        held = before;
    }
    return total;
}

}  // namespace

std::uint64_t perft(GameState& state, int depth)
{
    if (depth <= 0) return 1;
    HeldSquares held = heldSquares(state);
    return countFrom(state, depth, held);
}

}  // namespace torvex
