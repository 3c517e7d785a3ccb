#include "uciengine/uci_coordinates.h"

namespace torvex::uci {

namespace {

constexpr int Files = 9;
constexpr int Rows = 10;

void appendPoint(std::string& out, Square square, RankNumbering ranks)
{
    const int row = square / Files;
    const int file = square % Files;
    out += static_cast<char>('a' + file);
    out += std::to_string(Rows - 1 - row + (ranks == RankNumbering::FromOne ? 1 : 0));
}

// One point: a file letter and one or two digits; advances text past it.
bool readPoint(std::string_view& text, RankNumbering ranks, Square& square)
{
    if (text.empty() || text[0] < 'a' || text[0] > 'i') return false;
    const int file = text[0] - 'a';
    std::size_t length = 1;
    int number = 0;
    while (length < text.size() && length < 3 && text[length] >= '0' && text[length] <= '9') {
        number = number * 10 + (text[length] - '0');
        ++length;
    }
    if (length == 1) return false;
    if (length == 3 && text[1] == '0') return false;  // "a05"
    const int rank = number - (ranks == RankNumbering::FromOne ? 1 : 0);
    if (rank < 0 || rank >= Rows) return false;
    square = static_cast<Square>((Rows - 1 - rank) * Files + file);
    text.remove_prefix(length);
    return true;
}

}  // namespace

std::string engineMoveText(Square from, Square to, RankNumbering ranks)
{
    std::string text;
    appendPoint(text, from, ranks);
    appendPoint(text, to, ranks);
    return text;
}

bool parseEngineMove(std::string_view text, RankNumbering ranks, Square& from, Square& to)
{
    Square first = 0;
    Square second = 0;
    if (!readPoint(text, ranks, first) || !readPoint(text, ranks, second) || !text.empty()) return false;
    from = first;
    to = second;
    return true;
}

}  // namespace torvex::uci
