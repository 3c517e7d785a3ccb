#include "engine/repetition.h"

#include <algorithm>

#include "engine/attack.h"
#include "engine/search_board.h"

namespace torvex {

namespace {

inline constexpr int RepetitionWindow = 30;  // only the newest plies are looked at

bool hasAttackingMaterial(const GameState& state, std::int16_t side)
{
    const std::int8_t* count = state.pieceCount[side];
    return count[Pawn] + count[Horse] + count[Cannon] + count[Rook] != 0;
}

// Follows every piece moved in the newest plies back to where it started. True
// when a run of plies closes every chain, the run ending exactly where the
// longest cycle ends, with no capture on any ply of the run, its oldest included.
bool closesCycle(const GameState& state, int length)
{
    const PlyEntry* newest = state.plies + length - 1;  // ply i is newest[-i]
    const int window = std::min(length, RepetitionWindow);
    std::int16_t chainOf[RepetitionWindow] = {};
    std::int16_t chains = 0;
    int cycleLength = 0;
    for (int i = 0; i < window;) {
        const PlyEntry& ply = newest[-i];
        if (ply.captured != Empty) return false;
        if (chainOf[i] == 0) {
            chainOf[i] = ++chains;
            const std::uint8_t target = ply.to;
            std::uint8_t current = ply.from;
            bool closed = false;
            for (int j = i + 1; j < window; ++j) {
                if (newest[-j].to != current) continue;
                chainOf[j] = chains;
                current = newest[-j].from;
                if (current == target) {
                    cycleLength = std::max(cycleLength, j);
                    closed = true;
                    break;
                }
            }
            if (!closed) return false;
        }
        ++i;
        // The oldest ply of the run belongs to it: a capture there breaks the cycle too.
        if (i > 2 && i == cycleLength) return newest[-i].captured == Empty;
    }
    return false;
}

}  // namespace

bool isForbiddenRepetition(GameState& state, std::int16_t mover)
{
    const int length = state.plyListLength;
    if (length < 4 || length > PlyCapacity) return false;
    if (!hasAttackingMaterial(state, mover)) return false;
    if (!closesCycle(state, length)) return false;

    // The position comes back. Closing it is allowed only to carry an
    // attacked piece to a point where it is safe.
    const PlyEntry last = state.plies[length - 1];
    if (isAttacked(state, last.to, mover)) return true;
    unmakeSearchMove(state);
    const bool wasAttacked = isAttacked(state, last.from, mover);
    makeSearchMove(state, packMove(last.from, last.to));
    return !wasAttacked;
}

CycleCandidates::CycleCandidates(const GameState& state)
{
    // After the move the list holds made + 1 plies, the move itself newest.
    const int made = state.plyListLength;
    if (made + 1 < 4 || made >= PlyCapacity) return;
    if (!hasAttackingMaterial(state, state.searchSide)) return;
    // The walk always reaches the two plies before the move: a capture there ends it.
    if (state.plies[made - 1].captured != Empty || state.plies[made - 2].captured != Empty) return;
    possible_ = true;
    const int oldest = std::max(0, made + 1 - RepetitionWindow);
    for (int i = oldest; i < made; ++i) {
        const int to = state.plies[i].to;
        if (to < 64) {
            arrivalsLow_ |= std::uint64_t{1} << to;
        } else {
            arrivalsHigh_ |= std::uint64_t{1} << (to - 64);
        }
        const int from = state.plies[i].from;
        if (from < 64) {
            departuresLow_ |= std::uint64_t{1} << from;
        } else {
            departuresHigh_ |= std::uint64_t{1} << (from - 64);
        }
    }
}

bool moveCompletesRepetition(GameState& state, Square from, Square to)
{
    // Written where the move would go: the cycle walk reads it as the newest ply.
    const int made = state.plyListLength;
    state.plies[made] = PlyEntry{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), Empty};
    if (!closesCycle(state, made + 1)) return false;
    makeSearchMove(state, packMove(from, to));
    const bool forbidden = isForbiddenRepetition(state, state.searchOther);
    unmakeSearchMove(state);
    return forbidden;
}

}  // namespace torvex
