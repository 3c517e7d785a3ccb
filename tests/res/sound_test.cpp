#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <optional>

#include "res/resources.h"

namespace {

struct WaveFormat {
    int format, channels, sampleRate, bitsPerSample;
    double seconds;
};

std::uint32_t le32(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

int le16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

// Walks the RIFF chunks; nullopt unless the file is a complete WAVE with a format and a data chunk.
std::optional<WaveFormat> readWave(const QByteArray& b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return std::nullopt;
    if (le32(b, 4) + 8 != static_cast<std::uint32_t>(b.size())) return std::nullopt;
    std::optional<WaveFormat> wave;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = le32(b, at + 4);
        if (at + 8 + size > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wave = WaveFormat{le16(b, at + 8), le16(b, at + 10), static_cast<int>(le32(b, at + 12)),
                              le16(b, at + 22), 0};
        } else if (id == "data") {
            if (!wave || wave->channels == 0 || wave->bitsPerSample == 0) return std::nullopt;
            wave->seconds =
                static_cast<double>(size) / (wave->sampleRate * wave->channels * wave->bitsPerSample / 8);
            return wave;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Sounds, MoveSoundIsAShortPcmWaveResource)
{
    torvexInitResources();
    const auto wave = readWave(readAll(QStringLiteral(":/wave/158")));
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, 1);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->sampleRate, 22050);
    EXPECT_EQ(wave->bitsPerSample, 16);
    EXPECT_GE(wave->seconds, 0.06);
    EXPECT_LE(wave->seconds, 0.15);
}

TEST(Sounds, WinSoundLiesBesideTheProgram)
{
    char name[] = "torvex_res_tests";
    char* argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication app(argc, argv);
    const auto wave = readWave(readAll(QDir(QCoreApplication::applicationDirPath()).filePath("Win.wav")));
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, 1);
    EXPECT_GE(wave->seconds, 0.5);
    EXPECT_LE(wave->seconds, 2.0);
}

}  // namespace
