/*
 * Cuts a PGN text into games in one pass and looks up tags in a single game's text. splitPgnGames
 * records the offsets where games begin, driven by whether tags, moves or a result of the current
 * game were seen, and afterwards slices the text from each offset to the next. The slices are
 * views, so the text behind them must outlive them. pgnTagValue works on such a slice and reads
 * its leading tag lines alone.
 */
#include "records/pgn_collection.h"

#include <string>

#include "records/chinese_notation.h"

namespace torvex::interop {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool atLineStart(std::string_view text, std::size_t at)
{
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t')) --at;
    return at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r';
}

// Gives the offset after the newline, or the text's size, so the loops that jump by it always move
// on.
std::size_t endOfLine(std::string_view text, std::size_t at)
{
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

bool isResult(std::string_view word)
{
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*" ||
           chineseResult(std::string(word)) != nullptr;
}

}  // namespace

std::vector<std::string_view> splitPgnGames(std::string_view text)
{
    std::vector<std::size_t> starts;
    bool inGame = false;     // tags or moves of the current game were seen
    bool movesSeen = false;  // the current game's moves (or its result) began
    bool ended = false;      // the current game's result was seen
    int variationDepth = 0;
    const auto begin = [&](std::size_t at) {
        starts.push_back(at);
        inGame = true;
        movesSeen = false;
        ended = false;
        variationDepth = 0;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '[' && atLineStart(text, i)) {
            // A tag line after moves opens the next game, even when the last
            // game left a variation open.
            if (!inGame || movesSeen) begin(i);
            // The line is passed over whole, so a value such as "1-0" in a Result tag is not taken
            // for the end of the game.
            i = endOfLine(text, i);
        } else if (c == '{') {
            // An unclosed comment swallows the rest of the text.
            const std::size_t end = text.find('}', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == ';' || (c == '%' && atLineStart(text, i))) {
            i = endOfLine(text, i);
        } else if (c == '(' || c == ')') {
            // A stray closing bracket leaves the depth at 0 instead of taking it below.
            variationDepth += c == '(' ? 1 : (variationDepth > 0 ? -1 : 0);
            ++i;
        } else {
            std::size_t end = i;
            while (end < text.size() && !isSpace(text[end]) &&
                   std::string_view("{}()[];").find(text[end]) == std::string_view::npos)
                ++end;
            if (end == i) end = i + 1;  // a stray "]" or "}"
            const std::string_view word = text.substr(i, end - i);
            // Moves after a result begin a game without tags when they start with a move number.
            if (!inGame || (ended && isDigit(word[0]) && word.find('.') != std::string_view::npos)) begin(i);
            movesSeen = true;
            // A result inside a variation does not end the game itself.
            if (variationDepth == 0 && isResult(word)) ended = true;
            i = end;
        }
    }
    std::vector<std::string_view> games;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        // A comment after a result stays with the game before it, while text ahead of the first
        // start belongs to none.
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
        games.push_back(text.substr(starts[k], end - starts[k]));
    }
    return games;
}

std::string pgnTagValue(std::string_view game, std::string_view name)
{
    for (std::size_t at = 0; at < game.size(); at = endOfLine(game, at)) {
        std::size_t i = at;
        while (i < game.size() && (game[i] == ' ' || game[i] == '\t')) ++i;
        if (i >= game.size() || game[i] != '[') {
            if (i < game.size() && !isSpace(game[i]) && game[i] != '%' && game[i] != ';') break;  // the moves
            continue;
        }
        ++i;
        if (game.substr(i, name.size()) != name) continue;
        i += name.size();
        // The name has matched as a prefix so far; the blank after it keeps "White" from matching
        // "WhiteElo".
        if (i >= game.size() || !isSpace(game[i])) continue;
        while (i < game.size() && isSpace(game[i]) && game[i] != '\n') ++i;
        if (i >= game.size() || game[i] != '"') continue;
        std::string value;
        for (++i; i < game.size() && game[i] != '"' && game[i] != '\n'; ++i) {
            if (game[i] == '\\' && i + 1 < game.size()) ++i;
            value += game[i];
        }
        return value;
    }
    return "";
}

}  // namespace torvex::interop
