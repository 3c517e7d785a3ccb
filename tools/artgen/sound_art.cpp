#include "sound_art.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kRate = 22050;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A repeatable white noise source in [-1, 1].
class Noise {
public:
    float next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

// Adds a plucked tone: harmonics that die away faster the higher they are, with a 4 ms attack.
void addPluck(std::vector<float>& out, float start, float frequency, float length, float gain)
{
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.004f);
        float v = 0.0f;
        for (int k = 1; k <= 6; ++k) {
            const float fk = static_cast<float>(k);
            const float partial = frequency * fk * (1.0f + 0.0008f * fk * fk);
            const float decay = std::exp(-t * (2.2f + 1.6f * fk));
            v += std::sin(kTwoPi * partial * t) * decay / std::pow(fk, 1.3f);
        }
        out[static_cast<std::size_t>(first) + static_cast<std::size_t>(i)] += v * attack * gain;
    }
}

void fadeOut(std::vector<float>& out, float seconds)
{
    const int n = static_cast<int>(seconds * kRate);
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < n && i < size; ++i)
        out[static_cast<std::size_t>(size - 1 - i)] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace

Wave moveSound()
{
    constexpr float kLength = 0.1f;
    std::vector<float> out(static_cast<std::size_t>(kLength * kRate));
    // Inharmonic body modes of a hardwood block, each with its own damping, over a short click of noise.
    struct Mode {
        float frequency, decay, gain;
    };
    constexpr Mode kModes[] = {
        {640.0f, 32.0f, 0.45f}, {1180.0f, 55.0f, 1.0f}, {2530.0f, 95.0f, 0.5f}, {3960.0f, 160.0f, 0.28f}};
    Noise noise;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        for (const Mode& m : kModes)
            v += std::sin(kTwoPi * m.frequency * t) * std::exp(-t * m.decay) * m.gain;
        // The click: first-difference (high-passed) noise over the first 4 ms.
        const float n = noise.next();
        v += (n - previous) * 0.6f * std::exp(-t * 900.0f);
        previous = n;
        const float attack = std::min(1.0f, t / 0.0006f);
        out[i] = v * attack;
    }
    fadeOut(out, 0.01f);
    return normalised(out, kRate, 0.8f);
}

Wave winSound()
{
    constexpr float kLength = 1.1f;
    std::vector<float> out(static_cast<std::size_t>(kLength * kRate));
    // G A C D E, then a G-C-E chord with the top G.
    constexpr float kRun[] = {392.0f, 440.0f, 523.25f, 587.33f, 659.26f};
    float start = 0.0f;
    for (float f : kRun) {
        addPluck(out, start, f, 0.5f, 0.55f);
        start += 0.085f;
    }
    for (float f : {523.25f, 659.26f, 783.99f}) addPluck(out, start, f, kLength - start, 0.5f);
    addPluck(out, start + 0.02f, 1567.98f, kLength - start - 0.02f, 0.12f);
    fadeOut(out, 0.08f);
    return normalised(out, kRate, 0.7f);
}
