#include "engine/setup_rules.h"

#include <algorithm>

#include "engine/board_tables.h"
#include "engine/search_board.h"

namespace torvex {

namespace {

// clang-format off
inline constexpr PieceKind startKinds[BoardSquares] = {
    Rook,  Horse, Elephant, Advisor, King,  Advisor, Elephant, Horse, Rook,
    Empty, Empty, Empty,    Empty,   Empty, Empty,   Empty,    Empty, Empty,
    Empty, Cannon, Empty,   Empty,   Empty, Empty,   Empty,    Cannon, Empty,
    Pawn,  Empty, Pawn,     Empty,   Pawn,  Empty,   Pawn,     Empty, Pawn,
    Empty, Empty, Empty,    Empty,   Empty, Empty,   Empty,    Empty, Empty,
    Empty, Empty, Empty,    Empty,   Empty, Empty,   Empty,    Empty, Empty,
    Pawn,  Empty, Pawn,     Empty,   Pawn,  Empty,   Pawn,     Empty, Pawn,
    Empty, Cannon, Empty,   Empty,   Empty, Empty,   Empty,    Cannon, Empty,
    Empty, Empty, Empty,    Empty,   Empty, Empty,   Empty,    Empty, Empty,
    Rook,  Horse, Elephant, Advisor, King,  Advisor, Elephant, Horse, Rook,
};
// clang-format on
static_assert(startKinds[4] == King && startKinds[85] == King && startKinds[19] == Cannon &&
              startKinds[70] == Cannon && startKinds[62] == Pawn);

inline constexpr int FirstLightRow = 5;
inline constexpr Square DarkKingStart = 4;
inline constexpr Square LightKingStart = 85;

void setStartingPosition(GameState& state)
{
    for (int square = 0; square < BoardSquares; ++square) {
        state.boardKind[square] = startKinds[square];
        state.boardSide[square] = startKinds[square] == Empty  ? NoSide
                                  : square / 9 < FirstLightRow ? Dark
                                                               : Light;
    }
}

// Two kings alone on one file would face each other. A position with fewer
// than two kings cannot be played either.
bool kingsFaceEachOther(const GameState& state)
{
    int firstKing = -1;
    int lastKing = -1;
    for (int square = 0; square < BoardSquares; ++square) {
        if (state.boardKind[square] != King) continue;
        if (firstKing < 0) {
            firstKing = square;
        } else {
            lastKing = square;
        }
    }
    if (lastKing < 0) return true;
    if (firstKing % 9 != lastKing % 9) return false;
    for (int square = firstKing % 9; square < BoardSquares; square += 9) {
        if (square != firstKing && square != lastKing && state.boardKind[square] != Empty) return false;
    }
    return true;
}

template <std::size_t N>
bool isOneOf(const std::int16_t (&squares)[N], Square square)
{
    return std::find(std::begin(squares), std::end(squares), square) != std::end(squares);
}

}  // namespace

bool newGame(GameState& state, bool darkFirst, bool standardStart)
{
    if (standardStart) {
        setStartingPosition(state);
    } else if (kingsFaceEachOther(state)) {
        return false;
    }
    state.sideToMove = darkFirst ? Dark : Light;
    state.otherSide = darkFirst ? Light : Dark;
    state.gamePlyCount = 0;
    state.recordCount = 0;
    resetMoveLists(state);
    return true;
}

bool canPlace(PieceKind kind, Side side, Square square)
{
    if (square < 0 || square >= BoardSquares || side > Light) return false;
    const bool evenFile = square % 9 % 2 == 0;
    switch (kind) {
        case King:
            return isOneOf(palaceSquares[side], square);
        case Advisor:
            return isOneOf(advisorPlacement[side], square);
        case Elephant:
            return isOneOf(elephantPlacement[side], square);
        case Pawn:
            if (side == Dark) return square >= 45 || (square >= 27 && evenFile);
            return square <= 44 || (square <= 62 && evenFile);
        case Horse:
        case Cannon:
        case Rook:
            return true;
        default:
            return false;
    }
}

void clearBoardForSetup(GameState& state)
{
    std::fill(std::begin(state.boardKind), std::end(state.boardKind), Empty);
    std::fill(std::begin(state.boardSide), std::end(state.boardSide), NoSide);
    state.boardKind[DarkKingStart] = King;
    state.boardSide[DarkKingStart] = Dark;
    state.boardKind[LightKingStart] = King;
    state.boardSide[LightKingStart] = Light;
}

}  // namespace torvex
