// Small text helpers the protocol readers share.
#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/cli/interop/engine_position.h"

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

// The whole of text as a decimal number (from low to high), or false.
bool readNumber(const std::string& text, long long& value);
bool readNumber(const std::string& text, long long low, long long high, long long& value);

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
