/*
 * Finds the one legal move that a piece, a file, a direction and a number describe. findFileMove
 * gathers the squares the text can mean, column by column through piecesOnColumn and pickByPlace,
 * then counts the moves from legalMoves that start on one of them and pass fitsDescription;
 * exactly one match is a success. Squares are numbered row * 9 + column with row 0 at Dark's back,
 * so Light advances toward lower rows, and file numbers and the sense of forward depend on the
 * side to move. narrowFullWidth takes no part in that search: it rewrites text byte by byte.
 */
#include "records/file_notation.h"

#include <algorithm>
#include <vector>

namespace torvex::interop {

namespace {

constexpr int Files = 9;

const char* kindName(PieceKind kind)
{
    switch (kind) {
        case Pawn:
            return "pawn";
        case Advisor:
            return "advisor";
        case Elephant:
            return "elephant";
        case Horse:
            return "horse";
        case Cannon:
            return "cannon";
        case Rook:
            return "rook";
        default:
            return "king";
    }
}

// Decides what the number of a forward or back move means: a distance in points for these four
// kinds, a target file for the rest. It also decides which kinds may be written as moving across.
bool movesStraight(PieceKind kind)
{
    return kind == Pawn || kind == Cannon || kind == Rook || kind == King;
}

// The board column (0 = file a, Light's left) of the mover's file number.
int columnOfFile(int side, int file)
{
    // Light's file 1 is column 8 and Dark's file 1 is column 0; file 5 is column 4 for both.
    return side == Light ? Files - file : file - 1;
}

// The pieces of one kind of the side to move on one column, front first.
std::vector<Square> piecesOnColumn(const GameState& state, PieceKind kind, int column)
{
    std::vector<Square> pieces;
    for (int row = 0; row < 10; ++row) {
        const auto square = static_cast<Square>(row * Files + column);
        if (state.boardKind[square] == kind && state.boardSide[square] == state.sideToMove)
            pieces.push_back(square);
    }
    // Row 0 is Dark's back row, so the rows list Light's pieces front first.
    if (state.sideToMove == Dark) std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

// The piece the place picks among those on a column, or -1 when the place
// names none of them.
Square pickByPlace(const std::vector<Square>& pieces, FilePlace place, int ordinal)
{
    // Named places need company: with fewer than two pieces on the column they all give -1, so a
    // lone piece is never the front or rear one.
    const int count = static_cast<int>(pieces.size());
    int index = -1;
    switch (place) {
        case FilePlace::Any:
            return -1;
        case FilePlace::Front:
            index = count >= 2 ? 0 : -1;
            break;
        case FilePlace::Rear:
            index = count >= 2 ? count - 1 : -1;
            break;
        case FilePlace::WxfFront:
            // Of five pieces this is the second from the front, index 1; of two or three it is
            // index 0.
            index = count >= 4 ? 1 : count >= 2 ? 0 : -1;
            break;
        case FilePlace::WxfRear:
            index = count >= 4 ? count - 2 : count >= 2 ? count - 1 : -1;
            break;
        case FilePlace::Middle:
            index = count % 2 == 1 && count >= 3 ? count / 2 : -1;
            break;
        case FilePlace::Ordinal:
            index = ordinal >= 1 && ordinal <= count && count >= 2 ? ordinal - 1 : -1;
            break;
    }
    return index < 0 ? -1 : pieces[static_cast<std::size_t>(index)];
}

// Whether the legal move from..to is the one the description gives.
bool fitsDescription(const GameState& state, const FileMove& written, BoardMove candidate)
{
    const int fromRow = candidate.from / Files;
    const int toRow = candidate.to / Files;
    const int toColumn = candidate.to % Files;
    const int forward = state.sideToMove == Light ? -1 : 1;  // the row step toward the opponent
    // Light going from row 9 to row 7 gives (7 - 9) * -1 = 2, two points forward.
    const int rowStep = (toRow - fromRow) * forward;         // > 0 forward
    const int target = columnOfFile(state.sideToMove, written.number);
    switch (written.direction) {
        case FileDirection::Across:
            return rowStep == 0 && toColumn == target;
        case FileDirection::Forward:
        case FileDirection::Back: {
            const int sign = written.direction == FileDirection::Forward ? 1 : -1;
            if (movesStraight(written.kind))
                return toColumn == candidate.from % Files && rowStep == sign * written.number;
            // Horse, elephant and advisor change column with each step, so the target file and the
            // sign of the row step together leave one square for a given piece.
            return toColumn == target && rowStep * sign > 0;
        }
    }
    return false;
}

}  // namespace

// move is overwritten while matches are counted, so it holds the answer when true is returned and
// may hold a rejected candidate otherwise. Each false return sets reason.
bool findFileMove(GameState& state, const FileMove& written, BoardMove& move, std::string& reason)
{
    const std::string kind = kindName(written.kind);
    if (written.number < 1 || written.number > 9 || written.file < 0 || written.file > 9) {
        reason = "not a move";
        return false;
    }
    if (written.direction == FileDirection::Across && !movesStraight(written.kind)) {
        reason = "a " + kind + " cannot move across";
        return false;
    }
    // The pieces the text can mean: on its file, or on every file where the
    // place can pick one.
    std::vector<Square> movers;
    for (int column = 0; column < Files; ++column) {
        // File 0 leaves all nine columns in, so a place such as front can pick up to one piece
        // from each column; the legal moves then have to tell them apart.
        if (written.file != 0 && column != columnOfFile(state.sideToMove, written.file)) continue;
        const std::vector<Square> pieces = piecesOnColumn(state, written.kind, column);
        if (written.place == FilePlace::Any) {
            movers.insert(movers.end(), pieces.begin(), pieces.end());
        } else if (const Square picked = pickByPlace(pieces, written.place, written.ordinal); picked >= 0) {
            movers.push_back(picked);
        }
    }
    const std::string where = written.file != 0 ? " on file " + std::to_string(written.file) : "";
    if (movers.empty()) {
        reason = written.place == FilePlace::Any ? "no " + kind + " stands" + where
                                                 : "no " + kind + where + " stands in that place";
        return false;
    }
    const auto countFits = [&state, &written, &move](const std::vector<Square>& pieces) {
        int found = 0;
        for (const BoardMove& candidate : legalMoves(state)) {
            if (std::find(pieces.begin(), pieces.end(), candidate.from) == pieces.end()) continue;
            if (!fitsDescription(state, written, candidate)) continue;
            move = candidate;
            ++found;
        }
        return found;
    };
    int found = countFits(movers);
    // The second count replaces the first, so when the middle piece cannot make the move the text
    // is refused rather than given to another piece. Two or four on the file have no middle, and
    // the ambiguity stands.
    if (found > 1 && written.place == FilePlace::Any && written.file != 0) {
        // Of three or five on one file, the file alone names the middle one.
        const std::vector<Square> pieces =
            piecesOnColumn(state, written.kind, columnOfFile(state.sideToMove, written.file));
        if (const Square middle = pickByPlace(pieces, FilePlace::Middle, 0); middle >= 0)
            found = countFits({middle});
    }
    if (found == 1) return true;
    reason = found == 0 ? "the " + kind + where + " cannot go there (or its king would be in check)"
                        : "more than one " + kind + where + " can go there; say which (front or rear)";
    return false;
}

std::string narrowFullWidth(const std::string& utf8)
{
    std::string narrow;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == 0xE3 && i + 2 < utf8.size() && utf8.compare(i, 3, "\xE3\x80\x80") == 0) {
            i += 3;  // U+3000, the ideographic space
            continue;
        }
        if (lead == 0xEF && i + 2 < utf8.size()) {
            // U+FF01..U+FF5E are ASCII 0x21..0x7E.
            const unsigned code = (lead & 0x0Fu) << 12 |
                                  (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                                  (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                narrow += static_cast<char>(code - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
        }
        if (lead == 0xE2 && i + 2 < utf8.size() &&
            (utf8.compare(i, 3, "\xE2\x88\x92") == 0 ||   // U+2212 minus sign
             utf8.compare(i, 3, "\xE2\x80\x93") == 0 ||   // U+2013 en dash
             utf8.compare(i, 3, "\xE2\x80\x94") == 0)) {  // U+2014 em dash
            narrow += '-';
            i += 3;
            continue;
        }
        // Other characters go over one byte at a time, which keeps longer UTF-8 sequences, and a
        // sequence cut off at the end, as they were.
        narrow += utf8[i++];
    }
    return narrow;
}

}  // namespace torvex::interop
