#include "filebrowser/game_file_name.h"

#include <QByteArray>
#include <QString>

namespace torvex {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 for a byte that
// starts none: no over-long forms, no surrogates, nothing beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(byte(at + i))) return 0;
    return length;
}

void appendLowered(std::string& out, std::string_view run)
{
    if (run.empty()) return;
    const QByteArray lowered =
        QString::fromUtf8(run.data(), static_cast<qsizetype>(run.size())).toLower().toUtf8();
    out.append(lowered.constData(), static_cast<std::size_t>(lowered.size()));
}

// Lowers each run of well-formed UTF-8 and keeps every other byte.
std::string lowerCaseUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = sequenceLength(text, at);
        if (length != 0) {
            at += length;
            continue;
        }
        appendLowered(out, text.substr(runStart, at - runStart));
        out += text[at];
        runStart = ++at;
    }
    appendLowered(out, text.substr(runStart));
    return out;
}

}  // namespace

std::string gameSavePath(std::string_view chosenPath)
{
    std::string path = lowerCaseUtf8(chosenPath);
    if (!path.ends_with(GameFileExtension)) path += GameFileExtension;
    if (!path.starts_with('\\') && !path.starts_with('/')) path.insert(path.begin(), '\\');
    return path;
}

bool isPgnFilePath(std::string_view path)
{
    if (path.size() < PgnFileExtension.size()) return false;
    const std::string_view end = path.substr(path.size() - PgnFileExtension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] - 'A' + 'a') : end[i];
        if (c != PgnFileExtension[i]) return false;
    }
    return true;
}

}  // namespace torvex
