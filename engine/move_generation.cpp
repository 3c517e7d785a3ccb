#include "engine/move_generation.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/attack.h"
#include "engine/board_tables.h"
#include "engine/repetition.h"
#include "engine/search_board.h"

namespace torvex {

namespace {

// The side code of the wall a sentinel walk stops at: neither side nor empty.
constexpr Side Wall = 6;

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
inline bool isLegalTestedMove(GameState& state, Square from, Square to)
{
    if (state.searchKind[to] == King) return true;
    makeSearchMove(state, packMove(from, to));
    const std::int16_t mover = state.searchOther;
    bool illegal = isInCheck(state, mover);
    if (!illegal && state.turnStatus.load(std::memory_order_relaxed) == TurnStatus::ComputerToMove) {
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

inline bool isInCheckHeld(const GameState& state, Side own, const SquareSet& occupied);

// Legality of a move the king watch cannot judge (a king move, or any move
// on a board without the mover's king), deciding exactly as isLegalTestedMove: the
// check test runs with the piece set down on its target in place, among the
// points then held, and only a move that may close a cycle is made in full
// for the repetition rule. `occupied` holds the points held before the move.
inline bool isLegalByTrial(GameState& state, const CycleCandidates& cycles, const SquareSet& occupied,
                           int from, int to)
{
    PieceKind* kind = state.searchKind;
    Side* sideOf = state.searchSideOf;
    const PieceKind kindOnTarget = kind[to];
    if (kindOnTarget == King) return true;
    const Side sideOnTarget = sideOf[to];
    kind[to] = kind[from];
    sideOf[to] = sideOf[from];
    kind[from] = Empty;
    sideOf[from] = NoSide;
    SquareSet occupiedAfter = occupied;
    occupiedAfter.flip(from);
    occupiedAfter.add(to);
    const bool check = isInCheckHeld(state, static_cast<Side>(state.searchSide), occupiedAfter);
    kind[from] = kind[to];
    sideOf[from] = sideOf[to];
    kind[to] = kindOnTarget;
    sideOf[to] = sideOnTarget;
    if (check) return false;
    return !cycles.mayClose(state, static_cast<Square>(from), static_cast<Square>(to)) ||
           !moveCompletesRepetition(state, static_cast<Square>(from), static_cast<Square>(to));
}

// The one-step targets of pawn, advisor, elephant, horse and king from every
// square, per side, in step order, with the board's edge and the kind's
// allowed points already applied; `guard` is the point that must be empty
// (the elephant's eye, the horse's leg), NoGuard for the other kinds.
struct StepTargets {
    static constexpr std::uint8_t NoGuard = 255;
    std::uint8_t count[2][7][BoardSquares];
    std::uint8_t to[2][7][BoardSquares][8];
    std::uint8_t guard[2][7][BoardSquares][8];
};

constexpr StepTargets makeStepTargets()
{
    StepTargets targets{};
    for (int side = Dark; side <= Light; ++side) {
        for (const PieceKind piece : {Pawn, Advisor, Elephant, Horse, King}) {
            for (int from = 0; from < BoardSquares; ++from) {
                int count = 0;
                for (int j = 0; j < 8 && pieceSteps[piece][j] != 0; ++j) {
                    const int step =
                        piece == Pawn && side == Light ? -pieceSteps[piece][j] : pieceSteps[piece][j];
                    const int to = squareOfCell[cellOfSquare[from] + step];
                    if (to < 0) continue;
                    if ((kindBit[piece] & squareMask[side == Dark ? to : 89 - to]) == 0) continue;
                    int guard = StepTargets::NoGuard;
                    if (piece == Elephant) guard = from + elephantEye[j];
                    if (piece == Horse) guard = from + horseLeg[j];
                    targets.to[side][piece][from][count] = static_cast<std::uint8_t>(to);
                    targets.guard[side][piece][from][count] = static_cast<std::uint8_t>(guard);
                    ++count;
                }
                targets.count[side][piece][from] = static_cast<std::uint8_t>(count);
            }
        }
    }
    return targets;
}

inline constexpr StepTargets stepTargets = makeStepTargets();

constexpr bool slidersGoEverywhere()
{
    for (const std::uint8_t mask : squareMask) {
        if ((mask & kindBit[Rook]) == 0 || (mask & kindBit[Cannon]) == 0) return false;
    }
    return stepCount[Rook] == 9 && stepCount[Cannon] == 9;
}
// Rook and cannon walk whole rays: no point stops them but the edge and pieces.
static_assert(slidersGoEverywhere());
static_assert(stepTargets.count[Dark][Pawn][27] == 1 && stepTargets.count[Dark][Pawn][49] == 3);
static_assert(stepTargets.count[Light][Pawn][54] == 1 && stepTargets.to[Light][Pawn][40][0] == 41);

// Where each ray and each piece's steps can reach, so that the capture search
// skips a ray or a piece with nothing of the opponent's in reach.
struct ReachSets {
    SquareSet ray[BoardSquares][4];
    SquareSet step[2][7][BoardSquares];
};

constexpr ReachSets makeReachSets()
{
    ReachSets reach{};
    for (int square = 0; square < BoardSquares; ++square) {
        for (int direction = 0; direction < 4; ++direction) {
            for (int k = 0; k < straightRays.length[square][direction]; ++k) {
                reach.ray[square][direction].add(straightRays.square[square][direction][k]);
            }
        }
        for (int side = Dark; side <= Light; ++side) {
            for (int piece = Pawn; piece < Empty; ++piece) {
                for (int i = 0; i < stepTargets.count[side][piece][square]; ++i) {
                    reach.step[side][piece][square].add(stepTargets.to[side][piece][square][i]);
                }
            }
        }
    }
    return reach;
}

inline constexpr ReachSets reachSets = makeReachSets();

// For a king on each square, where every other point lies on its four lines:
// the direction in the high nibble, the distance from 0 in the low one, and
// 0xFF off the lines.
struct KingLinePlaces {
    static constexpr int NoPlace = 15;
    std::uint8_t place[BoardSquares][BoardSquares];
};

constexpr KingLinePlaces makeKingLinePlaces()
{
    KingLinePlaces places{};
    for (auto& row : places.place) {
        for (auto& entry : row) entry = 0xFF;
    }
    for (int king = 0; king < BoardSquares; ++king) {
        for (int direction = 0; direction < 4; ++direction) {
            for (int k = 0; k < straightRays.length[king][direction]; ++k) {
                places.place[king][straightRays.square[king][direction][k]] =
                    static_cast<std::uint8_t>(direction << 4 | k);
            }
        }
    }
    return places;
}

inline constexpr KingLinePlaces kingLinePlaces = makeKingLinePlaces();
static_assert(kingLinePlaces.place[4][85] == (3 << 4 | 8) && kingLinePlaces.place[4][0] == 3 &&
              kingLinePlaces.place[4][14] == 0xFF);

// Takes the lowest point out of the set and returns it; -1 once it is empty.
inline int nextSquare(SquareSet& set)
{
    if (set.low != 0) {
        const int square = std::countr_zero(set.low);
        set.low &= set.low - 1;
        return square;
    }
    if (set.high != 0) {
        const int square = 64 + std::countr_zero(set.high);
        set.high &= set.high - 1;
        return square;
    }
    return -1;
}

// The palace points of Dark and of Light as sets.
constexpr SquareSet makePalaceSet(int side)
{
    SquareSet set;
    for (const Square square : palaceSquares[side]) set.add(square);
    return set;
}

inline constexpr SquareSet palaceSets[2] = {makePalaceSet(Dark), makePalaceSet(Light)};

// For a king on each square, the legs and the points of horseAttackers as
// sets, and the leg of a horse by its offset from the king.
struct HorseWatch {
    static constexpr int Reach = 19;  // the farthest a horse's point lies from the square it strikes
    SquareSet legs[BoardSquares];
    SquareSet sources[BoardSquares];
    std::int8_t legOffset[2 * Reach + 1];
};

constexpr HorseWatch makeHorseWatch()
{
    HorseWatch watch{};
    for (int square = 0; square < BoardSquares; ++square) {
        for (int i = 0; i < horseAttackers.count[square]; ++i) {
            const int horse = horseAttackers.horse[square][i];
            const int leg = horseAttackers.leg[square][i];
            watch.legs[square].add(leg);
            watch.sources[square].add(horse);
            watch.legOffset[horse - square + HorseWatch::Reach] = static_cast<std::int8_t>(leg - square);
        }
    }
    return watch;
}

inline constexpr HorseWatch horseWatch = makeHorseWatch();

// The leg found by offset is horseAttackers' own leg everywhere.
constexpr bool horseLegsAgree()
{
    for (int square = 0; square < BoardSquares; ++square) {
        for (int i = 0; i < horseAttackers.count[square]; ++i) {
            const int offset = horseAttackers.horse[square][i] - square;
            if (offset < -HorseWatch::Reach || offset > HorseWatch::Reach) return false;
            if (square + horseWatch.legOffset[offset + HorseWatch::Reach] != horseAttackers.leg[square][i])
                return false;
        }
    }
    return true;
}
static_assert(horseLegsAgree());

// The nearest of `pieces`, all on one line from a point, to that point: left
// and up run to lower squares, right and down to higher ones. -1 if none.
inline int nearestOnLine(const SquareSet& pieces, int direction)
{
    if (direction == 1 || direction == 3) {
        if (pieces.low != 0) return std::countr_zero(pieces.low);
        if (pieces.high != 0) return 64 + std::countr_zero(pieces.high);
        return -1;
    }
    if (pieces.high != 0) return 127 - std::countl_zero(pieces.high);
    if (pieces.low != 0) return 63 - std::countl_zero(pieces.low);
    return -1;
}

// Whether the king of `own` on q is struck along the line in `direction`
// among the `occupied` points: by the first piece (a rook or king, from
// anywhere on the line, or a pawn next to q on a side it strikes from) or by
// the second (a cannon). A piece on `ownTarget` counts as the king's side's,
// as after a capture there; -1 for none. The board must show the king on q.
inline bool lineStrikesKing(const GameState& state, int q, Side own, const SquareSet& occupied, int direction,
                            int ownTarget)
{
    const auto attacker = static_cast<Side>(1 - own);
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    SquareSet onLine = reachSets.ray[q][direction];
    onLine.low &= occupied.low;
    onLine.high &= occupied.high;
    const int first = nearestOnLine(onLine, direction);
    if (first < 0) return false;
    if (first != ownTarget && sideOf[first] == attacker) {
        // With a king on q the opponent's king strikes from anywhere on the line.
        const PieceKind piece = kind[first];
        if (piece == Rook || piece == King) return true;
        if (piece == Pawn && first == straightRays.square[q][direction][0] &&
            direction != blindDirection[own])
            return true;
    }
    onLine.flip(first);
    const int second = nearestOnLine(onLine, direction);
    return second >= 0 && second != ownTarget && sideOf[second] == attacker && kind[second] == Cannon;
}

// isAttacked for a king of `own` standing on q, the lines walked among the
// `occupied` points instead of point by point; the board must show the king
// on q as `occupied` does.
inline bool kingAttackedAt(const GameState& state, int q, Side own, const SquareSet& occupied)
{
    for (int direction = 0; direction < 4; ++direction) {
        if (lineStrikesKing(state, q, own, occupied, direction, -1)) return true;
    }
    return horseStrikes(state, q, static_cast<Side>(1 - own));
}

// The king isInCheck looks at: the first in the palace of `own`, in the
// palace's order, of either side; -1 if there is none.
inline int palaceKing(const GameState& state, Side own, const SquareSet& occupied)
{
    // Dark's palace lies in the low word of a set, Light's in the high one.
    static_assert(palaceSets[Dark].high == 0 && palaceSets[Light].low == 0);
    const int base = own == Dark ? 0 : 64;
    std::uint64_t palace =
        own == Dark ? palaceSets[Dark].low & occupied.low : palaceSets[Light].high & occupied.high;
    for (; palace != 0; palace &= palace - 1) {
        const int square = base + std::countr_zero(palace);
        if (state.searchKind[square] == King) return square;
    }
    return -1;
}

// isInCheck(state, own) from the points held.
inline bool isInCheckHeld(const GameState& state, Side own, const SquareSet& occupied)
{
    const int king = palaceKing(state, own, occupied);
    return king >= 0 && kingAttackedAt(state, king, own, occupied);
}

// isInCheck's test for a king of `own` on q, from the points held: a line
// or a horse strikes only with a piece of the opponent's, one of `attackers`,
// on it.
inline bool kingAttackedHeld(const GameState& state, int q, Side own, const SquareSet& occupied,
                             const SquareSet& attackers)
{
    for (int direction = 0; direction < 4; ++direction) {
        if (!reachSets.ray[q][direction].meets(attackers)) continue;
        if (lineStrikesKing(state, q, own, occupied, direction, -1)) return true;
    }
    SquareSet horses = horseWatch.sources[q];
    horses.low &= attackers.low;
    horses.high &= attackers.high;
    for (int horse = nextSquare(horses); horse >= 0; horse = nextSquare(horses)) {
        if (state.searchKind[horse] == Horse &&
            state.searchSideOf[q + horseWatch.legOffset[horse - q + HorseWatch::Reach]] == NoSide)
            return true;
    }
    return false;
}

// For a king on each square, the points a piece may leave to open a line
// or a horse's leg onto it: its four lines and the four legs.
constexpr SquareSet makeKingOpening(int king)
{
    SquareSet opening = horseWatch.legs[king];
    for (int direction = 0; direction < 4; ++direction) {
        opening.low |= reachSets.ray[king][direction].low;
        opening.high |= reachSets.ray[king][direction].high;
    }
    return opening;
}

struct KingOpenings {
    SquareSet around[BoardSquares];
};

constexpr KingOpenings makeKingOpenings()
{
    KingOpenings openings{};
    for (int king = 0; king < BoardSquares; ++king) openings.around[king] = makeKingOpening(king);
    return openings;
}

inline constexpr KingOpenings kingOpenings = makeKingOpenings();

// captureExposesKing for a piece leaving a point of kingOpenings.
__attribute__((noinline)) bool openingExposesKing(const GameState& state, int king, Side own,
                                                  const SquareSet& occupied, int from, int to)
{
    const std::uint8_t place = kingLinePlaces.place[king][from];
    if (place != 0xFF) {
        SquareSet after = occupied;
        after.flip(from);
        if (lineStrikesKing(state, king, own, after, place >> 4, to)) return true;
    }
    if (!horseWatch.legs[king].has(from)) return false;
    const auto attacker = static_cast<Side>(1 - own);
    const int horses = horseAttackers.count[king];
    for (int i = 0; i < horses; ++i) {
        const int horse = horseAttackers.horse[king][i];
        if (horseAttackers.leg[king][i] == from && horse != to && state.searchKind[horse] == Horse &&
            state.searchSideOf[horse] == attacker)
            return true;
    }
    return false;
}

// Whether a capture from `from` to `to`, by a piece other than the king of
// `own` on `king`, leaves that king attacked when it is safe now. Only the
// point the piece leaves can open a line or a horse's leg: the target holds
// a piece before and after, now one of the king's side, which strikes
// nothing and screens as the taken piece did. So the answer is the line
// through `from` and the horses over a leg on `from`, on the board after.
inline bool captureExposesKing(const GameState& state, int king, Side own, const SquareSet& occupied,
                               int from, int to)
{
    return kingOpenings.around[king].has(from) && openingExposesKing(state, king, own, occupied, from, to);
}

// Calls `f` with each of the four directions as a constant, in order, so that
// the line walks inside compile to one direction's bit operations each; stops
// at the first call that returns true and says whether one did.
template <typename F>
inline bool anyDirection(F&& f)
{
    return f(std::integral_constant<int, 0>{}) || f(std::integral_constant<int, 1>{}) ||
           f(std::integral_constant<int, 2>{}) || f(std::integral_constant<int, 3>{});
}

// Whether the mover's king is attacked depends only on its horse-leg points,
// the points holding an attacking horse, and along each line the points up to
// the second piece met (the one a rook, king or pawn would strike from, or a
// cannon's screen and the cannon). A move of another piece is judged by
// looking again only at the lines and horses its two points touch, on the
// board as it would be after the move; the others strike, or not, as they do
// now, so a move touching none of them is legal exactly when the king is safe
// now. This lists exactly what making every move and testing for check would
// list, several times faster. King moves are tested on the board.
class KingWatch {
public:
    KingWatch(const GameState& state, const HeldSquares& held, Side own)
        : state_(state), own_(own), attacker_(static_cast<Side>(1 - own)), attackerHeld_(held.side[1 - own])
    {
        occupied_.low = held.side[Dark].low | held.side[Light].low;
        occupied_.high = held.side[Dark].high | held.side[Light].high;
    }

    // Finds the king and the points that matter to it. With `marking`, every
    // such point is marked in a table that reasons() reads in one step, which
    // pays off over the many moves of a full list; without, reasonsOf()
    // works them out from the lines' two pieces and the horses' points.
    // Each line is walked as its own direction's bit operations.
    template <bool marking>
    void build()
    {
        const PieceKind* kind = state_.searchKind;
        const Side* sideOf = state_.searchSideOf;
        // The first king in square order among the palace points held (by
        // either side, as the attack test looks for it).
        SquareSet palace = palaceSets[own_];
        palace.low &= occupied_.low;
        palace.high &= occupied_.high;
        for (int king = nextSquare(palace); king >= 0; king = nextSquare(palace)) {
            if (kind[king] != King) continue;
            if (marking) {
                // Copied from zeros rather than filled: the compiler then
                // clears the table with a few wide stores.
                const std::uint8_t zeros[BoardSquares] = {};
                std::memcpy(reasons_, zeros, sizeof reasons_);
            }
            anyDirection([&](auto directionConstant) {
                watchLine<decltype(directionConstant)::value, marking>(king);
                return false;
            });
            // Every leg, and the opponent's horses among the points a horse
            // could strike from.
            horsePoints_ = horseWatch.legs[king];
            SquareSet horses = horseWatch.sources[king];
            horses.low &= attackerHeld_.low;
            horses.high &= attackerHeld_.high;
            for (int horse = nextSquare(horses); horse >= 0; horse = nextSquare(horses)) {
                if (kind[horse] != Horse) continue;
                const int leg = king + horseWatch.legOffset[horse - king + HorseWatch::Reach];
                if (sideOf[leg] == NoSide) horseStrikes_ = true;
                horsePoints_.add(horse);
                if (marking) mark(leg, HorseReason);
            }
            king_ = king;
            // In check every point that matters is marked, the exposing
            // ones among them.
            if (marking && inCheck()) markAllReasons(king);
            return;
        }
    }

    // One line of build(): its first two pieces among the points held, what
    // they strike with, and with `marking` the line's exposing reasons.
    template <int direction, bool marking>
    void watchLine(int king)
    {
        const PieceKind* kind = state_.searchKind;
        const Side* sideOf = state_.searchSideOf;
        const auto bit = static_cast<std::uint8_t>(1 << direction);
        first_[direction] = NoPlace;
        second_[direction] = NoPlace;
        reach_[direction] = static_cast<std::int8_t>(straightRays.length[king][direction] - 1);
        SquareSet onLine = reachSets.ray[king][direction];
        onLine.low &= occupied_.low;
        onLine.high &= occupied_.high;
        const int firstSquare = nearestOnLine(onLine, direction);
        if (firstSquare < 0) return;
        const int k = kingLinePlaces.place[king][firstSquare] & 15;
        first_[direction] = static_cast<std::uint8_t>(k);
        if (sideOf[firstSquare] == attacker_) {
            const PieceKind piece = kind[firstSquare];
            if (piece == Rook || piece == King ||
                (piece == Pawn && k == 0 && direction != blindDirection[own_])) {
                lineStrikes_ |= bit;
                firstStrikes_ |= bit;
            }
            if (piece == Cannon) firstCannon_ |= bit;
        }
        onLine.flip(firstSquare);
        const int secondSquare = nearestOnLine(onLine, direction);
        if (secondSquare >= 0) {
            second_[direction] = static_cast<std::uint8_t>(kingLinePlaces.place[king][secondSquare] & 15);
            reach_[direction] = static_cast<std::int8_t>(second_[direction]);
            if (sideOf[secondSquare] == attacker_ && kind[secondSquare] == Cannon) {
                lineStrikes_ |= bit;
                secondStrikes_ |= bit;
            }
            onLine.flip(secondSquare);
        }
        if (marking)
            markExposingLine(king, direction, secondSquare >= 0 ? nearestOnLine(onLine, direction) : -1);
    }

    bool watching() const { return king_ >= 0; }

    Side sideOf(int square) const { return state_.searchSideOf[square]; }
    PieceKind kindOf(int square) const { return state_.searchKind[square]; }

    // Every point a move may change the king's safety from: along each line
    // the points up to the second piece, the horses' legs and the points of
    // the opponent's horses.
    void markAllReasons(int king)
    {
        for (int direction = 0; direction < 4; ++direction) {
            const std::uint8_t* ray = straightRays.square[king][direction];
            const auto bit = static_cast<std::uint8_t>(1 << direction);
            for (int k = 0; k <= reach_[direction]; ++k) mark(ray[k], bit);
        }
        const int horses = horseAttackers.count[king];
        for (int i = 0; i < horses; ++i) {
            const int horse = horseAttackers.horse[king][i];
            mark(horseAttackers.leg[king][i], HorseReason);
            if (horsePoints_.has(horse)) mark(horse, HorseReason);
        }
    }

    // With the king safe, the only moves that can expose it: a piece leaving
    // a line's first point when an opponent's rook or king stands second or
    // an opponent's cannon third, or leaving the second point with such a
    // cannon third (a piece moving along the line exposes the king only
    // where leaving the line would); a piece arriving in front of an
    // opponent's cannon that is a line's first piece (it becomes the
    // screen); and a piece leaving the leg of an opponent's horse. Arriving
    // anywhere else on a line only adds a piece of the king's own side among
    // the first two; arriving on a leg or taking a horse only blocks.
    //
    // The exposing reasons of one line, given the square of its third piece
    // (-1 if none): with the first piece gone the second is the first and
    // the third the second; with the second gone the third is.
    __attribute__((always_inline)) void markExposingLine(int king, int direction, int third)
    {
        const int first = first_[direction];
        if (first == NoPlace) return;
        const std::uint8_t* ray = straightRays.square[king][direction];
        const auto bit = static_cast<std::uint8_t>(1 << direction);
        const int second = second_[direction];
        if (second != NoPlace) {
            const bool thirdIsCannon = third >= 0 && sideOf(third) == attacker_ && kindOf(third) == Cannon;
            const PieceKind secondKind = kindOf(ray[second]);
            const bool secondStrikesFirst =
                sideOf(ray[second]) == attacker_ && (secondKind == Rook || secondKind == King);
            if (thirdIsCannon || secondStrikesFirst) mark(ray[first], bit);
            if (thirdIsCannon) mark(ray[second], bit);
        }
        if ((firstCannon_ & bit) != 0) {
            for (int k = 0; k < first; ++k) mark(ray[k], bit);
        }
    }

    void mark(int square, std::uint8_t reason)
    {
        reasons_[square] |= reason;
        marked_.add(square);
    }

    // The points reasons() is not 0 on, once build<true> has marked them.
    const SquareSet& markedPoints() const { return marked_; }

    // What isInCheck says of the mover: its king exists and is attacked.
    bool inCheck() const { return lineStrikes_ != 0 || horseStrikes_; }

    // Why a move from or to the square may change the king's safety; 0 if
    // it cannot. reasons() reads the table that build<true> fills.
    std::uint8_t reasons(int square) const { return reasons_[square]; }
    std::uint8_t reasonsOf(int square) const
    {
        const std::uint8_t place = kingLinePlaces.place[king_][square];
        std::uint8_t reasons = horsePoints_.has(square) ? HorseReason : 0;
        if (place != 0xFF && (place & 15) <= reach_[place >> 4])
            reasons |= static_cast<std::uint8_t>(1 << (place >> 4));
        return reasons;
    }

    // Whether the king is attacked once the piece on `from` stands on `to`;
    // `fromReasons` and `toReasons` are reasons() of the two points.
    bool attackedAfter(std::uint8_t fromReasons, std::uint8_t toReasons, int from, int to) const
    {
        const std::uint8_t reasons = fromReasons | toReasons;
        // What the move does not touch strikes, or not, as it does now.
        if ((lineStrikes_ & ~reasons) != 0) return true;
        if ((reasons & HorseReason) == 0 && horseStrikes_) return true;
        for (unsigned lines = reasons & 15u; lines != 0; lines &= lines - 1) {
            const int direction = std::countr_zero(lines);
            const bool strikes = (fromReasons & (1u << direction)) != 0 ? lineAttacks(direction, from, to)
                                                                        : arrivalStrikes(direction, to);
            if (strikes) return true;
        }
        return (reasons & HorseReason) != 0 && horseAttacks(from, to);
    }

private:
    static constexpr std::uint8_t HorseReason = 16;
    static constexpr int NoPlace = KingLinePlaces::NoPlace;

    // lineAttacks for a piece that arrives on the line at `to`, no nearer
    // than the second piece, from a point that changes nothing on it: in
    // front of the first piece it screens that one, on the first piece it
    // takes it and screens the second, and behind it, it leaves the first
    // piece the striker and takes the second's place.
    bool arrivalStrikes(int direction, int to) const
    {
        const int place = kingLinePlaces.place[king_][to] & 15;
        const int first = first_[direction];
        const unsigned bit = 1u << direction;
        if (place < first) return (firstCannon_ & bit) != 0;
        if (place == first) return (secondStrikes_ & bit) != 0;
        return (firstStrikes_ & bit) != 0;
    }

    Side sideAfter(int square, int from, int to) const
    {
        return square == from ? Side{NoSide} : square == to ? own_ : state_.searchSideOf[square];
    }

    // The straight-line part of the attack test for the king's square, from
    // the first two pieces of the line as they stand: the move takes one away
    // at `from` and puts one of the king's own side at `to`.
    bool lineAttacks(int direction, int from, int to) const
    {
        const std::uint8_t* place = kingLinePlaces.place[king_];
        const int fromPlace = place[from] >> 4 == direction ? place[from] & 15 : NoPlace;
        const int toPlace = place[to] >> 4 == direction ? place[to] & 15 : NoPlace;
        // A piece leaving the line for a point off it: the answer depends on
        // `from` alone, and a piece's moves come one after another.
        const bool leavesLine = toPlace == NoPlace;
        if (leavesLine && leftFrom_[direction] == from) return leftStrikes_[direction];
        const bool strikes = lineStrikesAfter(direction, fromPlace, toPlace);
        if (leavesLine) {
            leftFrom_[direction] = static_cast<std::int8_t>(from);
            leftStrikes_[direction] = strikes;
        }
        return strikes;
    }

    bool lineStrikesAfter(int direction, int fromPlace, int toPlace) const
    {
        int first = first_[direction];
        int second = second_[direction];
        if (first == fromPlace) {
            first = second;
            second = nextPiece(direction, second);
        } else if (second == fromPlace) {
            second = nextPiece(direction, second);
        }
        if (toPlace < first) {
            second = first;
            first = toPlace;
        } else if (toPlace != first && toPlace < second) {
            second = toPlace;
        }
        const std::uint8_t* ray = straightRays.square[king_][direction];
        const Side* sideOf = state_.searchSideOf;
        const PieceKind* kind = state_.searchKind;
        if (first != NoPlace && first != toPlace && sideOf[ray[first]] == attacker_) {
            const PieceKind piece = kind[ray[first]];
            if (piece == Rook || piece == King) return true;
            if (piece == Pawn && first == 0 && direction != blindDirection[own_]) return true;
        }
        if (second == NoPlace || second == toPlace) return false;
        return sideOf[ray[second]] == attacker_ && kind[ray[second]] == Cannon;
    }

    // The place of the next piece on the line beyond place `after`, NoPlace if none.
    int nextPiece(int direction, int after) const
    {
        if (after == NoPlace) return NoPlace;
        const std::uint8_t* ray = straightRays.square[king_][direction];
        const int length = straightRays.length[king_][direction];
        int k = after + 1;
        while (k < length && state_.searchSideOf[ray[k]] == NoSide) ++k;
        return k < length ? k : NoPlace;
    }

    bool horseAttacks(int from, int to) const
    {
        const int horses = horseAttackers.count[king_];
        for (int i = 0; i < horses; ++i) {
            const int t = horseAttackers.horse[king_][i];
            if (t == to || state_.searchKind[t] != Horse || state_.searchSideOf[t] != attacker_) continue;
            if (sideAfter(horseAttackers.leg[king_][i], from, to) == NoSide) return true;
        }
        return false;
    }

    const GameState& state_;
    Side own_;
    Side attacker_;
    int king_ = -1;
    // The lines (bits by direction) and horses that strike the king now.
    std::uint8_t lineStrikes_ = 0;
    // Per line, whether its first piece strikes (a rook, the king, a pawn
    // next to it), whether that piece is a cannon of the opponent's, and
    // whether the second piece strikes (a cannon).
    std::uint8_t firstStrikes_ = 0;
    std::uint8_t firstCannon_ = 0;
    std::uint8_t secondStrikes_ = 0;
    // The last piece seen leaving each line, and whether the line then strikes.
    mutable std::int8_t leftFrom_[4] = {-1, -1, -1, -1};
    mutable bool leftStrikes_[4] = {};
    bool horseStrikes_ = false;
    // Per line, the places (distances from the king, from 0) of the first
    // and second piece, NoPlace where there is none; and the farthest place
    // a move may change the line's strike from: the second piece, or the
    // line's end without one.
    std::uint8_t first_[4];
    std::uint8_t second_[4];
    std::int8_t reach_[4];
    // The horses' legs and the points of the opponent's horses that could strike.
    SquareSet horsePoints_;
    SquareSet attackerHeld_;
    SquareSet occupied_;
    std::uint8_t reasons_[BoardSquares];
    SquareSet marked_;
};

// Opens the list of searchSide at searchPly; false, with the check answer
// given, where no list can be made.
inline bool openMoveList(GameState& state, bool* inCheck)
{
    const int ply = state.searchPly;
    if (ply < 0 || ply >= SearchPlyCapacity) return false;
    std::int16_t& start = state.moveStart[ply];
    if (start < 0 || start > MoveCapacity) start = MoveCapacity;
    state.moveEnd[ply] = start;
    if (!hasRoomToGenerate(state, ply) || state.searchSide < Dark || state.searchSide > Light) {
        if (inCheck != nullptr) *inCheck = isInCheck(state, state.searchSide);
        return false;
    }
    return true;
}

// Per side, square and kind, the points a piece there may take on: a step
// piece's step targets, a slider's four lines. Most pieces have nothing of
// the opponent's there, which one test finds before the piece's own walk.
// By square first, so that the kind is the last index and costs no
// multiplication.
struct CaptureReach {
    SquareSet reach[2][BoardSquares][8];
};

constexpr CaptureReach makeCaptureReach()
{
    CaptureReach captures{};
    for (int side = Dark; side <= Light; ++side) {
        for (int piece = Pawn; piece < Empty; ++piece) {
            for (int square = 0; square < BoardSquares; ++square) {
                SquareSet& reach = captures.reach[side][square][piece];
                reach = reachSets.step[side][piece][square];
                if (piece != Rook && piece != Cannon) continue;
                for (int direction = 0; direction < 4; ++direction) {
                    reach.low |= reachSets.ray[square][direction].low;
                    reach.high |= reachSets.ray[square][direction].high;
                }
            }
        }
    }
    return captures;
}

inline constexpr CaptureReach captureReach = makeCaptureReach();

// The own pieces of searchSide with something of the opponent's in their
// capture reach. Most have none: found in a loop of its own, which keeps
// all it needs in registers, before any piece's walk; each bit is set
// without a branch on whether the piece has something in reach.
inline SquareSet piecesInReach(const GameState& state, const HeldSquares& held)
{
    const Side own = static_cast<Side>(state.searchSide);
    const PieceKind* kind = state.searchKind;
    const SquareSet pieces = held.side[own];
    const SquareSet prey = held.side[state.searchOther];
    const SquareSet(*reach)[8] = captureReach.reach[own];
    SquareSet active;
    for (std::uint64_t bits = pieces.low; bits != 0; bits &= bits - 1) {
        const int from = std::countr_zero(bits);
        active.low |= static_cast<std::uint64_t>(reach[from][kind[from]].meets(prey)) << from;
    }
    for (std::uint64_t bits = pieces.high; bits != 0; bits &= bits - 1) {
        const int from = 64 + std::countr_zero(bits);
        active.high |= static_cast<std::uint64_t>(reach[from][kind[from]].meets(prey)) << (from - 64);
    }
    return active;
}

// Appends the legal captures of searchSide after `end` and returns the new
// end: every own piece in square order, a rook's or cannon's four
// directions in order, the other pieces' steps in table order, the order of
// the full list, on which the search's sort of equal scores depends. Taking the king is always legal, a move
// of the king (or any move without the king found at `king`) is tried on the board, and `judge(from, to)`
// decides the others.
template <typename Judge>
int listCaptures(GameState& state, const HeldSquares& held, int king, int end, const Judge& judge)
{
    const Side own = static_cast<Side>(state.searchSide);
    const Side opponent = static_cast<Side>(state.searchOther);
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    const SquareSet pieces = held.side[own];
    const SquareSet prey = held.side[opponent];
    const SquareSet occupied{pieces.low | prey.low, pieces.high | prey.high};

    const auto add = [&](const int from, const int to, const PieceKind piece) __attribute__((always_inline))
    {
        if (end >= MoveCapacity) return;
        const PieceKind victim = kind[to];
        if (victim != King) {
            const bool legal = piece == King || king < 0
                                   ? isLegalByTrial(state, CycleCandidates(), occupied, from, to)
                                   : judge(from, to);
            if (!legal) return;
        }
        MoveEntry& entry = state.moves[end++];
        entry.from = static_cast<std::uint8_t>(from);
        entry.to = static_cast<std::uint8_t>(to);
        entry.score = static_cast<std::int16_t>((victim + 1) * 100 - piece);
    };

    // Only the first piece met (the rook's) or the second (the cannon's,
    // past its screen) can be taken: found among the points held, without
    // walking the empty ones.
    const auto slide = [&](const int from, const auto piece) __attribute__((always_inline))
    {
        anyDirection([&](const auto direction) __attribute__((always_inline)) {
            if (!reachSets.ray[from][direction].meets(prey)) return false;
            SquareSet onLine = reachSets.ray[from][direction];
            onLine.low &= occupied.low;
            onLine.high &= occupied.high;
            int target = nearestOnLine(onLine, direction);
            if (piece == Cannon && target >= 0) {
                onLine.flip(target);
                target = nearestOnLine(onLine, direction);
            }
            if (target >= 0 && sideOf[target] == opponent) add(from, target, piece);
            return false;
        });
    };

    const auto step = [&](const int from, const auto piece) __attribute__((always_inline))
    {
        const int count = stepTargets.count[own][piece][from];
        const std::uint8_t* targets = stepTargets.to[own][piece][from];
        const std::uint8_t* guards = stepTargets.guard[own][piece][from];
        for (int i = 0; i < count; ++i) {
            const int to = targets[i];
            if (sideOf[to] != opponent) continue;
            if (guards[i] != StepTargets::NoGuard && sideOf[guards[i]] != NoSide) continue;
            add(from, to, piece);
        }
    };

    // Ascending: the low half first, each half from its lowest bit; each
    // kind's walk compiled for that kind.
    const SquareSet active = piecesInReach(state, held);
    for (int half = 0; half < 2; ++half) {
        for (std::uint64_t bits = half == 0 ? active.low : active.high; bits != 0; bits &= bits - 1) {
            const int from = 64 * half + std::countr_zero(bits);
            switch (kind[from]) {
                case Pawn:
                    step(from, std::integral_constant<PieceKind, Pawn>{});
                    break;
                case Advisor:
                    step(from, std::integral_constant<PieceKind, Advisor>{});
                    break;
                case Elephant:
                    step(from, std::integral_constant<PieceKind, Elephant>{});
                    break;
                case Horse:
                    step(from, std::integral_constant<PieceKind, Horse>{});
                    break;
                case Cannon:
                    slide(from, std::integral_constant<PieceKind, Cannon>{});
                    break;
                case Rook:
                    slide(from, std::integral_constant<PieceKind, Rook>{});
                    break;
                case King:
                    step(from, std::integral_constant<PieceKind, King>{});
                    break;
                default:
                    break;
            }
        }
    }
    return end;
}

// The capture list. With the king safe a capture is judged by the point it
// leaves alone; in check, by the king watch.
bool generateCaptureList(GameState& state, bool* inCheckAnswer, const HeldSquares& held)
{
    if (!openMoveList(state, inCheckAnswer)) return false;
    const int ply = state.searchPly;
    const Side own = static_cast<Side>(state.searchSide);
    const SquareSet occupied{held.side[Dark].low | held.side[Light].low,
                             held.side[Dark].high | held.side[Light].high};
    const int king = palaceKing(state, own, occupied);
    const bool inCheck = king >= 0 && kingAttackedHeld(state, king, own, occupied, held.side[1 - own]);
    int end = state.moveEnd[ply];
    if (inCheck) {
        KingWatch watch(state, held, own);
        watch.build<false>();
        // Legal only if it ends the check: the watch looks again at what the
        // two points touch.
        end = listCaptures(state, held, king, end, [&](const int from, const int to) {
            const std::uint8_t fromReasons = watch.reasonsOf(from);
            const std::uint8_t toReasons = watch.reasonsOf(to);
            return (fromReasons | toReasons) != 0 && !watch.attackedAfter(fromReasons, toReasons, from, to);
        });
    } else {
        end = listCaptures(state, held, king, end, [&](const int from, const int to) {
            return !captureExposesKing(state, king, own, occupied, from, to);
        });
    }

    if (inCheckAnswer != nullptr) *inCheckAnswer = inCheck;
    state.moveEnd[ply] = static_cast<std::int16_t>(end);
    state.moveStart[ply + 1] = state.moveEnd[ply];
    state.moveEnd[ply + 1] = state.moveEnd[ply];
    return state.moveEnd[ply] > state.moveStart[ply];
}

// The most targets one piece can have: a rook or cannon in the open reaches
// 8 points along its row and 9 along its file.
constexpr int MostTargetsOfAPiece = 17;

// A point past the board's walls that the full list's board copy always
// holds free, the guard of a step that has none.
constexpr int FreePoint = RayEnd + 1;

// stepTargets for one piece in one block: each target with its guard, the
// steps without one guarded by FreePoint.
struct StepList {
    std::uint8_t count;
    std::uint8_t to[8];
    std::uint8_t guard[8];
};

struct StepLists {
    StepList list[2][7][BoardSquares];
};

constexpr StepLists makeStepLists()
{
    StepLists lists{};
    for (int side = Dark; side <= Light; ++side) {
        for (int piece = Pawn; piece < Empty; ++piece) {
            for (int from = 0; from < BoardSquares; ++from) {
                StepList& list = lists.list[side][piece][from];
                list.count = stepTargets.count[side][piece][from];
                for (int i = 0; i < list.count; ++i) {
                    const std::uint8_t guard = stepTargets.guard[side][piece][from][i];
                    list.to[i] = stepTargets.to[side][piece][from][i];
                    list.guard[i] = guard == StepTargets::NoGuard ? FreePoint : guard;
                }
            }
        }
    }
    return lists;
}

inline constexpr StepLists stepLists = makeStepLists();

// The full legal move list of searchSide, as generate<true> walks the
// captures: pieces in square order, steps in table order, slides outwards.
// Each piece is judged by the cheapest test that decides exactly what making
// the move and testing for check and repetition decides, chosen once for all
// of its moves.
class FullList {
public:
    // Kept out of line: inlined into the walk's function it costs the walk
    // more than the call.
    __attribute__((noinline)) FullList(GameState& state, const HeldSquares& held, int ply)
        : state_(state),
          own_(static_cast<Side>(state.searchSide)),
          opponent_(static_cast<Side>(state.searchOther)),
          watch_(state, held, own_),
          cycles_(state.turnStatus.load(std::memory_order_relaxed) == TurnStatus::ComputerToMove
                      ? CycleCandidates(state)
                      : CycleCandidates()),
          occupied_{held.side[Dark].low | held.side[Light].low, held.side[Dark].high | held.side[Light].high},
          prey_(held.side[state.searchOther]),
          end_(state.moveEnd[ply]),
          ownSteps_(stepLists.list[state.searchSide])
    {
        // The sides with a wall at RayEnd, for walks that need no count. Every
        // legality test leaves the board as it found it, so the copy stays true.
        std::memcpy(side_, state.searchSideOf, BoardSquares);
        side_[RayEnd] = Wall;
        side_[FreePoint] = NoSide;
        watch_.build<true>();
        // With the king safe, a piece other than the king leaving a point
        // the watch marks nothing on, with no cycle to close from there, can
        // expose the king only by where it arrives: it takes the short way.
        if (watch_.watching() && !watch_.inCheck()) {
            const SquareSet& pieces = held.side[own_];
            const SquareSet& marked = watch_.markedPoints();
            const SquareSet starts = cycles_.startPoints();
            shortWay_.low = pieces.low & ~marked.low & ~starts.low;
            shortWay_.high = pieces.high & ~marked.high & ~starts.high;
        }
    }

    // Ascending: the low half first, each half from its lowest bit.
    int listAll(const SquareSet& pieces)
    {
        for (std::uint64_t bits = pieces.low; bits != 0; bits &= bits - 1) visit(std::countr_zero(bits));
        for (std::uint64_t bits = pieces.high; bits != 0; bits &= bits - 1)
            visit(64 + std::countr_zero(bits));
        return end_;
    }

private:
    __attribute__((always_inline)) void visit(const int from)
    {
        const PieceKind piece = state_.searchKind[from];
        // Only a piece whose moves could overflow the table needs a test of
        // room before each move.
        if (shortWay_.has(from) && piece != King && end_ + MostTargetsOfAPiece <= MoveCapacity) {
            walk<false>(from, piece, [&](int to, PieceKind victim) {
                const std::uint8_t toReasons = watch_.reasons(to);
                return toReasons == 0 || victim == King || !watch_.attackedAfter(0, toReasons, from, to);
            });
        } else {
            visitOther(from, piece);
        }
    }

    // A piece the short way cannot judge: the king, any piece while the king
    // is in check or on a board without it, a piece the watch marks or that
    // may close a cycle, and any piece while the table is nearly full.
    __attribute__((always_inline)) void visitOther(const int from, const PieceKind piece)
    {
        const bool byTrial = piece == King || !watch_.watching();
        if (end_ + MostTargetsOfAPiece > MoveCapacity) {
            walk<true>(from, piece, [&](int to, PieceKind victim) {
                return byTrial ? isLegalByTrial(state_, cycles_, occupied_, from, to)
                               : isLegalWatched(from, to, victim);
            });
        } else if (piece == King && isOnlyKingInPalace(from)) {
            walk<false>(from, piece,
                        [&](int to, PieceKind victim) { return isLegalKingStep(from, to, victim); });
        } else if (byTrial) {
            walk<false>(from, piece, [&](int to, PieceKind) {
                return isLegalByTrial(state_, cycles_, occupied_, from, to);
            });
        } else {
            walk<false>(from, piece,
                        [&](int to, PieceKind victim) { return isLegalWatched(from, to, victim); });
        }
    }

    // Whether the king on `from` is the only king among the points held in
    // its palace: the check test after any of its steps then finds it on its
    // target, as the first king there.
    bool isOnlyKingInPalace(int from) const
    {
        SquareSet palace = palaceSets[own_];
        palace.low &= occupied_.low;
        palace.high &= occupied_.high;
        palace.flip(from);
        for (int square = nextSquare(palace); square >= 0; square = nextSquare(palace)) {
            if (state_.searchKind[square] == King) return false;
        }
        return true;
    }

    // isLegalByTrial for a step of the only king in its palace.
    bool isLegalKingStep(int from, int to, PieceKind victim) const
    {
        if (victim == King) return true;
        if (isAttackedAfterKingStep(from, to)) return false;
        return !cycles_.mayClose(state_, static_cast<Square>(from), static_cast<Square>(to)) ||
               !moveCompletesRepetition(state_, static_cast<Square>(from), static_cast<Square>(to));
    }

    // kingAttackedAt for the king stepped from `from` to `to`, read on the
    // board as it stands: the test reads no point but those held after the
    // step, and of those only `to` differs, which it never reads (a horse's
    // leg or point is never next to `to`, where the king came from). A line
    // or a horse's point that holds nothing of the opponent's cannot strike.
    bool isAttackedAfterKingStep(int from, int to) const
    {
        const PieceKind* kind = state_.searchKind;
        const Side* sideOf = state_.searchSideOf;
        SquareSet occupiedAfter = occupied_;
        occupiedAfter.flip(from);
        occupiedAfter.add(to);
        const bool lineStrikes = anyDirection([&](auto directionConstant) {
            constexpr int direction = decltype(directionConstant)::value;
            const SquareSet& ray = reachSets.ray[to][direction];
            if (!ray.meets(prey_)) return false;
            SquareSet onLine{ray.low & occupiedAfter.low, ray.high & occupiedAfter.high};
            const int first = nearestOnLine(onLine, direction);
            if (sideOf[first] == opponent_) {
                // The opponent's king strikes from anywhere on the line.
                const PieceKind piece = kind[first];
                if (piece == Rook || piece == King) return true;
                if (piece == Pawn && first == straightRays.square[to][direction][0] &&
                    direction != blindDirection[own_])
                    return true;
            }
            onLine.flip(first);
            const int second = nearestOnLine(onLine, direction);
            return second >= 0 && sideOf[second] == opponent_ && kind[second] == Cannon;
        });
        if (lineStrikes) return true;
        SquareSet horses = horseWatch.sources[to];
        horses.low &= prey_.low;
        horses.high &= prey_.high;
        for (int horse = nextSquare(horses); horse >= 0; horse = nextSquare(horses)) {
            if (kind[horse] == Horse &&
                sideOf[to + horseWatch.legOffset[horse - to + HorseWatch::Reach]] == NoSide)
                return true;
        }
        return false;
    }

    // isLegalTestedMove for a piece other than the king, from the watch.
    bool isLegalWatched(int from, int to, PieceKind victim) const
    {
        if (victim == King) return true;
        const std::uint8_t fromReasons = watch_.reasons(from);
        const std::uint8_t toReasons = watch_.reasons(to);
        const bool safe = (fromReasons | toReasons) == 0
                              ? !watch_.inCheck()
                              : !watch_.attackedAfter(fromReasons, toReasons, from, to);
        return safe && (!cycles_.mayClose(state_, static_cast<Square>(from), static_cast<Square>(to)) ||
                        !moveCompletesRepetition(state_, static_cast<Square>(from), static_cast<Square>(to)));
    }

    // Offers every target of the piece on `from` to `isLegal(to, victim)`,
    // victim the kind on the target (Empty on a free point), and lists the
    // moves it passes with their ordering scores.
    template <bool checkRoom, typename Judge>
    __attribute__((always_inline)) void walk(const int from, const PieceKind piece, Judge isLegal)
    {
        // Kept in locals: the byte stores of the list could otherwise be
        // taken to change the members between any two moves.
        const std::int16_t* history = state_.history[from];
        MoveEntry* moves = state_.moves;
        int end = end_;
        const auto offer = [&](const int to, const PieceKind victim) __attribute__((always_inline))
        {
            if (checkRoom && end >= MoveCapacity) return;
            if (!isLegal(to, victim)) return;
            MoveEntry& entry = moves[end++];
            entry.from = static_cast<std::uint8_t>(from);
            entry.to = static_cast<std::uint8_t>(to);
            entry.score =
                victim != Empty ? static_cast<std::int16_t>((victim + 1) * 100 - piece) : history[to];
        };
        const Side* side = side_;
        const Side own = own_;
        const Side opponent = opponent_;
        const PieceKind* kind = state_.searchKind;
        if (piece == Rook || piece == Cannon) {
            for (int direction = 0; direction < 4; ++direction) {
                const std::uint8_t* ray = straightRays.square[from][direction];
                for (; side[*ray] == NoSide; ++ray) offer(*ray, Empty);
                if (*ray == RayEnd) continue;
                if (piece == Cannon) {
                    // The first piece is the screen; the next one may be taken.
                    ++ray;
                    while (side[*ray] == NoSide) ++ray;
                }
                if (side[*ray] == opponent) offer(*ray, kind[*ray]);
            }
            end_ = end;
            return;
        }
        const StepList& steps = ownSteps_[piece][from];
        const int count = steps.count;
        for (int i = 0; i < count; ++i) {
            const int to = steps.to[i];
            const Side owner = side[to];
            if (owner == own) continue;
            if (side[steps.guard[i]] != NoSide) continue;
            // The search board holds a kind exactly where it holds a side.
            assert((owner == NoSide) == (kind[to] == Empty));
            offer(to, owner == NoSide ? PieceKind{Empty} : kind[to]);
        }
        end_ = end;
    }

    GameState& state_;
    const Side own_;
    const Side opponent_;
    KingWatch watch_;
    const CycleCandidates cycles_;
    const SquareSet occupied_;
    const SquareSet prey_;
    int end_;
    SquareSet shortWay_;
    const StepList (*ownSteps_)[BoardSquares];
    Side side_[FreePoint + 1];
};

bool generateFullList(GameState& state, const HeldSquares& held)
{
    if (!openMoveList(state, nullptr)) return false;
    const int ply = state.searchPly;
    FullList list(state, held, ply);
    const auto end = static_cast<std::int16_t>(list.listAll(held.side[state.searchSide]));
    state.moveEnd[ply] = end;
    state.moveStart[ply + 1] = end;
    state.moveEnd[ply + 1] = end;
    return end > state.moveStart[ply];
}

}  // namespace

HeldSquares heldSquares(const GameState& state)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    // Gathers the top bit of each byte into the top byte, byte i to bit 56 + i.
    constexpr std::uint64_t gather = 0x0102040810204080ULL;
    // The top bit of each byte of `bytes` equal to `who`.
    const auto equalBytes = [](std::uint64_t bytes, Side who) {
        const std::uint64_t differ = bytes ^ (ones * who);
        return ~(((differ & low7) + low7) | differ | low7);
    };
    const Side* sideOf = state.searchSideOf;
    HeldSquares held;
    SquareSet& dark = held.side[Dark];
    SquareSet& light = held.side[Light];
    // Eight points at a time, then the two left over.
    for (int word = 0; word < BoardSquares / 8; ++word) {
        std::uint64_t bytes;
        std::memcpy(&bytes, sideOf + word * 8, sizeof bytes);
        const int shift = 8 * (word & 7);
        std::uint64_t& darkHalf = word < 8 ? dark.low : dark.high;
        std::uint64_t& lightHalf = word < 8 ? light.low : light.high;
        darkHalf |= ((equalBytes(bytes, Dark) >> 7) * gather) >> 56 << shift;
        lightHalf |= ((equalBytes(bytes, Light) >> 7) * gather) >> 56 << shift;
    }
    for (int square = BoardSquares / 8 * 8; square < BoardSquares; ++square) {
        if (sideOf[square] == Dark) dark.add(square);
        if (sideOf[square] == Light) light.add(square);
    }
    return held;
}

bool generateMoves(GameState& state)
{
    return generateFullList(state, heldSquares(state));
}

bool generateCaptures(GameState& state)
{
    return generateCaptureList(state, nullptr, heldSquares(state));
}

bool generateCaptures(GameState& state, bool& inCheck)
{
    return generateCaptureList(state, &inCheck, heldSquares(state));
}

bool generateMoves(GameState& state, const HeldSquares& held)
{
    assert(held == heldSquares(state));
    return generateFullList(state, held);
}

bool generateCaptures(GameState& state, bool& inCheck, const HeldSquares& held)
{
    assert(held == heldSquares(state));
    return generateCaptureList(state, &inCheck, held);
}

void addMove(GameState& state, Square from, Square to)
{
    const int ply = state.searchPly;
    if (ply < 0 || ply >= SearchPlyCapacity || state.moveEnd[ply] < 0) return;
    if (state.plyListLength < 0 || state.plyListLength >= PlyCapacity) return;
    appendIfLegal(state, ply, from, to);
}

bool isLegalMove(GameState& state, Square from, Square to)
{
    if (state.plyListLength < 0 || state.plyListLength >= PlyCapacity) return false;
    return isLegalTestedMove(state, from, to);
}

// Both run outside a search: the repetition rule's material test needs counts
// of this board, not those an earlier search left behind.
bool hasLegalMove(GameState& state)
{
    copyToSearchBoard(state);
    countPieces(state);
    return generateMoves(state);
}

bool isLegalHumanMove(GameState& state, Square from, Square to)
{
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
    generateMoves(state);
    for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i) {
        if (state.moves[i].from == from && state.moves[i].to == to) return true;
    }
    return false;
}

}  // namespace torvex
