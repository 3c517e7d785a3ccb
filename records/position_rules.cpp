#include "records/position_rules.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/attack.h"
#include "engine/fen.h"
#include "engine/perft.h"
#include "engine/setup_rules.h"

namespace torvex::interop {

namespace {

constexpr const char* KindNames[7] = {"pawn", "advisor", "elephant", "horse", "cannon", "rook", "king"};
constexpr const char* KindPlurals[7] = {"pawns",   "advisors", "elephants", "horses",
                                        "cannons", "rooks",    "kings"};
constexpr const char* SideNames[2] = {"Dark", "Light"};

// As many of a kind as a side starts with: setup hands out no more.
constexpr int MostOfKind[7] = {5, 2, 2, 2, 2, 2, 1};

// "c3": file a-i from Light's left, rank 0-9 from Light's side.
std::string pointName(int square)
{
    return {static_cast<char>('a' + square % 9), static_cast<char>('0' + 9 - square / 9)};
}

// The game position on the search board of a scratch state, where the
// engine's attack rules read it.
std::unique_ptr<GameState> probeOf(const GameState& state)
{
    auto probe = std::make_unique<GameState>();
    std::copy(std::begin(state.boardKind), std::end(state.boardKind), probe->boardKind);
    std::copy(std::begin(state.boardSide), std::end(state.boardSide), probe->boardSide);
    probe->sideToMove = state.sideToMove;
    probe->otherSide = static_cast<std::int16_t>(1 - state.sideToMove);
    preparePerft(*probe);
    return probe;
}

// Whether Dark's king strikes Light's along an open file, by the engine's own
// attack rule: with every other Dark piece made Light's, only the king can
// attack, and each piece still screens as it stood.
bool kingsFace(const GameState& state)
{
    auto probe = probeOf(state);
    for (int square = 0; square < BoardSquares; ++square)
        if (probe->searchSideOf[square] == Dark && probe->searchKind[square] != King)
            probe->searchSideOf[square] = Light;
    return isInCheck(*probe, Light);
}

}  // namespace

std::string positionRuleViolation(const GameState& state)
{
    if (state.sideToMove != Dark && state.sideToMove != Light) return "no side to move";
    int count[2][7] = {};
    for (int square = 0; square < BoardSquares; ++square) {
        const PieceKind kind = state.boardKind[square];
        const Side side = state.boardSide[square];
        if (kind == Empty && side == NoSide) continue;
        if (kind >= Empty || side > Light) return "no such piece on " + pointName(square);
        if (!canPlace(kind, side, static_cast<Square>(square)))
            return std::string(KindNames[kind]) + " on a point " + KindPlurals[kind] +
                   " never reach: " + pointName(square);
        ++count[side][kind];
    }
    for (const Side side : {Light, Dark}) {
        if (count[side][King] == 0) return std::string(SideNames[side]) + " has no king";
        for (int kind = Pawn; kind <= King; ++kind) {
            if (count[side][kind] > MostOfKind[kind])
                return "too many " + std::string(KindPlurals[kind]) + " for " + SideNames[side] + ": " +
                       std::to_string(count[side][kind]) + " (at most " + std::to_string(MostOfKind[kind]) +
                       ")";
        }
    }
    if (kingsFace(state)) return "the kings face each other with nothing between";

    // The side that has just moved may not have left its king attacked.
    const auto probe = probeOf(state);
    const int waiting = 1 - state.sideToMove;
    if (isInCheck(*probe, static_cast<std::int16_t>(waiting)))
        return std::string(SideNames[waiting]) + " is in check but not to move";
    return {};
}

std::string readGamePosition(GameState& state, const std::string& fen)
{
    if (!readFen(state, fen.c_str())) return "the FEN is not a valid position";
    // The board is the first field; the side letter must follow it.
    const std::size_t boardStart = fen.find_first_not_of(' ');
    const std::size_t gap = boardStart == std::string::npos ? boardStart : fen.find(' ', boardStart);
    const std::size_t letter = gap == std::string::npos ? gap : fen.find_first_not_of(' ', gap);
    if (letter == std::string::npos) return "the FEN gives no side to move ('w' or 'b' after the board)";
    return positionRuleViolation(state);
}

}  // namespace torvex::interop
