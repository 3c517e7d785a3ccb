#include "engine/search_random.h"

#include <atomic>
#include <chrono>

namespace torvex {

namespace {

std::atomic<SearchSeedSource> seedSource{&millisecondTicks};
std::atomic<std::uint32_t> fixedSeed{0};

std::uint32_t readFixedSeed()
{
    return fixedSeed.load(std::memory_order_relaxed);
}

}  // namespace

std::uint32_t millisecondTicks()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void setSearchSeedSource(SearchSeedSource source)
{
    seedSource.store(source != nullptr ? source : &millisecondTicks, std::memory_order_release);
}

void setFixedSearchSeed(std::uint32_t seed)
{
    fixedSeed.store(seed, std::memory_order_relaxed);
    seedSource.store(&readFixedSeed, std::memory_order_release);
}

std::uint32_t nextSearchSeed()
{
    return seedSource.load(std::memory_order_acquire)();
}

}  // namespace torvex
