#include "engine/fen.h"

#include <algorithm>

#include "engine/board_tables.h"

namespace torvex {

namespace {

inline constexpr int Rows = 10;
inline constexpr int Files = 9;
inline constexpr char lightLetters[7] = {'P', 'A', 'B', 'N', 'C', 'R', 'K'};  // by PieceKind

bool pieceOfLetter(char letter, PieceKind& kind, Side& side)
{
    const bool upper = letter >= 'A' && letter <= 'Z';
    const char light = upper ? letter : static_cast<char>(letter - 'a' + 'A');
    switch (light) {
        case 'P':
            kind = Pawn;
            break;
        case 'A':
            kind = Advisor;
            break;
        case 'B':
        case 'E':
            kind = Elephant;
            break;
        case 'N':
        case 'H':
            kind = Horse;
            break;
        case 'C':
            kind = Cannon;
            break;
        case 'R':
            kind = Rook;
            break;
        case 'K':
            kind = King;
            break;
        default:
            return false;
    }
    if (!upper && !(letter >= 'a' && letter <= 'z')) return false;
    side = upper ? Light : Dark;
    return true;
}

bool hasOneKingInPalace(const PieceKind* kinds, const Side* sides, Side side)
{
    int kings = 0;
    int inPalace = 0;
    for (int square = 0; square < BoardSquares; ++square) {
        if (kinds[square] != King || sides[square] != side) continue;
        ++kings;
        inPalace += std::find(std::begin(palaceSquares[side]), std::end(palaceSquares[side]), square) !=
                    std::end(palaceSquares[side]);
    }
    return kings == 1 && inPalace == 1;
}

}  // namespace

bool readFen(GameState& state, const char* fen)
{
    if (fen == nullptr) return false;
    PieceKind kinds[BoardSquares];
    Side sides[BoardSquares];
    std::fill(std::begin(kinds), std::end(kinds), Empty);
    std::fill(std::begin(sides), std::end(sides), NoSide);

    const char* c = fen;
    while (*c == ' ') ++c;
    for (int row = 0; row < Rows; ++row) {
        int file = 0;
        for (; *c != '\0' && *c != '/' && *c != ' '; ++c) {
            if (*c >= '1' && *c <= '9') {
                file += *c - '0';
                if (file > Files) return false;
                continue;
            }
            PieceKind kind;
            Side side;
            if (file >= Files || !pieceOfLetter(*c, kind, side)) return false;
            kinds[row * Files + file] = kind;
            sides[row * Files + file] = side;
            ++file;
        }
        if (file != Files) return false;
        if (row < Rows - 1) {
            if (*c != '/') return false;
            ++c;
        }
    }
    if (*c != '\0' && *c != ' ') return false;
    while (*c == ' ') ++c;
    Side toMove = Light;
    if (*c == 'b' || *c == 'B') {
        toMove = Dark;
    } else if (*c != 'w' && *c != 'W' && *c != 'r' && *c != 'R' && *c != '\0') {
        return false;
    }
    if (*c != '\0' && c[1] != '\0' && c[1] != ' ') return false;
    if (!hasOneKingInPalace(kinds, sides, Dark) || !hasOneKingInPalace(kinds, sides, Light)) return false;

    std::copy(std::begin(kinds), std::end(kinds), state.boardKind);
    std::copy(std::begin(sides), std::end(sides), state.boardSide);
    state.sideToMove = toMove;
    state.otherSide = static_cast<std::int16_t>(1 - toMove);
    state.gamePlyCount = 0;
    state.recordCount = 0;
    return true;
}

int writeFen(const GameState& state, char* out, int capacity)
{
    char text[128];
    int length = 0;
    for (int row = 0; row < Rows; ++row) {
        int gap = 0;
        for (int file = 0; file < Files; ++file) {
            const int square = row * Files + file;
            const PieceKind kind = state.boardKind[square];
            if (kind >= Empty) {
                ++gap;
                continue;
            }
            if (gap > 0) text[length++] = static_cast<char>('0' + gap);
            gap = 0;
            const char letter = lightLetters[kind];
            text[length++] = state.boardSide[square] == Dark ? static_cast<char>(letter - 'A' + 'a') : letter;
        }
        if (gap > 0) text[length++] = static_cast<char>('0' + gap);
        if (row < Rows - 1) text[length++] = '/';
    }
    const char* tail = state.sideToMove == Dark ? " b - - 0 1" : " w - - 0 1";
    for (; *tail != '\0'; ++tail) text[length++] = *tail;

    if (out == nullptr || capacity <= length) {
        if (out != nullptr && capacity > 0) out[0] = '\0';
        return -1;
    }
    std::copy(text, text + length, out);
    out[length] = '\0';
    return length;
}

void formatIccs(Square from, Square to, char out[5])
{
    const Square squares[2] = {from, to};
    for (int i = 0; i < 2; ++i) {
        const int square = squares[i] >= 0 && squares[i] < BoardSquares ? squares[i] : 0;
        out[2 * i] = static_cast<char>('a' + square % Files);
        out[2 * i + 1] = static_cast<char>('0' + (Rows - 1 - square / Files));
    }
    out[4] = '\0';
}

bool parseIccs(const char* text, Square& from, Square& to)
{
    if (text == nullptr) return false;
    Square squares[2];
    for (int i = 0; i < 2; ++i) {
        char file = text[2 * i];
        if (file >= 'A' && file <= 'I') file = static_cast<char>(file - 'A' + 'a');
        if (file < 'a' || file > 'i') return false;
        const char rank = text[2 * i + 1];
        if (rank < '0' || rank > '9') return false;
        squares[i] = static_cast<Square>((Rows - 1 - (rank - '0')) * Files + (file - 'a'));
    }
    if (text[4] != '\0' && text[4] != ' ') return false;
    from = squares[0];
    to = squares[1];
    return true;
}

}  // namespace torvex
