#include "wave_file.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

void putU32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void putU16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}

}  // namespace

bool writeWave(const QString& path, const Wave& wave)
{
    const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(wave.sampleRate);
    QByteArray out;
    out.append("RIFF");
    putU32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, rate);
    putU32(out, rate * 2);
    putU16(out, 2);
    putU16(out, 16);
    out.append("data");
    putU32(out, dataBytes);
    for (std::int16_t s : wave.samples) putU16(out, static_cast<std::uint16_t>(s));
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

Wave normalised(const std::vector<float>& samples, int sampleRate, float peak)
{
    float loudest = 1e-6f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    Wave wave{sampleRate, {}};
    wave.samples.reserve(samples.size());
    for (float s : samples)
        wave.samples.push_back(static_cast<std::int16_t>(std::lround(s / loudest * peak * 32767.0f)));
    return wave;
}
