// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
#include "tests/bench/frozen/search.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "tests/bench/frozen/attack.h"
#include "tests/bench/frozen/evaluation.h"
#include "tests/bench/frozen/move_generation.h"
#include "tests/bench/frozen/search_board.h"

namespace torvex::frozen {

namespace {

constexpr int PvBoost = 1000;

inline std::int16_t narrow(int value)
{
    return static_cast<std::int16_t>(value);
}

}  // namespace

Search::Search(GameState& game)
    : state(game), darkTableSum(tableSum(game)), darkCountTerm(countTermBetween(game, Dark, Light))
{
}

std::int16_t Search::think()
{
    // Step 1. A stop request belongs to the search it was meant for.
    state.abortSearch.store(0, std::memory_order_relaxed);

    // Step 2. A fresh search board at ply 0 with an empty ply list.
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
    darkTableSum = tableSum(state);
    darkCountTerm = countTermBetween(state, Dark, Light);

    // Step 3. The first iteration's root boost matches nothing the last search
    // found first (no move starts where it did).
    state.pv[0][0].from = 1;

    // Step 4. An empty history table and no best move yet.
    for (auto& row : state.history) std::fill(std::begin(row), std::end(row), 0);
    state.bestFrom = NoMove;

    // Step 5. A new seed for the window's random widening; a fresh node count.
    random.seed(nextSearchSeed());
    stats.nodes = 0;

    // Step 6. The first iteration: depth 1 in the widest window.
    std::int16_t alpha = -WindowBound;
    std::int16_t beta = WindowBound;
    std::int16_t depth = 1;

    // Step 7. Iterate; a result outside the window widens that edge and
    // searches the same depth again.
    for (;;) {
        state.followPv = 1;
        const std::int16_t value = alphaBeta(alpha, beta, depth);
        if (value <= alpha) {
            alpha = narrow(alpha - random.next() % 20 - 20);
        } else if (value >= beta) {
            beta = narrow(beta + random.next() % 20 + 20);
        } else {
            ++depth;
            if (depth > searchDepth) return value;
            alpha = narrow(value - random.next() % 20 - 20);
            beta = narrow(value + random.next() % 20 + 20);
        }
    }
}

std::int16_t Search::alphaBeta(std::int16_t alpha, std::int16_t beta, std::int16_t depth)
{
    countNode();
    const int ply = state.searchPly;
    assert(ply >= 0 && ply <= MaxSearchPly);
    assert(state.searchOther == 1 - state.searchSide);

    // Step 1. At the horizon, or at the deepest ply the tables hold, only
    // captures and checks go on.
    if (depth <= 0) return quiesce(alpha, beta);
    if (ply >= MaxSearchPly) return standPat();

    // Step 2. Checkmate and stalemate alike lose.
    if (!generateMoves(state)) return narrow(ply - MateScore);

    // Steps 3 and 4. The last line's move first, then the ordering of the
    // rest; an empty line from this ply.
    if (state.followPv == 1) boostPvMove();
    const int sortBase = pendingCount;
    startSort();
    state.pvLength[ply] = narrow(ply);
    std::int16_t best = -WindowBound;

    // Step 5. Every move in order until one fails high or a stop is asked for.
    const int end = state.moveEnd[ply];
    for (int i = state.moveStart[ply]; i < end; ++i) {
        if (best >= beta) break;
        if (state.abortSearch.load(std::memory_order_relaxed) != 0) {
            pendingCount = sortBase;
            return WindowBound;
        }
        if (best > alpha) alpha = best;
        if (pendingCount > sortBase && pending[pendingCount - 1].lo <= i) settle(i, sortBase);
        const MoveEntry move = state.moves[i];
        const std::int16_t sumBefore = darkTableSum;
        const std::int16_t countBefore = darkCountTerm;
        std::int16_t value;
        if (makeMove(move)) {
            value = narrow(MateScore - state.searchPly);
        } else {
            value = narrow(-alphaBeta(narrow(-beta), narrow(-alpha), narrow(depth - 1)));
        }
        unmakeSearchMove(state);
        darkTableSum = sumBefore;
        darkCountTerm = countBefore;
        if (value > best) {
            state.history[move.from][move.to] = depth;
            if (ply == 0) {
                state.bestFrom = move.from;
                state.bestTo = move.to;
            }
            takeIntoPv(ply, move);
            best = value;
        }
    }
    pendingCount = sortBase;
    return best;
}

std::int16_t Search::quiesce(std::int16_t alpha, std::int16_t beta)
{
    countNode();
    const int ply = state.searchPly;
    assert(ply >= 0 && ply <= MaxSearchPly);

    // Steps 1 and 2. The side to move may stand on the evaluation.
    const std::int16_t stand = standPat();
    if (stand >= beta) return stand;
    if (stand > alpha) alpha = stand;
    if (ply >= MaxSearchPly) return stand;

    // Step 3. Without a capture only a check forces the search on, through
    // every evasion.
    bool inCheck = false;
    if (!generateCaptures(state, inCheck)) {
        if (!inCheck) return stand;
        if (!generateMoves(state)) return narrow(ply - MateScore);
    }

    // Steps 4 and 5. Ordering as in the full-width search.
    if (state.followPv == 1) boostPvMove();
    const int sortBase = pendingCount;
    startSort();
    state.pvLength[ply] = narrow(ply);
    std::int16_t best = -WindowBound;

    // Step 6. The full-width loop without the stop test and the history.
    const int end = state.moveEnd[ply];
    for (int i = state.moveStart[ply]; i < end; ++i) {
        if (best >= beta) break;
        if (best > alpha) alpha = best;
        if (pendingCount > sortBase && pending[pendingCount - 1].lo <= i) settle(i, sortBase);
        const MoveEntry move = state.moves[i];
        const std::int16_t sumBefore = darkTableSum;
        const std::int16_t countBefore = darkCountTerm;
        std::int16_t value;
        if (makeMove(move)) {
            value = narrow(MateScore - state.searchPly);
        } else {
            value = narrow(-quiesce(narrow(-beta), narrow(-alpha)));
        }
        unmakeSearchMove(state);
        darkTableSum = sumBefore;
        darkCountTerm = countBefore;
        if (value > best) {
            takeIntoPv(ply, move);
            best = value;
        }
    }
    pendingCount = sortBase;
    return best;
}

bool Search::makeMove(const MoveEntry& move)
{
    const Side mover = state.searchSideOf[move.from];
    const PieceKind piece = state.searchKind[move.from];
    darkTableSum = narrow(darkTableSum + signedPieceValue(mover, piece, move.to) -
                          signedPieceValue(mover, piece, move.from) -
                          signedPieceValue(state.searchSideOf[move.to], state.searchKind[move.to], move.to));
    const bool countChanges =
        state.searchKind[move.to] != Empty || isCornerPoint(move.from) || isCornerPoint(move.to);
    const bool capturedKing = makeSearchMove(state, packMove(move.from, move.to));
    if (countChanges) darkCountTerm = countTermBetween(state, Dark, Light);
    return capturedKing;
}

// evaluate of the search board, from the sum kept by makeMove.
std::int16_t Search::standPat() const
{
    assert(darkTableSum == tableSum(state));
    assert(darkCountTerm == countTermBetween(state, Dark, Light));
    const bool light = state.searchSide == Light;
    const int table = light ? -darkTableSum : darkTableSum;
    const int count = light ? -darkCountTerm : darkCountTerm;
    return narrow(count + table);
}

void Search::takeIntoPv(int ply, const MoveEntry& move)
{
    PvMove* row = state.pv[ply];
    const PvMove* below = state.pv[ply + 1];
    row[ply] = PvMove{move.from, move.to};
    const int length = state.pvLength[ply + 1];
    assert(length <= SearchPlyCapacity);
    for (int column = ply + 1; column < length; ++column) row[column] = below[column];
    state.pvLength[ply] = narrow(length);
}

void Search::boostPvMove()
{
    const int ply = state.searchPly;
    const PvMove wanted = state.pv[0][ply];
    state.followPv = 0;
    for (int i = state.moveStart[ply]; i < state.moveEnd[ply]; ++i) {
        MoveEntry& move = state.moves[i];
        if (move.from == wanted.from && move.to == wanted.to) {
            move.score = narrow(move.score + PvBoost);
            state.followPv = 1;
            return;
        }
    }
}

void Search::sortMoves()
{
    const int ply = state.searchPly;
    const int lo = state.moveStart[ply];
    const int hi = state.moveEnd[ply] - 1;
    if (hi == lo + 1) {
        // What the quicksort does with two entries: its pivot is the first,
        // so they change places unless the second scores lower.
        if (state.moves[hi].score >= state.moves[lo].score) std::swap(state.moves[lo], state.moves[hi]);
    } else if (lo < hi) {
        sortRange(lo, hi);
    }
}

// Quicksort around the middle entry's score. Not stable: ties come out in the
// order these exchanges leave them, which the search's move order relies on.
// The two parts are disjoint, so the second is sorted in the same call.
void Search::sortRange(int lo, int hi)
{
    MoveEntry* moves = state.moves;
    for (;;) {
        if (hi == lo + 1) {
            // The exchanges leave two entries swapped unless the second scores lower.
            if (moves[hi].score >= moves[lo].score) std::swap(moves[lo], moves[hi]);
            return;
        }
        int i;
        int j;
        partition(lo, hi, i, j);
        if (lo < j) sortRange(lo, j);
        if (i >= hi) return;
        lo = i;
    }
}

void Search::partition(int lo, int hi, int& iOut, int& jOut)
{
    MoveEntry* moves = state.moves;
    const std::int16_t pivot = moves[(lo + hi) / 2].score;
    int i = lo;
    int j = hi;
    do {
        while (moves[i].score > pivot) ++i;
        while (moves[j].score < pivot) --j;
        if (i <= j) {
            std::swap(moves[i], moves[j]);
            ++i;
            --j;
        }
    } while (i <= j);
    iOut = i;
    jOut = j;
}

void Search::startSort()
{
    const int ply = state.searchPly;
    const int lo = state.moveStart[ply];
    const int hi = state.moveEnd[ply] - 1;
    if (hi == lo + 1) {
        if (state.moves[hi].score >= state.moves[lo].score) std::swap(state.moves[lo], state.moves[hi]);
    } else if (lo < hi) {
        assert(pendingCount < MoveCapacity);
        pending[pendingCount++] = PendingRange{narrow(lo), narrow(hi)};
    }
}

void Search::settle(int index, int base)
{
    MoveEntry* moves = state.moves;
    while (pendingCount > base && pending[pendingCount - 1].lo <= index) {
        const PendingRange range = pending[--pendingCount];
        const int lo = range.lo;
        const int hi = range.hi;
        if (hi == lo + 1) {
            if (moves[hi].score >= moves[lo].score) std::swap(moves[lo], moves[hi]);
            continue;
        }
        int i;
        int j;
        partition(lo, hi, i, j);
        // The right part goes below the left one: the top stays the leftmost.
        assert(pendingCount + 2 <= MoveCapacity);
        if (i < hi) pending[pendingCount++] = PendingRange{narrow(i), narrow(hi)};
        if (lo < j) pending[pendingCount++] = PendingRange{narrow(lo), narrow(j)};
    }
}

}  // namespace torvex::frozen
