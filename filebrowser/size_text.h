// The short size text of a file in the file list: bytes up to 1024, then
// whole kilobytes ("K") up to 1,048,576 bytes, then whole megabytes ("M").
#pragma once

#include <cstdint>
#include <string>

namespace torvex {

std::u16string sizeText(std::uint64_t bytes);

}  // namespace torvex
