// Attack and check detection on the search board.
#pragma once

#include <cstdint>

#include "engine/board_tables.h"
#include "engine/game_state.h"

namespace torvex {

// The straight directions in cells, left, right, up, down.
inline constexpr std::int16_t straightSteps[4] = {-1, +1, -13, +13};
// Per attacked side, the direction (walking out from the attacked point) in
// which a neighbouring pawn or king does not strike: above a Dark piece and
// below a Light one, where an enemy pawn would have to step back.
inline constexpr int blindDirection[2] = {2, 3};

// 1 if the side opposite to `side` attacks q, judging q as if it held a piece
// of `side`.
inline int isAttacked(GameState& state, Square q, std::int16_t side)
{
    if (side < Dark || side > Light || q < 0 || q >= BoardSquares) return 0;
    const Side attacker = static_cast<Side>(1 - side);
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    const int home = cellOfSquare[q];
    const bool kingOnQ = kind[q] == King;
    for (int direction = 0; direction < 4; ++direction) {
        const int step = straightSteps[direction];
        int cell = home;
        bool screened = false;
        for (int distance = 1; distance <= 9; ++distance) {
            cell += step;
            const int t = squareOfCell[cell];
            if (t < 0) break;
            const Side owner = sideOf[t];
            if (owner == NoSide) continue;
            if (screened) {
                if (owner == attacker && kind[t] == Cannon) return 1;
                break;
            }
            screened = true;
            if (owner != attacker) continue;
            const PieceKind piece = kind[t];
            if (piece == Rook) return 1;
            if (piece == King && kingOnQ) return 1;
            if ((piece == Pawn || piece == King) && distance == 1 && direction != blindDirection[side])
                return 1;
        }
    }
    for (int i = 0; i < 8; ++i) {
        const int t = squareOfCell[home + pieceSteps[Horse][i]];
        if (t >= 0 && kind[t] == Horse && sideOf[t] == attacker && sideOf[q + attackLeg[i]] == NoSide)
            return 1;
    }
    return 0;
}

// 1 if the king of `side` is attacked; a side without a king is not in check.
inline int isInCheck(GameState& state, std::int16_t side)
{
    if (side < Dark || side > Light) return 0;
    for (const Square square : palaceSquares[side]) {
        if (state.searchKind[square] == King) return isAttacked(state, square, side);
    }
    return 0;
}

}  // namespace torvex
