// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
#include "tests/bench/frozen/perft.h"

#include "tests/bench/frozen/move_generation.h"
#include "tests/bench/frozen/search_board.h"

namespace torvex::frozen {

void preparePerft(GameState& state)
{
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
}

std::uint64_t perft(GameState& state, int depth)
{
    if (depth <= 0) return 1;
    generateMoves(state);
    const int ply = state.searchPly;
    const int start = state.moveStart[ply];
    const int end = state.moveEnd[ply];
    if (depth == 1) return static_cast<std::uint64_t>(end - start);
    std::uint64_t total = 0;
    for (int i = start; i < end; ++i) {
        const MoveEntry move = state.moves[i];
        makeSearchMove(state, packMove(move.from, move.to));
        total += perft(state, depth - 1);
        unmakeSearchMove(state);
    }
    return total;
}

}  // namespace torvex::frozen
