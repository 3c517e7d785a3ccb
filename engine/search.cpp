#include "engine/search.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/attack.h"
#include "engine/evaluation.h"
#include "engine/move_generation.h"
#include "engine/search_board.h"

namespace torvex {

namespace {

constexpr int PvBoost = 1000;

inline std::int16_t narrow(int value)
{
    return static_cast<std::int16_t>(value);
}

// Where an entry lies in the move table.
inline std::int16_t offset(const MoveEntry* moves, const MoveEntry* entry)
{
    return static_cast<std::int16_t>(entry - moves);
}

// evaluate for `side` to move, from the table sum and countTerm seen from Dark.
inline std::int16_t scoreFor(std::int16_t side, std::int16_t darkTableSum, int darkCount)
{
    const bool light = side == Light;
    const int table = light ? -darkTableSum : darkTableSum;
    const int count = light ? -darkCount : darkCount;
    return narrow(count + table);
}

// What the quicksort does with the two entries at `lo` and `lo + 1`: its
// pivot is the first, so they change places unless the second scores lower.
inline void sortPair(MoveEntry* moves, int lo)
{
    if (moves[lo + 1].score >= moves[lo].score) std::swap(moves[lo], moves[lo + 1]);
}

// One exchange pass of the quicksort over lo..hi around the middle entry's
// score; on return lo..j and i..hi are the parts still to sort, and
// everything between is in place. The scans need no bounds: the pivot's own
// entry, and after an exchange the entries exchanged, stop them.
[[gnu::always_inline]] inline void partition(MoveEntry* lo, MoveEntry* hi, MoveEntry*& iOut, MoveEntry*& jOut)
{
    const std::int16_t pivot = lo[(hi - lo) / 2].score;
    MoveEntry* i = lo;
    MoveEntry* j = hi;
    do {
        while (i->score > pivot) ++i;
        while (j->score < pivot) --j;
        if (i <= j) {
            std::swap(*i, *j);
            ++i;
            --j;
        }
    } while (i <= j);
    iOut = i;
    jOut = j;
}

}  // namespace

Search::Search(GameState& game)
    : state(game),
      darkTableSum(tableSum(game)),
      darkCorners(darkCornerTerm(game)),
      darkMaterial(darkMaterialTerm(game)),
      held(heldSquares(game))
{
}

void Search::prepare()
{
    // A stop request belongs to the search it was meant for.
    state.abortSearch.store(0, std::memory_order_relaxed);

    // A fresh search board at ply 0 with an empty ply list.
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
    darkTableSum = tableSum(state);
    darkCorners = darkCornerTerm(state);
    darkMaterial = darkMaterialTerm(state);
    held = heldSquares(state);

    // The first iteration's root boost matches nothing the last search
    // found first (no move starts where it did).
    state.pv[0][0].from = 1;

    // An empty history table and no best move yet.
    for (auto& row : state.history) std::fill(std::begin(row), std::end(row), 0);
    state.bestFrom = NoMove;

    // A new seed for the window's random widening; a fresh node count.
    random.seed(nextSearchSeed());
    stats.nodes = 0;
}

std::int16_t Search::think()
{
    prepare();

    // The first iteration searches depth 1 in the widest window. A result
    // outside the window widens that edge and searches the same depth again.
    std::int16_t alpha = -WindowBound;
    std::int16_t beta = WindowBound;
    std::int16_t depth = 1;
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

SearchResult Search::think(const SearchLimits& searchLimits, IterationObserver* observer)
{
    prepare();
    limits = &searchLimits;
    limitsArmed = !searchLimits.finishFirstIteration;
    raisedAbort = false;
    clockCountdown = 0;
    if (searchLimits.gamePlies > 0) {
        // The newest game plies go to the front of the ply list, where the
        // search's own plies continue them.
        const int kept =
            std::clamp<int>(state.gamePlyCount, 0, std::min(searchLimits.gamePlies, RepetitionPlies));
        std::copy(state.plies + state.gamePlyCount - kept, state.plies + state.gamePlyCount, state.plies);
        state.gamePlyCount = static_cast<std::int16_t>(kept);
        state.plyListLength = static_cast<std::int16_t>(kept);
        deepestPly = MaxSearchPly - kept;
    }
    const std::int16_t deepest = std::clamp(searchLimits.depth, std::int16_t{1}, MaxIterationDepth);

    // The iterations of think(), the last completed one kept.
    SearchResult result;
    std::uint8_t keptFrom = NoMove;
    std::uint8_t keptTo = NoMove;
    std::int16_t alpha = -WindowBound;
    std::int16_t beta = WindowBound;
    std::int16_t depth = 1;
    for (;;) {
        state.followPv = 1;
        const std::int16_t value = alphaBeta(alpha, beta, depth);
        if (state.abortSearch.load(std::memory_order_relaxed) != 0) {
            result.stopped = true;
            break;
        }
        if (value <= alpha) {
            alpha = narrow(alpha - random.next() % 20 - 20);
            continue;
        }
        if (value >= beta) {
            beta = narrow(beta + random.next() % 20 + 20);
            continue;
        }
        result.depth = depth;
        result.score = value;
        keptFrom = state.bestFrom;
        keptTo = state.bestTo;
        limitsArmed = true;
        bool goOn = true;
        if (observer != nullptr) {
            // The root's line always starts with the best move; a line whose
            // length no deeper node set holds that move alone.
            const int line = state.bestFrom == NoMove ? 0 : std::max(1, static_cast<int>(state.pvLength[0]));
            goOn = observer->iterationDone(
                IterationReport{depth, value, state.bestFrom, state.bestTo, stats.nodes, state.pv[0], line});
        }
        ++depth;
        if (!goOn || depth > deepest) break;
        clockCountdown = 0;  // between iterations the clock is always read
        if (limitReached()) {
            result.stopped = true;
            break;
        }
        alpha = narrow(value - random.next() % 20 - 20);
        beta = narrow(value + random.next() % 20 + 20);
    }

    if (result.depth > 0) {
        state.bestFrom = keptFrom;
        state.bestTo = keptTo;
    } else {
        state.bestFrom = NoMove;
    }
    if (raisedAbort) state.abortSearch.store(0, std::memory_order_relaxed);
    result.nodes = stats.nodes;
    limits = nullptr;
    deepestPly = MaxSearchPly;
    return result;
}

bool Search::limitReached()
{
    if (limits == nullptr || !limitsArmed) return false;
    bool reached = (limits->stop != nullptr && limits->stop->load(std::memory_order_acquire)) ||
                   (limits->nodeLimit != 0 && stats.nodes >= limits->nodeLimit);
    // The clock is read only now and then: a move's subtree is small.
    if (!reached && limits->deadline && --clockCountdown <= 0) {
        clockCountdown = 256;
        reached = std::chrono::steady_clock::now() >= *limits->deadline;
    }
    if (!reached) return false;
    raisedAbort = true;
    state.abortSearch.store(1, std::memory_order_relaxed);
    return true;
}

void Search::restrictRoot()
{
    const auto listed = [](std::span<const PvMove> moves, const MoveEntry& move) {
        return std::any_of(moves.begin(), moves.end(),
                           [&move](const PvMove& m) { return m.from == move.from && m.to == move.to; });
    };
    if (limits->onlyRootMoves.empty() && limits->excludedRootMoves.empty()) return;
    int kept = state.moveStart[0];
    for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i) {
        const MoveEntry& move = state.moves[i];
        if (!limits->onlyRootMoves.empty() && !listed(limits->onlyRootMoves, move)) continue;
        if (listed(limits->excludedRootMoves, move)) continue;
        state.moves[kept++] = move;
    }
    state.moveEnd[0] = narrow(kept);
    state.moveStart[1] = narrow(kept);
    state.moveEnd[1] = narrow(kept);
}

std::int16_t Search::alphaBeta(std::int16_t alpha, std::int16_t beta, std::int16_t depth)
{
    countNode();
    const int ply = state.searchPly;
    assert(ply >= 0 && ply <= MaxSearchPly);
    assert(state.searchOther == 1 - state.searchSide);

    // At the horizon, or at the deepest ply the tables hold, only
    // captures and checks go on.
    if (depth <= 0) return quiesceNode(alpha, beta);
    if (ply >= deepestPly) return standPat();

    // Checkmate and stalemate alike lose.
    if (!generateMoves(state, held)) return narrow(ply - MateScore);
    if (ply == 0 && limits != nullptr) {
        restrictRoot();
        if (state.moveEnd[0] == state.moveStart[0]) return narrow(ply - MateScore);
    }

    // The last line's move first, then the ordering of the
    // rest; an empty line from this ply.
    if (state.followPv == 1) boostPvMove();
    const int sortBase = pendingCount;
    startSort();
    state.pvLength[ply] = narrow(ply);
    std::int16_t best = -WindowBound;

    // Every move in order until one fails high or a stop is asked for.
    const int first = state.moveStart[ply];
    const int end = state.moveEnd[ply];
    const MoveEntry lead = leadEntry(first, end, sortBase);
    for (int i = first; i < end; ++i) {
        if (best >= beta) break;
        if (state.abortSearch.load(std::memory_order_relaxed) != 0 || (limits != nullptr && limitReached())) {
            pendingCount = sortBase;
            return WindowBound;
        }
        if (best > alpha) alpha = best;
        const MoveEntry move = sortedEntry(i, first, lead, sortBase);
        std::int16_t value;
        std::int16_t stand;
        if (depth <= 1 && standsWithoutMove(move, narrow(-alpha), stand)) {
            // The horizon node, counted as alphaBeta and quiesceNode count it.
            countNode();
            countNode();
            value = narrow(-stand);
        } else if (depth <= 1) {
            // What alphaBeta does at the horizon, without the call: it
            // counts the node and hands it to the capture search.
            value = withMoveMade(move, [&] {
                countNode();
                return narrow(-quiesceNode(narrow(-beta), narrow(-alpha)));
            });
        } else {
            value = withMoveMade(
                move, [&] { return narrow(-alphaBeta(narrow(-beta), narrow(-alpha), narrow(depth - 1))); });
        }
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
    return quiesceNode(alpha, beta);
}

std::int16_t Search::quiesceNode(std::int16_t alpha, std::int16_t beta)
{
    countNode();
    // The side to move may stand on the evaluation: most nodes end here,
    // without the set-up of the rest.
    const std::int16_t stand = standPat();
    if (stand >= beta) return stand;
    return quiesceBelow(alpha, beta, stand);
}

std::int16_t Search::quiesceBelow(std::int16_t alpha, std::int16_t beta, std::int16_t stand)
{
    const int ply = state.searchPly;
    assert(ply >= 0 && ply <= MaxSearchPly);
    if (stand > alpha) alpha = stand;
    if (ply >= deepestPly) return stand;

    // Without a capture only a check forces the search on, through
    // every evasion.
    bool inCheck = false;
    if (!generateCaptures(state, inCheck, held)) {
        if (!inCheck) return stand;
        if (!generateMoves(state, held)) return narrow(ply - MateScore);
    }

    // Ordering as in the full-width search.
    if (state.followPv == 1) boostPvMove();
    const int sortBase = pendingCount;
    startSort();
    state.pvLength[ply] = narrow(ply);
    std::int16_t best = -WindowBound;

    // The full-width loop without the stop test and the history.
    const int first = state.moveStart[ply];
    const int end = state.moveEnd[ply];
    const MoveEntry lead = leadEntry(first, end, sortBase);
    for (int i = first; i < end; ++i) {
        if (best >= beta) break;
        if (best > alpha) alpha = best;
        const MoveEntry move = sortedEntry(i, first, lead, sortBase);
        const std::int16_t value =
            withMoveMade(move, [&] { return narrow(-quiesceNode(narrow(-beta), narrow(-alpha))); });
        if (value > best) {
            takeIntoPv(ply, move);
            best = value;
        }
    }
    pendingCount = sortBase;
    return best;
}

void Search::makeMove(int from, int to, PieceKind piece, Side mover, PieceKind victim, Side victimSide)
{
    placeSearchMove(state, from, to, piece, mover, victim);
    darkTableSum = narrow(darkTableSum + signedPieceValue(mover, piece, to) -
                          signedPieceValue(mover, piece, from) - signedPieceValue(victimSide, victim, to));
    SquareSet& moverSquares = held.side[mover & 1];
    moverSquares.flip(from);
    moverSquares.flip(to);
    if (victim != Empty) held.side[victimSide & 1].flip(to);
    if (touchesCornerPoint(from, to)) darkCorners = darkCornerTerm(state);
    if (victim != Empty) darkMaterial = darkMaterialAfterCapture(state, darkMaterial, victimSide, victim);
}

template <typename SearchBelow>
std::int16_t Search::withMoveMade(const MoveEntry& move, SearchBelow searchBelow)
{
    const int from = move.from;
    const int to = move.to;
    const PieceKind piece = state.searchKind[from];
    const Side mover = state.searchSideOf[from];
    const PieceKind victim = state.searchKind[to];
    const Side victimSide = state.searchSideOf[to];
    const std::int16_t sumBefore = darkTableSum;
    const std::int16_t cornersBefore = darkCorners;
    const std::int16_t materialBefore = darkMaterial;
    const HeldSquares heldBefore = held;
    makeMove(from, to, piece, mover, victim, victimSide);
    const std::int16_t value = victim == King ? narrow(MateScore - state.searchPly) : searchBelow();
    takeBackSearchMove(state, from, to, piece, mover, victim);
    darkTableSum = sumBefore;
    darkCorners = cornersBefore;
    darkMaterial = materialBefore;
    held = heldBefore;
    return value;
}

bool Search::standsWithoutMove(const MoveEntry& move, std::int16_t beta, std::int16_t& stand)
{
    // The node's own two counts must not reach the hook, which expects the
    // move made.
    if (stats.hook != nullptr && stats.hookAtNode - stats.nodes <= 2) return false;
    // A move to an empty point, neither point a corner: only the table sum
    // changes, and making and taking back the move leave the board as it is.
    const int from = move.from;
    const int to = move.to;
    if (state.searchKind[to] != Empty || state.searchSideOf[to] != NoSide || touchesCornerPoint(from, to))
        return false;
    const Side mover = state.searchSideOf[from];
    const PieceKind piece = state.searchKind[from];
    const std::int16_t sumAfter =
        narrow(darkTableSum + signedPieceValue(mover, piece, to) - signedPieceValue(mover, piece, from));
    stand = scoreFor(state.searchOther, sumAfter, darkCorners + darkMaterial);
    if (stand < beta) return false;
    assert(stand == evaluateAfter(move));
    // Making and taking back the move would leave it in the ply list's slot
    // past the end, where the game reads what a search leaves.
    state.plies[state.plyListLength] = PlyEntry{move.from, move.to, Empty};
    return true;
}

// evaluate of the search board, from the parts kept by makeMove.
std::int16_t Search::standPat() const
{
    assert(darkTableSum == tableSum(state));
    assert(narrow(darkCorners + darkMaterial) == countTermBetween(state, Dark, Light));
    return scoreFor(state.searchSide, darkTableSum, darkCorners + darkMaterial);
}

#ifndef NDEBUG
std::int16_t Search::evaluateAfter(const MoveEntry& move)
{
    makeSearchMove(state, packMove(move.from, move.to));
    const std::int16_t score = evaluate(state);
    unmakeSearchMove(state);
    return score;
}
#endif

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
        sortPair(state.moves, lo);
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
            sortPair(moves, lo);
            return;
        }
        MoveEntry* i;
        MoveEntry* j;
        partition(moves + lo, moves + hi, i, j);
        if (moves + lo < j) sortRange(lo, static_cast<int>(j - moves));
        if (i >= moves + hi) return;
        lo = static_cast<int>(i - moves);
    }
}

void Search::startSort()
{
    const int ply = state.searchPly;
    const int lo = state.moveStart[ply];
    const int hi = state.moveEnd[ply] - 1;
    if (hi == lo + 1) {
        sortPair(state.moves, lo);
    } else if (lo < hi) {
        assert(pendingCount < MoveCapacity);
        pending[pendingCount++] = PendingRange{narrow(lo), narrow(hi)};
    }
}

MoveEntry Search::leadEntry(int first, int end, int base)
{
    if (pendingCount == base) return state.moves[first];  // a list of two at most, sorted already
    // The sort leaves the highest score first, so a score no other entry
    // has is first whatever the ties below it. The list stays as generated
    // (the nodes below use the table past its end), and the second entry
    // sorts all of it as before, so every later entry is the same too.
    const MoveEntry* const moves = state.moves;
    const MoveEntry* lead = moves + first;
    bool tied = false;
    for (const MoveEntry* entry = lead + 1; entry != moves + end; ++entry) {
        // Seldom true once a few entries are in: the common path is one test.
        if (entry->score >= lead->score) {
            tied = entry->score == lead->score;
            if (!tied) lead = entry;
        }
    }
    if (!tied) return *lead;
    settle(first, base);
    return moves[first];
}

MoveEntry Search::sortedEntry(int index, int first, const MoveEntry& lead, int base)
{
    if (index == first) return lead;
    if (pendingCount > base && pending[pendingCount - 1].lo <= index) settle(index, base);
    return state.moves[index];
}

void Search::settle(int index, int base)
{
    MoveEntry* const moves = state.moves;
    // Kept in a register: the exchanges write through byte-wide fields,
    // which the compiler must assume may alias the member.
    int count = pendingCount;
    while (count > base && pending[count - 1].lo <= index) {
        const PendingRange range = pending[--count];
        MoveEntry* const lo = moves + range.lo;
        MoveEntry* hi = moves + range.hi;
        for (;;) {
            if (hi == lo + 1) {
                sortPair(lo, 0);
                break;
            }
            MoveEntry* i;
            MoveEntry* j;
            partition(lo, hi, i, j);
            // The right part waits below, but a pair is sorted at once: one
            // test costs less than keeping it. The left one starts at lo,
            // which the index has reached, so it is sorted on at once.
            assert(count + 1 <= MoveCapacity);
            if (hi == i + 1) {
                sortPair(i, 0);
            } else if (i < hi) {
                pending[count++] = PendingRange{offset(moves, i), offset(moves, hi)};
            }
            if (lo >= j) break;
            hi = j;
        }
    }
    pendingCount = count;
}

}  // namespace torvex
