// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
// The search board: the working copy of the game board on which legality
// tests and the search make and take back their moves.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/game_state.h"

namespace torvex::frozen {

// Copies the game board and sides to move onto the search board; the search's
// ply list continues after the game's own plies.
void copyToSearchBoard(GameState& state);

// Starts the move lists and the ply list of a new search at ply 0.
void resetMoveLists(GameState& state);

// Sets pieceCount from the search board.
void countPieces(GameState& state);

// A move as makeSearchMove takes it: from in the low byte, to in the high byte.
constexpr std::int16_t packMove(int from, int to)
{
    return static_cast<std::int16_t>(from | (to << 8));
}

// Makes a move given as from (low byte) and to (high byte); returns whether
// it captured a king. The move generator lists moves only while the ply list
// has room for them, so a listed move always fits.
inline bool makeSearchMove(GameState& state, std::int16_t move)
{
    const int from = move & 0xFF;
    const int to = (move >> 8) & 0xFF;
    assert(from < BoardSquares && to < BoardSquares);
    assert(state.plyListLength >= 0 && state.plyListLength < PlyCapacity);
    const PieceKind captured = state.searchKind[to];
    if (captured != Empty) --state.pieceCount[state.searchOther][captured];
    state.plies[state.plyListLength] =
        PlyEntry{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), captured};
    state.searchKind[to] = state.searchKind[from];
    state.searchSideOf[to] = state.searchSideOf[from];
    state.searchKind[from] = Empty;
    state.searchSideOf[from] = NoSide;
    ++state.plyListLength;
    ++state.searchPly;
    const std::int16_t mover = state.searchSide;
    state.searchSide = state.searchOther;
    state.searchOther = mover;
    return captured == King;
}

// Takes back the newest search move.
inline void unmakeSearchMove(GameState& state)
{
    --state.plyListLength;
    --state.searchPly;
    assert(state.plyListLength >= 0 && state.plyListLength < PlyCapacity);
    const std::int16_t mover = state.searchOther;
    state.searchOther = state.searchSide;
    state.searchSide = mover;
    const PlyEntry entry = state.plies[state.plyListLength];
    state.searchKind[entry.from] = state.searchKind[entry.to];
    state.searchSideOf[entry.from] = state.searchSideOf[entry.to];
    state.searchKind[entry.to] = entry.captured;
    if (entry.captured == Empty) {
        state.searchSideOf[entry.to] = NoSide;
    } else {
        state.searchSideOf[entry.to] = static_cast<Side>(state.searchOther);
        ++state.pieceCount[state.searchOther][entry.captured];
    }
}

}  // namespace torvex::frozen
