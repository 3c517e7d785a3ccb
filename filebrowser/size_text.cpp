#include "size_text.h"

namespace torvex {

namespace {

constexpr std::uint64_t Kilobyte = 1024;
constexpr std::uint64_t Megabyte = 1024 * 1024;

}  // namespace

std::u16string sizeText(std::uint64_t bytes)
{
    // The whole size counts, so a file beyond 4 GB does not show as a small one.
    std::u16string suffix;
    std::uint64_t number = bytes;
    if (bytes > Megabyte) {
        number = bytes / Megabyte;
        suffix = u"M";
    } else if (bytes > Kilobyte) {
        number = bytes / Kilobyte;
        suffix = u"K";
    }
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end()) + suffix;
}

}  // namespace torvex
