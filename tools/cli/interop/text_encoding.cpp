#include "tools/cli/interop/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <utility>

namespace torvex::interop {

namespace {

// GB18030 holds every GBK character with the same bytes; its four-byte
// sequences never occur in GBK, so a GBK text decodes the same either way.
bool decodeGb18030(const std::string& bytes, std::string& utf8)
{
    const iconv_t converter = iconv_open("UTF-8", "GB18030");
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    utf8.assign(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; it reads only
    std::size_t inLeft = bytes.size();
    char* out = utf8.data();
    std::size_t outLeft = utf8.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) {
            const std::size_t used = utf8.size() - outLeft;
            utf8.resize(utf8.size() * 2);
            out = utf8.data() + used;
            outLeft = utf8.size() - used;
            continue;
        }
        ok = false;  // EILSEQ or EINVAL: not GB18030
        break;
    }
    iconv_close(converter);
    if (ok) utf8.resize(utf8.size() - outLeft);
    return ok;
}

}  // namespace

bool isUtf8(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned least = 0;  // the smallest code point of that length: no overlong forms
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        unsigned code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

TextEncoding decodeToUtf8(std::string& text)
{
    if (isUtf8(text)) {
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        return TextEncoding::Utf8;
    }
    std::string decoded;
    if (!decodeGb18030(text, decoded)) return TextEncoding::Unknown;
    text = std::move(decoded);
    return TextEncoding::Gbk;
}

}  // namespace torvex::interop
