// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
#include "tests/bench/frozen/search_board.h"

#include <algorithm>

namespace torvex::frozen {

void copyToSearchBoard(GameState& state)
{
    std::copy(std::begin(state.boardKind), std::end(state.boardKind), state.searchKind);
    std::copy(std::begin(state.boardSide), std::end(state.boardSide), state.searchSideOf);
    state.plyListLength = state.gamePlyCount;
    state.searchSide = state.sideToMove;
    state.searchOther = state.otherSide;
}

void resetMoveLists(GameState& state)
{
    state.moveStart[0] = 0;
    state.searchPly = 0;
    state.plyListLength = 0;
}

void countPieces(GameState& state)
{
    for (auto& side : state.pieceCount) std::fill(std::begin(side), std::end(side), 0);
    for (int square = 0; square < BoardSquares; ++square) {
        const Side side = state.searchSideOf[square];
        const PieceKind kind = state.searchKind[square];
        if (side <= Light && kind < Empty) ++state.pieceCount[side][kind];
    }
}

}  // namespace torvex::frozen
