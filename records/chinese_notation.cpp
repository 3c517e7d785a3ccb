#include "records/chinese_notation.h"

#include <string_view>
#include <vector>

namespace torvex::interop {

namespace {

struct Sign {
    std::string_view text;
    int value;
};

constexpr Sign PieceSigns[] = {
    {"车", Rook},    {"車", Rook},   {"俥", Rook},     {"伡", Rook},     {"马", Horse},
    {"馬", Horse},   {"傌", Horse},  {"相", Elephant}, {"象", Elephant}, {"仕", Advisor},
    {"士", Advisor}, {"帅", King},   {"帥", King},     {"将", King},     {"將", King},
    {"炮", Cannon},  {"砲", Cannon}, {"包", Cannon},   {"兵", Pawn},     {"卒", Pawn},
};

constexpr Sign Numerals[] = {
    {"一", 1}, {"二", 2}, {"三", 3}, {"四", 4}, {"五", 5}, {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9},
    {"1", 1},  {"2", 2},  {"3", 3},  {"4", 4},  {"5", 5},  {"6", 6},  {"7", 7},  {"8", 8},  {"9", 9},
};

enum : int { Forward, Back, Across };
constexpr Sign Directions[] = {{"进", Forward}, {"進", Forward}, {"退", Back}, {"平", Across}};

enum : int { Front, Rear, Middle };
constexpr Sign Places[] = {{"前", Front}, {"后", Rear}, {"後", Rear}, {"中", Middle}};

// The text split into characters: each UTF-8 sequence one entry.
std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> list;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        list.push_back(text.substr(i, length));
        i += length;
    }
    return list;
}

template <std::size_t N>
bool lookUp(const Sign (&signs)[N], std::string_view character, int& value)
{
    for (const Sign& sign : signs) {
        if (sign.text == character) {
            value = sign.value;
            return true;
        }
    }
    return false;
}

// 前, 后 or 中, or a numeral 一 to 五 counting from the front.
bool readPlace(std::string_view character, FileMove& move)
{
    int value = 0;
    if (lookUp(Places, character, value)) {
        move.place = value == Front ? FilePlace::Front : value == Rear ? FilePlace::Rear : FilePlace::Middle;
        return true;
    }
    if (lookUp(Numerals, character, value) && value <= 5) {
        move.place = FilePlace::Ordinal;
        move.ordinal = value;
        return true;
    }
    return false;
}

}  // namespace

bool readChineseMove(const std::string& text, FileMove& written)
{
    const std::string narrow = narrowFullWidth(text);
    std::vector<std::string_view> chars = characters(narrow);
    while (!chars.empty() && (chars.back() == "!" || chars.back() == "?")) chars.pop_back();
    if (chars.size() < 4 || chars.size() > 5) return false;
    FileMove move;
    int value = 0;
    // The last two are always the direction and the number.
    if (!lookUp(Directions, chars[chars.size() - 2], value)) return false;
    move.direction = value == Forward ? FileDirection::Forward
                     : value == Back  ? FileDirection::Back
                                      : FileDirection::Across;
    if (!lookUp(Numerals, chars.back(), move.number)) return false;

    int kind = Pawn;
    if (chars.size() == 5) {
        // Place, piece, file: "前兵七进一".
        if (!readPlace(chars[0], move) || !lookUp(PieceSigns, chars[1], kind) ||
            !lookUp(Numerals, chars[2], move.file))
            return false;
    } else if (lookUp(PieceSigns, chars[0], kind)) {
        // Piece, then its file ("炮二平五") or its place ("車前平三").
        if (!lookUp(Numerals, chars[1], move.file)) {
            if (!lookUp(Places, chars[1], value)) return false;
            move.place = value == Front  ? FilePlace::Front
                         : value == Rear ? FilePlace::Rear
                                         : FilePlace::Middle;
        }
    } else if (readPlace(chars[0], move)) {
        // Place, then the piece ("前卒进１") or, for pawns, the file ("前七进一").
        if (!lookUp(PieceSigns, chars[1], kind)) {
            kind = Pawn;
            if (!lookUp(Numerals, chars[1], move.file)) return false;
        }
    } else {
        return false;
    }
    move.kind = static_cast<PieceKind>(kind);
    written = move;
    return true;
}

const char* chineseResult(const std::string& word)
{
    struct Result {
        std::string_view word;
        const char* pgn;
    };
    static constexpr Result Results[] = {
        {"红胜", "1-0"}, {"紅勝", "1-0"},   {"红方胜", "1-0"}, {"紅方勝", "1-0"},   {"黑胜", "0-1"},
        {"黑勝", "0-1"}, {"黑方胜", "0-1"}, {"黑方勝", "0-1"}, {"和棋", "1/2-1/2"}, {"和局", "1/2-1/2"},
    };
    for (const Result& result : Results)
        if (result.word == word) return result.pgn;
    return nullptr;
}

}  // namespace torvex::interop
