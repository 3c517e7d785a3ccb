/*
 * Checks a move comment from left to right with one shared index, which each reader moves past
 * what it accepted: optional sign, score, slash, depth, blanks, seconds. The first part that does
 * not fit ends the check, and seconds is written once the whole comment has matched.
 */
#include "records/move_comment.h"

#include <algorithm>

namespace torvex::interop {

namespace {

constexpr long long MaxSeconds = 366LL * 24 * 3600;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Skips digits from at; whether there was one.
bool skipDigits(std::string_view text, std::size_t& at)
{
    const std::size_t begin = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at > begin;
}

// A number with an optional fraction after "." or ",", as whole units,
// rounded half up and capped; whether there was one.
bool readDecimal(std::string_view text, std::size_t& at, long long& whole)
{
    const std::size_t begin = at;
    if (!skipDigits(text, at)) return false;
    whole = 0;
    // Capping after each digit keeps a number of any length from overflowing.
    for (std::size_t i = begin; i < at; ++i) whole = std::min(whole * 10 + (text[i] - '0'), MaxSeconds);
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        const std::size_t fraction = at;
        if (!skipDigits(text, at)) return false;
        // The first fraction digit settles the rounding: 1.49 gives 1 and 1.5 gives 2.
        if (text[fraction] >= '5') whole = std::min(whole + 1, MaxSeconds);
    }
    return true;
}

}  // namespace

bool engineCommentSeconds(std::string_view comment, long long& seconds)
{
    std::size_t at = 0;
    while (at < comment.size() && isSpace(comment[at])) ++at;
    if (at < comment.size() && (comment[at] == '+' || comment[at] == '-')) ++at;
    long long unused = 0;
    if (!readDecimal(comment, at, unused)) return false;  // the score
    if (at >= comment.size() || comment[at] != '/') return false;
    ++at;
    if (!skipDigits(comment, at)) return false;  // the depth
    const std::size_t gap = at;
    while (at < comment.size() && isSpace(comment[at])) ++at;
    // Without a blank the seconds could not be told from the depth's digits.
    if (at == gap) return false;
    long long value = 0;
    if (!readDecimal(comment, at, value)) return false;
    while (at < comment.size() && isSpace(comment[at])) ++at;
    // Blanks may follow the seconds; other text there means a different kind of comment.
    if (at != comment.size()) return false;
    seconds = value;
    return true;
}

}  // namespace torvex::interop
