// Sets of board points as two machine words, and the points each side holds,
// which the search keeps move by move so that the generator need not scan
// the board for them.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex {

// A set of points: 0..63 in `low`, 64..89 in `high`.
struct SquareSet {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr void add(int square)
    {
        if (square < 64) {
            low |= std::uint64_t{1} << square;
        } else {
            high |= std::uint64_t{1} << (square - 64);
        }
    }
    // Adds a point not in the set or removes one that is.
    constexpr void flip(int square)
    {
        if (square < 64) {
            low ^= std::uint64_t{1} << square;
        } else {
            high ^= std::uint64_t{1} << (square - 64);
        }
    }
    constexpr bool has(int square) const
    {
        return ((square < 64 ? low >> square : high >> (square - 64)) & 1) != 0;
    }
    constexpr bool meets(const SquareSet& other) const
    {
        return ((low & other.low) | (high & other.high)) != 0;
    }
    constexpr bool operator==(const SquareSet&) const = default;
};

// The points held by Dark and by Light on the search board.
struct HeldSquares {
    SquareSet side[2];

    constexpr bool operator==(const HeldSquares&) const = default;
};

// Scans the search board for them.
HeldSquares heldSquares(const GameState& state);

}  // namespace torvex
