// Small text helpers the protocol readers share (and, through
// records/record_text.h, numbers and quoted texts as the record readers read them).
#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "records/engine_position.h"
#include "records/record_text.h"
#include "tools/cli/interop/timed_search.h"

namespace torvex::interop {

inline std::vector<std::string> splitWords(const std::string& line)
{
    std::istringstream words(line);
    std::vector<std::string> list;
    for (std::string word; words >> word;) list.push_back(word);
    return list;
}

// Joins words [begin, end) with single spaces.
inline std::string joinWords(const std::vector<std::string>& words, std::size_t begin, std::size_t end)
{
    std::string text;
    for (std::size_t i = begin; i < end && i < words.size(); ++i)
        text += (text.empty() ? "" : " ") + words[i];
    return text;
}

// A time or node count sent by a GUI: a decimal number of any length,
// optionally signed, saturated to -MaxLimitValue..MaxLimitValue; false if the
// text is not a number.
bool readLimit(const std::string& text, long long& value);

// a * b for limit values, saturated to 0..MaxLimitValue (negative inputs count as 0).
long long saturatedProduct(long long a, long long b);

// Whether a and b are the same text but for the case of ASCII letters.
bool equalIgnoringCase(const std::string& a, const std::string& b);

// Feeds the engine one line at a time (a GUI on Windows may end lines with
// "\r\n") until it answers false to "quit" or the input ends. Returns the
// exit status of the engine mode.
template <typename Engine>
int serveLines(std::istream& in, Engine& engine)
{
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!engine.handle(line)) return 0;
    }
    engine.endOfInput();
    return 0;
}

// The principal variation as ICCS moves separated by spaces.
std::string pvText(const std::vector<BoardMove>& pv);

}  // namespace torvex::interop
