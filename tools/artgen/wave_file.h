#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A mono 16-bit sound.
struct Wave {
    int sampleRate;
    std::vector<std::int16_t> samples;
};

// Writes a canonical RIFF WAVE file (PCM, mono, 16 bits). Returns false when the file cannot be written.
bool writeWave(const QString& path, const Wave& wave);

// Converts samples in [-1, 1] to 16 bits, scaled so the loudest reaches `peak` of full scale.
Wave normalised(const std::vector<float>& samples, int sampleRate, float peak);
