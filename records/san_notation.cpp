/*
 * Turns a written move into one of the position's legal moves. findMove drops trailing marks, then
 * tries the text as two coordinates and, when it lacks that shape, as short algebraic with an
 * optional piece letter read by pieceOfLetter. Either way the move must be in the list legalMoves
 * gives, and the result is to be used only when true is returned.
 */
#include "records/san_notation.h"

#include <vector>

namespace torvex::interop {

namespace {

constexpr int Files = 9;

bool isFile(char c)
{
    return c >= 'a' && c <= 'i';
}

bool isRank(char c)
{
    return c >= '0' && c <= '9';
}

int fileOf(Square square)
{
    return square % Files;
}

// Squares run row by row from rank 9 down, so square 67 is row 7, column 4: e2.
int rankOf(Square square)
{
    return 9 - square / Files;
}

}  // namespace

bool findMove(GameState& state, const std::string& text, BoardMove& move, std::string& reason)
{
    std::string word = text;
    while (!word.empty() &&
           (word.back() == '+' || word.back() == '#' || word.back() == '!' || word.back() == '?'))
        word.pop_back();
    const std::vector<BoardMove> legal = legalMoves(state);

    // Coordinates: from and to, with or without a sign between them.
    std::string plain;
    for (char c : word)
        if (c != '-' && c != 'x') plain += c;
    // The test of word[1] keeps out texts whose first square is split by a sign, which plain no
    // longer shows. Once the shape fits, a move not in the list is refused here and never tried as
    // algebraic.
    if (plain.size() == 4 && isFile(plain[0]) && isRank(plain[1]) && isFile(plain[2]) && isRank(plain[3]) &&
        word.size() >= 4 && isRank(word[1])) {
        BoardMove named;
        parseCoordinateMove(plain, named);
        for (const BoardMove& candidate : legal) {
            if (candidate == named) {
                move = named;
                return true;
            }
        }
        reason = state.boardKind[named.from] == Empty
                     ? "no piece stands on " + plain.substr(0, 2)
                     : "the piece on " + plain.substr(0, 2) + " cannot go to " + plain.substr(2, 2) +
                           " (or its king would be in check)";
        return false;
    }

    // Short algebraic: [piece][file][rank][x]target.
    PieceKind kind = Pawn;
    std::size_t at = 0;
    // Piece letters are capitals and files small, so "b" is a file and "B" an elephant. Without a
    // letter the kind stays Pawn.
    if (!word.empty() && pieceOfLetter(word[0], kind)) at = 1;
    std::string squares;
    for (std::size_t i = at; i < word.size(); ++i)
        if (word[i] != 'x' && word[i] != '-' && word[i] != ':') squares += word[i];
    if (squares.size() < 2 || squares.size() > 4 || !isFile(squares[squares.size() - 2]) ||
        !isRank(squares.back())) {
        reason = "not a move";
        return false;
    }
    const int toFile = squares[squares.size() - 2] - 'a';
    const int toRank = squares.back() - '0';
    int fromFile = -1;
    int fromRank = -1;
    // What stands before the target narrows the origin: a file, a rank or both, each at most once.
    // "Che2" leaves "he2", so the target is file 4, rank 2 and the origin file is 7.
    for (std::size_t i = 0; i + 2 < squares.size(); ++i) {
        if (isFile(squares[i]) && fromFile < 0) {
            fromFile = squares[i] - 'a';
        } else if (isRank(squares[i]) && fromRank < 0) {
            fromRank = squares[i] - '0';
        } else {
            reason = "not a move";
            return false;
        }
    }
    int found = 0;
    for (const BoardMove& candidate : legal) {
        if (state.boardKind[candidate.from] != kind || fileOf(candidate.to) != toFile ||
            rankOf(candidate.to) != toRank)
            continue;
        if ((fromFile >= 0 && fileOf(candidate.from) != fromFile) ||
            (fromRank >= 0 && rankOf(candidate.from) != fromRank))
            continue;
        move = candidate;
        // The loop goes on after a match, since only a full pass shows that the text fits exactly
        // one move.
        ++found;
    }
    if (found == 1) return true;
    reason = found == 0 ? "no piece of that kind can go there (or its king would be in check)"
                        : "more than one piece of that kind can go there";
    return false;
}

// An unknown letter leaves kind as it was, which findMove relies on for its Pawn default.
bool pieceOfLetter(char letter, PieceKind& kind)
{
    switch (letter) {
        case 'K':
            kind = King;
            return true;
        case 'A':
            kind = Advisor;
            return true;
        case 'E':
        case 'B':
            kind = Elephant;
            return true;
        case 'H':
        case 'N':
            kind = Horse;
            return true;
        case 'R':
            kind = Rook;
            return true;
        case 'C':
            kind = Cannon;
            return true;
        case 'P':
            kind = Pawn;
            return true;
        default:
            return false;
    }
}

}  // namespace torvex::interop
