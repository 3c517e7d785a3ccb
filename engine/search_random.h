// The search's own random numbers, which widen the aspiration windows, and
// where each search takes its seed from. The generator is the classic linear
// congruential one of the handheld's C runtime, so a seed fixes a search
// completely: chosen move, score and node count.
#pragma once

#include <cstdint>

namespace torvex {

class SearchRandom {
public:
    void seed(std::uint32_t value) { state = value; }

    // 0..32767, like the runtime's rand().
    int next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t state = 1;
};

// Gives the seed of the next search.
using SearchSeedSource = std::uint32_t (*)();

// Milliseconds of a monotonic clock, cut to 32 bits: the game's seed source.
std::uint32_t millisecondTicks();

// Replaces the seed source; nullptr restores millisecondTicks. Set it before
// starting searches: a search on another thread reads it when it begins.
void setSearchSeedSource(SearchSeedSource source);

// Every following search is seeded with `seed`.
void setFixedSearchSeed(std::uint32_t seed);

// The seed for a search that starts now.
std::uint32_t nextSearchSeed();

}  // namespace torvex
