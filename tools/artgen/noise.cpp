/*
 * Computes repeatable noise without tables: a hash gives each lattice point a value, valueNoise
 * blends the four around a position, and fractalNoise adds layers of that.
 */
#include "noise.h"

#include <cmath>
#include <cstdint>

namespace {

float latticeValue(int x, int y, unsigned seed)
{
    // Unsigned arithmetic lets negative coordinates and overflow wrap predictably. The low 24 bits
    // fit a float exactly, so the result spans 0 to 1 inclusive.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

int wrap(int v, int period)
{
    if (period <= 0) return v;
    // The remainder keeps the sign of v: -1 with period 8 gives -1, then 7.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

float smooth(float t)
{
    // The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float valueNoise(float x, float y, unsigned seed, NoisePeriod period)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    // With period 8, x = 7.5 blends columns 7 and 0, closing the seam.
    const int xa = wrap(x0, period.x), xb = wrap(x0 + 1, period.x);
    const int ya = wrap(y0, period.y), yb = wrap(y0 + 1, period.y);
    const float top =
        latticeValue(xa, ya, seed) + (latticeValue(xb, ya, seed) - latticeValue(xa, ya, seed)) * tx;
    const float bottom =
        latticeValue(xa, yb, seed) + (latticeValue(xb, yb, seed) - latticeValue(xa, yb, seed)) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, unsigned seed, int octaves, NoisePeriod period)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, y, seed + 977u * static_cast<unsigned>(o), period) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        period.x *= 2;
        period.y *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; dividing restores the range. At least one octave is
    // needed.
    return sum / total;
}
