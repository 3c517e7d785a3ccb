// Small text helpers of the record readers, which the engine modes share:
// numbers read whole, and texts quoted back without their control bytes.
#pragma once

#include <string>

namespace torvex::interop {

// The whole of text as a decimal number (from low to high), or false.
bool readNumber(const std::string& text, long long& value);
bool readNumber(const std::string& text, long long low, long long high, long long& value);

// The text with each control byte (and DEL) written as "\xNN", so that an
// echo of what arrived never puts a NUL, a carriage return or a line end in
// front of a GUI or into a message. Other bytes, UTF-8 included, stay as
// they are.
std::string printable(const std::string& text);

}  // namespace torvex::interop
