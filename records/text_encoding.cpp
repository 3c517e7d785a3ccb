#include "records/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <utility>

namespace torvex::interop {

namespace {

constexpr const char* Replacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character at text[i], or 0.
std::size_t utf8Length(const std::string& text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    unsigned least = 0;  // the smallest code point of that length: no overlong forms
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    unsigned code = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// GB18030 holds every GBK character with the same bytes; its four-byte
// sequences never occur in GBK, so a GBK text decodes the same either way.
// Strict: false at the first byte that does not fit; else each such byte
// becomes U+FFFD. False also when the system has no such converter.
bool decodeGb18030(const std::string& bytes, std::string& utf8, bool strict, bool& damaged)
{
    const iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    damaged = false;
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; it only reads
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1)) continue;
        const int error = errno;
        const std::size_t used = out.size() - outLeft;
        if (error == E2BIG || outLeft < 4) {
            out.resize(out.size() * 2);
            to = out.data() + used;
            outLeft = out.size() - used;
        }
        if (error == E2BIG) continue;
        if (strict || (error != EILSEQ && error != EINVAL)) {
            ok = false;
            break;
        }
        // A byte that fits no character: mark it and go on after it.
        damaged = true;
        for (const char* c = Replacement; *c != '\0'; ++c, --outLeft) *to++ = *c;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    if (!ok) return false;
    out.resize(out.size() - outLeft);
    utf8 = std::move(out);
    return true;
}

// U+3000 as " ", U+FF0E as "." and U+FF10..U+FF19 as "0".."9".
void plainSpacesAndDigits(std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && text.compare(i, 3, "\xE3\x80\x80") == 0) {
            plain += ' ';
            i += 2;
        } else if (i + 2 < text.size() && text.compare(i, 2, "\xEF\xBC") == 0 &&
                   (text[i + 2] == '\x8E' || (static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
                                              static_cast<unsigned char>(text[i + 2]) <= 0x99))) {
            plain += text[i + 2] == '\x8E'
                         ? '.'
                         : static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90));
            i += 2;
        } else {
            plain += text[i];
        }
    }
    text = std::move(plain);
}

}  // namespace

bool isUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

namespace {

TextEncoding decodeText(std::string& text)
{
    const bool marked = text.starts_with("\xEF\xBB\xBF");
    if (marked) text.erase(0, 3);
    if (isUtf8(text)) return TextEncoding::Utf8;
    std::string decoded;
    bool damaged = false;
    if (!marked && decodeGb18030(text, decoded, true, damaged)) {
        text = std::move(decoded);
        return TextEncoding::Gbk;
    }
    // Damaged: count the characters each reading would keep.
    std::size_t wellFormed = 0;
    std::size_t stray = 0;
    std::string repaired;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0) {
            ++stray;
            repaired += Replacement;
            ++i;
            continue;
        }
        wellFormed += length > 1 ? 1 : 0;
        repaired.append(text, i, length);
        i += length;
    }
    if (marked || wellFormed > stray || !decodeGb18030(text, decoded, false, damaged)) {
        text = std::move(repaired);
        return TextEncoding::DamagedUtf8;
    }
    text = std::move(decoded);
    return TextEncoding::DamagedGbk;
}

}  // namespace

TextEncoding decodeToUtf8(std::string& text)
{
    const TextEncoding encoding = decodeText(text);
    plainSpacesAndDigits(text);
    return encoding;
}

}  // namespace torvex::interop
