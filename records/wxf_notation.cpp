#include "records/wxf_notation.h"

#include <cctype>

#include "records/san_notation.h"

namespace torvex::interop {

namespace {

// WXF writes piece letters in either case.
bool wxfPieceOfLetter(char letter, PieceKind& kind)
{
    return pieceOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), kind);
}

bool isFileDigit(char c)
{
    return c >= '1' && c <= '9';
}

bool isSign(char c)
{
    return c == '+' || c == '-';
}

bool readDirection(char c, FileDirection& direction)
{
    if (c == '+') {
        direction = FileDirection::Forward;
    } else if (c == '-') {
        direction = FileDirection::Back;
    } else if (c == '.' || c == '=') {
        direction = FileDirection::Across;
    } else {
        return false;
    }
    return true;
}

FilePlace wxfPlace(char sign)
{
    return sign == '+' ? FilePlace::WxfFront : FilePlace::WxfRear;
}

}  // namespace

bool readWxfMove(const std::string& text, FileMove& written)
{
    std::string word = narrowFullWidth(text);
    while (!word.empty() && (word.back() == '!' || word.back() == '?')) word.pop_back();
    if (word.size() < 4 || word.size() > 5) return false;
    FileMove move;
    // The last two characters are always the direction and the number.
    const std::size_t tail = word.size() - 2;
    if (!readDirection(word[tail], move.direction) || !isFileDigit(word[tail + 1])) return false;
    move.number = word[tail + 1] - '0';
    const char first = word[0];
    const char second = word[1];
    PieceKind kind = Pawn;
    if (word.size() == 5) {
        // A place before the letter and the file after it: "+P7+1", "fP7+1".
        const char place = first;
        if (!(isSign(place) || place == 'f' || place == 'r') || !wxfPieceOfLetter(second, kind) ||
            !isFileDigit(word[2]))
            return false;
        move.place = place == '+' || place == 'f' ? FilePlace::WxfFront : FilePlace::WxfRear;
        move.file = word[2] - '0';
    } else if (wxfPieceOfLetter(first, kind) && isFileDigit(second)) {
        move.file = second - '0';  // "C2.5"
    } else if (wxfPieceOfLetter(first, kind) && isSign(second)) {
        move.place = wxfPlace(second);  // "C+.5"
    } else if ((isSign(first) || first == 'f' || first == 'r') && wxfPieceOfLetter(second, kind)) {
        move.place = first == '+' || first == 'f' ? FilePlace::WxfFront : FilePlace::WxfRear;  // "+P+1"
    } else if (isFileDigit(first) && (isSign(second) || second == first)) {
        // Tandem pawns on two files: the file, then the place.
        move.file = first - '0';
        move.place = second == first ? FilePlace::Middle : wxfPlace(second);
    } else if (isSign(first) && second == first) {
        move.place = first == '+' ? FilePlace::Front : FilePlace::Rear;  // "++.4", "--.4"
    } else {
        return false;
    }
    move.kind = kind;
    written = move;
    return true;
}

}  // namespace torvex::interop
