#include "engine/move_generation.h"

#include <atomic>

#include "engine/attack.h"
#include "engine/board_tables.h"
#include "engine/repetition.h"
#include "engine/search_board.h"

namespace torvex {

namespace {

// Generation at `ply` needs room for the next ply's list start, and a
// legality test pushes one entry on the ply list. Outside that room a line is
// cut off by listing no moves.
bool hasRoomToGenerate(const GameState& state, int ply)
{
    return ply < SearchPlyCapacity - 1 && state.plyListLength >= 0 && state.plyListLength < PlyCapacity;
}

inline int isLegalTestedMove(GameState& state, Square from, Square to)
{
    if (state.searchKind[to] == King) return 1;
    makeSearchMove(state, static_cast<std::int16_t>(from | (to << 8)));
    const std::int16_t mover = state.searchOther;
    int illegal = isInCheck(state, mover);
    if (!illegal && state.turnStatus.load(std::memory_order_relaxed) == 1) {
        illegal = isForbiddenRepetition(state, mover);
    }
    unmakeSearchMove(state);
    return !illegal;
}

// Appends a legal move to the list of `ply`; a full move table drops it, so
// no list ever runs past the table's end.
inline void appendIfLegal(GameState& state, int ply, Square from, Square to)
{
    std::int16_t& end = state.moveEnd[ply];
    if (end >= MoveCapacity) return;
    if (!isLegalTestedMove(state, from, to)) return;
    const PieceKind victim = state.searchKind[to];
    MoveEntry& entry = state.moves[end];
    entry.from = static_cast<std::uint8_t>(from);
    entry.to = static_cast<std::uint8_t>(to);
    entry.score = victim != Empty ? static_cast<std::int16_t>((victim + 1) * 100 - state.searchKind[from])
                                  : state.history[from][to];
    ++end;
}

// Walks every piece of searchSide in square order, each step in table order,
// each slide outwards; capturesOnly keeps only targets held by the opponent.
template <bool capturesOnly>
int generate(GameState& state)
{
    const int ply = state.searchPly;
    if (ply < 0 || ply >= SearchPlyCapacity) return 0;
    std::int16_t& start = state.moveStart[ply];
    if (start < 0 || start > MoveCapacity) start = MoveCapacity;
    state.moveEnd[ply] = start;
    if (!hasRoomToGenerate(state, ply)) return 0;

    const Side own = static_cast<Side>(state.searchSide);
    const Side opponent = static_cast<Side>(state.searchOther);
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;

    for (int from = 0; from < BoardSquares; ++from) {
        if (sideOf[from] != own) continue;
        const PieceKind piece = kind[from];
        const std::uint8_t bit = kindBit[piece];
        const int repeats = stepCount[piece];
        const int home = cellOfSquare[from];
        for (int j = 0; j < 8; ++j) {
            int step = pieceSteps[piece][j];
            if (step == 0) break;
            if (piece == Pawn && own == Light) step = -step;
            int cell = home;
            bool screened = false;
            for (int n = 0; n < repeats; ++n) {
                cell += step;
                const int to = squareOfCell[cell];
                if (to < 0) break;
                if ((bit & squareMask[own == Dark ? to : 89 - to]) == 0) break;
                const Side owner = sideOf[to];
                if (!screened) {
                    if (owner != own) {
                        bool allowed;
                        switch (piece) {
                            case Elephant:
                                allowed = sideOf[from + elephantEye[j]] == NoSide;
                                break;
                            case Horse:
                                allowed = sideOf[from + horseLeg[j]] == NoSide;
                                break;
                            case Cannon:
                                allowed = owner == NoSide;
                                break;
                            default:
                                allowed = true;
                                break;
                        }
                        if (capturesOnly) allowed = allowed && owner == opponent;
                        if (allowed)
                            appendIfLegal(state, ply, static_cast<Square>(from), static_cast<Square>(to));
                    }
                    if (owner != NoSide) {
                        if (piece != Cannon) break;
                        screened = true;
                    }
                } else if (owner != NoSide) {
                    if (owner == opponent)
                        appendIfLegal(state, ply, static_cast<Square>(from), static_cast<Square>(to));
                    break;
                }
            }
        }
    }

    state.moveStart[ply + 1] = state.moveEnd[ply];
    state.moveEnd[ply + 1] = state.moveEnd[ply];
    return state.moveEnd[ply] > state.moveStart[ply];
}

}  // namespace

int generateMoves(GameState& state)
{
    return generate<false>(state);
}

int generateCaptures(GameState& state)
{
    return generate<true>(state);
}

void addMove(GameState& state, Square from, Square to)
{
    const int ply = state.searchPly;
    if (ply < 0 || ply >= SearchPlyCapacity || state.moveEnd[ply] < 0) return;
    if (state.plyListLength < 0 || state.plyListLength >= PlyCapacity) return;
    appendIfLegal(state, ply, from, to);
}

int isLegalMove(GameState& state, Square from, Square to)
{
    if (state.plyListLength < 0 || state.plyListLength >= PlyCapacity) return 0;
    return isLegalTestedMove(state, from, to);
}

int hasLegalMove(GameState& state)
{
    copyToSearchBoard(state);
    return generateMoves(state);
}

int isLegalHumanMove(GameState& state, Square from, Square to)
{
    copyToSearchBoard(state);
    resetMoveLists(state);
    generateMoves(state);
    for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i) {
        if (state.moves[i].from == from && state.moves[i].to == to) return 1;
    }
    return 0;
}

}  // namespace torvex
