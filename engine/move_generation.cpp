#include "engine/move_generation.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "engine/attack.h"
#include "engine/board_tables.h"
#include "engine/repetition.h"
#include "engine/search_board.h"

namespace torvex {

namespace {

// Generation at `ply` needs room for the next ply's list start, and a
// legality test pushes one entry on the ply list. Outside that room a line is
// cut off by listing no moves, so no table is ever written past its end; the
// search depths in use stay far inside it.
bool hasRoomToGenerate(const GameState& state, int ply)
{
    return ply < SearchPlyCapacity - 1 && state.plyListLength >= 0 && state.plyListLength < PlyCapacity;
}

// Legality by making the move: the mover's king must be safe afterwards and,
// while the computer is to move, the move must complete no forbidden
// repetition. Taking the king is always legal.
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

inline void appendMove(GameState& state, int ply, Square from, Square to)
{
    const PieceKind victim = state.searchKind[to];
    MoveEntry& entry = state.moves[state.moveEnd[ply]];
    entry.from = static_cast<std::uint8_t>(from);
    entry.to = static_cast<std::uint8_t>(to);
    entry.score = victim != Empty ? static_cast<std::int16_t>((victim + 1) * 100 - state.searchKind[from])
                                  : state.history[from][to];
    ++state.moveEnd[ply];
}

// Appends a legal move to the list of `ply`; a full move table drops it, so
// no list ever runs past the table's end.
inline void appendIfLegal(GameState& state, int ply, Square from, Square to)
{
    if (state.moveEnd[ply] >= MoveCapacity) return;
    if (!isLegalTestedMove(state, from, to)) return;
    appendMove(state, ply, from, to);
}

// Whether the mover's king is attacked depends only on its horse-leg points,
// the points holding an attacking horse, and along each line the points up to
// the second piece met (the one a rook, king or pawn would strike from, or a
// cannon's screen and the cannon). When the king is safe before a move, a
// move of another piece is judged by looking again only at the lines and
// horses its two points touch, on the board as it would be after the move; a
// move touching none of them is legal at once. This lists exactly what making
// every move and testing for check would list, several times faster. King
// moves, and every move while the king is attacked, are made and tested.
class KingWatch {
public:
    KingWatch(GameState& state, Side own) : state_(state), own_(own), attacker_(static_cast<Side>(1 - own))
    {
        for (const Square king : palaceSquares[own]) {
            if (state.searchKind[king] != King) continue;
            if (isAttacked(state, king, own)) return;
            king_ = king;
            std::fill(std::begin(reasons_), std::end(reasons_), 0);
            const int home = cellOfSquare[king];
            for (int direction = 0; direction < 4; ++direction) {
                const int step = straightSteps[direction];
                int met = 0;
                for (int cell = home + step; met < 2 && squareOfCell[cell] >= 0; cell += step) {
                    const int square = squareOfCell[cell];
                    reasons_[square] |= static_cast<std::uint8_t>(1 << direction);
                    met += state.searchSideOf[square] != NoSide;
                }
            }
            for (int i = 0; i < 8; ++i) {
                const int square = squareOfCell[home + pieceSteps[Horse][i]];
                if (square < 0) continue;
                reasons_[king + attackLeg[i]] |= HorseReason;
                if (state.searchKind[square] == Horse && state.searchSideOf[square] == attacker_) {
                    reasons_[square] |= HorseReason;
                }
            }
            return;
        }
    }

    bool watching() const { return king_ >= 0; }

    // Why a move from or to the square may change the king's safety; 0 if it cannot.
    std::uint8_t reasons(int square) const { return reasons_[square]; }

    // 1 if the king is attacked once the piece on `from` stands on `to`.
    int attackedAfter(std::uint8_t reasons, int from, int to) const
    {
        for (int direction = 0; direction < 4; ++direction) {
            if ((reasons & (1 << direction)) != 0 && lineAttacks(direction, from, to)) return 1;
        }
        return (reasons & HorseReason) != 0 && horseAttacks(from, to);
    }

private:
    static constexpr std::uint8_t HorseReason = 16;

    Side sideAfter(int square, int from, int to) const
    {
        return square == from ? Side{NoSide} : square == to ? own_ : state_.searchSideOf[square];
    }

    // The straight-line part of the attack test for the king's square.
    bool lineAttacks(int direction, int from, int to) const
    {
        const int step = straightSteps[direction];
        int cell = cellOfSquare[king_];
        bool screened = false;
        for (int distance = 1; distance <= 9; ++distance) {
            cell += step;
            const int t = squareOfCell[cell];
            if (t < 0) break;
            const Side owner = sideAfter(t, from, to);
            if (owner == NoSide) continue;
            const PieceKind piece = state_.searchKind[t];
            if (screened) return owner == attacker_ && piece == Cannon;
            screened = true;
            if (owner != attacker_) continue;
            if (piece == Rook || piece == King) return true;
            if (piece == Pawn && distance == 1 && direction != blindDirection[own_]) return true;
        }
        return false;
    }

    bool horseAttacks(int from, int to) const
    {
        const int home = cellOfSquare[king_];
        for (int i = 0; i < 8; ++i) {
            const int t = squareOfCell[home + pieceSteps[Horse][i]];
            if (t < 0 || t == to || state_.searchKind[t] != Horse || state_.searchSideOf[t] != attacker_)
                continue;
            if (sideAfter(king_ + attackLeg[i], from, to) == NoSide) return true;
        }
        return false;
    }

    GameState& state_;
    Side own_;
    Side attacker_;
    int king_ = -1;
    std::uint8_t reasons_[BoardSquares];
};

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
    if (!hasRoomToGenerate(state, ply) || state.searchSide < Dark || state.searchSide > Light) return 0;

    const Side own = static_cast<Side>(state.searchSide);
    const Side opponent = static_cast<Side>(state.searchOther);
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    const KingWatch watch(state, own);
    const bool repetitionRule = state.turnStatus.load(std::memory_order_relaxed) == 1;
    const CycleCandidates cycles = repetitionRule ? CycleCandidates(state) : CycleCandidates();
    const std::uint8_t* mask = own == Dark ? squareMask : nullptr;

    for (int from = 0; from < BoardSquares; ++from) {
        if (sideOf[from] != own) continue;
        const PieceKind piece = kind[from];
        const std::uint8_t bit = kindBit[piece];
        const int repeats = stepCount[piece];
        const int home = cellOfSquare[from];
        const bool watched = watch.watching() && piece != King;
        const std::uint8_t fromReasons = watched ? watch.reasons(from) : 0;
        auto add = [&](int to) __attribute__((always_inline))
        {
            if (state.moveEnd[ply] >= MoveCapacity) return;
            bool legal;
            if (watched) {
                const std::uint8_t reasons = fromReasons | watch.reasons(to);
                legal = kind[to] == King ||
                        ((reasons == 0 || !watch.attackedAfter(reasons, from, to)) &&
                         (!cycles.mayClose(state, from, to) || !moveCompletesRepetition(state, from, to)));
            } else {
                legal = isLegalTestedMove(state, static_cast<Square>(from), static_cast<Square>(to));
            }
            if (legal) appendMove(state, ply, static_cast<Square>(from), static_cast<Square>(to));
        };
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
                if ((bit & (mask != nullptr ? mask[to] : squareMask[89 - to])) == 0) break;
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
                        if (allowed) add(to);
                    }
                    if (owner != NoSide) {
                        if (piece != Cannon) break;
                        screened = true;
                    }
                } else if (owner != NoSide) {
                    if (owner == opponent) add(to);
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
