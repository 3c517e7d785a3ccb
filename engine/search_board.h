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

// Makes a move whose pieces the caller has read: `moving`, of `movingSide`,
// from `from` to `to`, taking `captured` there (Empty: nothing). Only writes:
// the board's byte stores may alias any field, and reading a field after
// them would make the compiler read it again.
inline void placeSearchMove(GameState& state, int from, int to, PieceKind moving, Side movingSide,
                            PieceKind captured)
{
    assert(from < BoardSquares && to < BoardSquares);
    const int length = state.plyListLength;
    assert(length >= 0 && length < PlyCapacity);
    const std::int16_t mover = state.searchSide;
    const std::int16_t opponent = state.searchOther;
    const std::int16_t ply = state.searchPly;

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
}

// Makes a move given as from (low byte) and to (high byte); returns whether
// it captured a king. The move generator lists moves only while the ply list
// has room for them, so a listed move always fits.
inline bool makeSearchMove(GameState& state, std::int16_t move)
{
    const int from = move & 0xFF;
    const int to = (move >> 8) & 0xFF;
    assert(from < BoardSquares && to < BoardSquares);
    const PieceKind captured = state.searchKind[to];
    placeSearchMove(state, from, to, state.searchKind[from], state.searchSideOf[from], captured);
    return captured == King;
}

// Takes back the newest search move, made by placeSearchMove with the same
// pieces: what unmakeSearchMove does, without reading them back from the ply
// list and the board (every deeper move is taken back by then).
inline void takeBackSearchMove(GameState& state, int from, int to, PieceKind moving, Side movingSide,
                               PieceKind captured)
{
    const int length = state.plyListLength - 1;
    assert(length >= 0 && length < PlyCapacity);
    assert(state.plies[length].from == from && state.plies[length].to == to &&
           state.plies[length].captured == captured);
    assert(state.searchKind[to] == moving && state.searchSideOf[to] == movingSide);
    const std::int16_t ply = state.searchPly;
    // The side that made the move, and the side whose piece it may have taken.
    const std::int16_t mover = state.searchOther;
    const std::int16_t opponent = state.searchSide;

    state.plyListLength = static_cast<std::int16_t>(length);
    state.searchPly = static_cast<std::int16_t>(ply - 1);
    state.searchSide = mover;
    state.searchOther = opponent;
    state.searchKind[from] = moving;
    state.searchSideOf[from] = movingSide;
    state.searchKind[to] = captured;
    if (captured == Empty) {
        state.searchSideOf[to] = NoSide;
    } else {
        state.searchSideOf[to] = static_cast<Side>(opponent);
        ++state.pieceCount[opponent][captured];
    }
}

// Takes back the newest search move.
inline void unmakeSearchMove(GameState& state)
{
    const PlyEntry entry = state.plies[state.plyListLength - 1];
    takeBackSearchMove(state, entry.from, entry.to, state.searchKind[entry.to], state.searchSideOf[entry.to],
                       entry.captured);
}

}  // namespace torvex
