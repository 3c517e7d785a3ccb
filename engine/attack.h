// Attack and check detection on the search board.
#pragma once

#include <cstdint>

#include "engine/board_tables.h"
#include "engine/game_state.h"

namespace torvex {

// Per attacked side, the direction (walking out from the attacked point) in
// which a neighbouring pawn or king does not strike: above a Dark piece and
// below a Light one, where an enemy pawn would have to step back.
inline constexpr int blindDirection[2] = {2, 3};

// Whether a horse of `attacker` strikes q over a free leg.
inline bool horseStrikes(const GameState& state, int q, Side attacker)
{
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    const int horses = horseAttackers.count[q];
    for (int i = 0; i < horses; ++i) {
        const int t = horseAttackers.horse[q][i];
        if (kind[t] == Horse && sideOf[t] == attacker && sideOf[horseAttackers.leg[q][i]] == NoSide)
            return true;
    }
    return false;
}

// Whether the side opposite to `side` attacks q, judging q as if it held a
// piece of `side`.
inline bool isAttacked(const GameState& state, Square q, std::int16_t side)
{
    if (side < Dark || side > Light || q < 0 || q >= BoardSquares) return false;
    const Side attacker = static_cast<Side>(1 - side);
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    const bool kingOnQ = kind[q] == King;
    for (int direction = 0; direction < 4; ++direction) {
        const std::uint8_t* ray = straightRays.square[q][direction];
        const int length = straightRays.length[q][direction];
        // The first piece on the line strikes or screens.
        int k = 0;
        while (k < length && sideOf[ray[k]] == NoSide) ++k;
        if (k == length) continue;
        if (sideOf[ray[k]] == attacker) {
            const PieceKind piece = kind[ray[k]];
            if (piece == Rook) return true;
            if (piece == King && kingOnQ) return true;
            if ((piece == Pawn || piece == King) && k == 0 && direction != blindDirection[side]) return true;
        }
        // Beyond the screen only a cannon strikes.
        ++k;
        while (k < length && sideOf[ray[k]] == NoSide) ++k;
        if (k < length && sideOf[ray[k]] == attacker && kind[ray[k]] == Cannon) return true;
    }
    return horseStrikes(state, q, attacker);
}

// Whether the king of `side` is attacked; a side without a king is not in check.
inline bool isInCheck(const GameState& state, std::int16_t side)
{
    if (side < Dark || side > Light) return false;
    for (const Square square : palaceSquares[side]) {
        if (state.searchKind[square] == King) return isAttacked(state, square, side);
    }
    return false;
}

}  // namespace torvex
