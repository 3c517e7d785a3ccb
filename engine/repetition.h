// The repetition rule: a side with attacking material may not close a cycle
// of moves that brings the position back, unless it saves an attacked piece.
#pragma once

#include <cstdint>

#include "engine/game_state.h"
#include "engine/square_set.h"

namespace torvex {

// True if the newest ply of the ply list, made by `mover`, completes a
// forbidden repetition.
bool isForbiddenRepetition(GameState& state, std::int16_t mover);

// What the moves of searchSide in one position share before the rule is
// asked about each of them: whether any move can close a cycle at all, the
// points earlier plies of the window arrived on (a cycle can only start with
// a piece leaving such a point) and the points they left (it can only end
// with a piece arriving on one). Never touches the board.
class CycleCandidates {
public:
    CycleCandidates() = default;  // the rule is off: nothing can close
    explicit CycleCandidates(const GameState& state);

    // False when the move (not made yet) certainly completes no forbidden
    // repetition; true when the rule must look at the position after it.
    bool mayClose(const GameState& state, Square from, Square to) const
    {
        if (!mayCloseFrom(from) || state.searchKind[to] != Empty) return false;  // a capture never repeats
        return ((to < 64 ? departuresLow_ >> to : departuresHigh_ >> (to - 64)) & 1) != 0;
    }
    // False when no move from `from` can close a cycle, wherever it goes.
    bool mayCloseFrom(int from) const
    {
        return possible_ && ((from < 64 ? arrivalsLow_ >> from : arrivalsHigh_ >> (from - 64)) & 1) != 0;
    }
    // The points mayCloseFrom is true on.
    SquareSet startPoints() const { return possible_ ? SquareSet{arrivalsLow_, arrivalsHigh_} : SquareSet{}; }

private:
    bool possible_ = false;
    std::uint64_t arrivalsLow_ = 0;   // squares 0..63
    std::uint64_t arrivalsHigh_ = 0;  // squares 64..89
    std::uint64_t departuresLow_ = 0;
    std::uint64_t departuresHigh_ = 0;
};

// The rule for a move of searchSide that CycleCandidates let through: true if
// making it completes a forbidden repetition. Leaves the board as it was.
bool moveCompletesRepetition(GameState& state, Square from, Square to);

}  // namespace torvex
