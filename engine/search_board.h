// The search board: the working copy of the game board on which legality
// tests and the search make and take back their moves.
#pragma once

#include <cassert>
#include <cstdint>

#include "engine/game_state.h"

namespace torvex {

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
// has room for them, so a listed move always fits. Everything is read before
// anything is written: the board's byte stores may alias any field, and
// would make the compiler read the fields again after each of them.
inline bool makeSearchMove(GameState& state, std::int16_t move)
{
    const int from = move & 0xFF;
    const int to = (move >> 8) & 0xFF;
    assert(from < BoardSquares && to < BoardSquares);
    const int length = state.plyListLength;
    assert(length >= 0 && length < PlyCapacity);
    const std::int16_t mover = state.searchSide;
    const std::int16_t opponent = state.searchOther;
    const std::int16_t ply = state.searchPly;
    const PieceKind moving = state.searchKind[from];
    const Side movingSide = state.searchSideOf[from];
    const PieceKind captured = state.searchKind[to];

    state.plies[length] = PlyEntry{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), captured};
    state.plyListLength = static_cast<std::int16_t>(length + 1);
    state.searchPly = static_cast<std::int16_t>(ply + 1);
    state.searchSide = opponent;
    state.searchOther = mover;
    state.searchKind[to] = moving;
    state.searchSideOf[to] = movingSide;
    state.searchKind[from] = Empty;
    state.searchSideOf[from] = NoSide;
    if (captured != Empty) --state.pieceCount[opponent][captured];
    return captured == King;
}

// Takes back the newest search move, reading everything first as
// makeSearchMove does.
inline void unmakeSearchMove(GameState& state)
{
    const int length = state.plyListLength - 1;
    assert(length >= 0 && length < PlyCapacity);
    const std::int16_t ply = state.searchPly;
    // The side that made the move, and the side whose piece it may have taken.
    const std::int16_t mover = state.searchOther;
    const std::int16_t opponent = state.searchSide;
    const PlyEntry entry = state.plies[length];
    const PieceKind moving = state.searchKind[entry.to];
    const Side movingSide = state.searchSideOf[entry.to];

    state.plyListLength = static_cast<std::int16_t>(length);
    state.searchPly = static_cast<std::int16_t>(ply - 1);
    state.searchSide = mover;
    state.searchOther = opponent;
    state.searchKind[entry.from] = moving;
    state.searchSideOf[entry.from] = movingSide;
    state.searchKind[entry.to] = entry.captured;
    if (entry.captured == Empty) {
        state.searchSideOf[entry.to] = NoSide;
    } else {
        state.searchSideOf[entry.to] = static_cast<Side>(opponent);
        ++state.pieceCount[opponent][entry.captured];
    }
}

}  // namespace torvex
