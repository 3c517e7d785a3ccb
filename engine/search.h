// The computer's search: iterative deepening over a fail-soft negamax
// alpha-beta with narrow aspiration windows widened by random amounts, a
// capture search that also answers checks, a history table and ordering along
// the previous iteration's principal variation. Works on the search fields of
// GameState and leaves the chosen move in bestFrom, bestTo.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/difficulty.h"
#include "engine/game_state.h"
#include "engine/search_random.h"
#include "engine/square_set.h"

namespace torvex {

// Full-width plies of the last iteration, one of the depths of the difficulty
// table (engine/difficulty.h). A setting of the whole program, kept by the UI
// thread; the game passes it to the search when one starts.
inline std::int16_t searchDepth = DefaultDifficultyDepth;

inline constexpr std::int16_t WindowBound = 20000;
// A side whose king is taken, or that cannot move, at ply p scores p - MateScore.
inline constexpr std::int16_t MateScore = 1000;
// Deepest ply a line may reach: past it a node is scored by the evaluation, so
// that no per-ply table of GameState is ever indexed beyond its end.
inline constexpr int MaxSearchPly = SearchPlyCapacity - 2;

// Deepest iteration a search with limits may ask for: the per-ply tables reach
// further than any line it can finish.
inline constexpr std::int16_t MaxIterationDepth = 60;

// What ends a search besides its last iteration. A limit reached inside an
// iteration ends the search at once; the answer is then that of the last
// iteration completed.
struct SearchLimits {
    // The deepest iteration, 1..MaxIterationDepth (clamped).
    std::int16_t depth = DefaultDifficultyDepth;
    // No node is searched past this time (none: no time limit).
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Set by the caller, from any thread, to stop the search; so does
    // GameState::abortSearch. nullptr: only abortSearch.
    const std::atomic<bool>* stop = nullptr;
    // The search ends once it has counted this many nodes (0: no limit).
    std::uint64_t nodeLimit = 0;
    // The deadline, the stop and the node limit wait until the first
    // iteration is complete, so that the answer always has a move when there
    // is one. abortSearch never waits.
    bool finishFirstIteration = false;

    // What the engine modes add; the game sets none of them, and a search
    // without them computes exactly what it does without limits.
    // Only these root moves are searched (empty: all legal moves).
    std::span<const PvMove> onlyRootMoves;
    // These root moves are never searched.
    std::span<const PvMove> excludedRootMoves;
    // The search continues the newest plies of the game's ply list, at most
    // this many (0: none, as the game searches; capped at RepetitionPlies),
    // so that the repetition rule sees the moves that led to the position.
    int gamePlies = 0;
};

// The most game plies a search can continue: the repetition rule reads no further back.
inline constexpr int RepetitionPlies = 30;

// What one completed iteration found.
struct IterationReport {
    std::int16_t depth = 0;
    std::int16_t score = 0;
    std::uint8_t bestFrom = NoMove;  // NoMove: the side to move has no move
    std::uint8_t bestTo = NoMove;
    std::uint64_t nodes = 0;  // of the whole search so far
    // The principal variation as the search left it: pv[0] .. pv[pvLength - 1],
    // led by the best move (empty without one). Its tail holds only what
    // deeper nodes set, so a caller that shows it checks it move by move.
    const PvMove* pv = nullptr;
    int pvLength = 0;
};

// Told of every iteration the search completes, on the searching thread.
class IterationObserver {
public:
    virtual ~IterationObserver() = default;
    // False ends the search after this iteration.
    virtual bool iterationDone(const IterationReport& report) = 0;
};

// The answer of a search with limits: the last completed iteration's.
struct SearchResult {
    std::int16_t depth = 0;  // 0: stopped before any iteration completed
    std::int16_t score = 0;
    std::uint64_t nodes = 0;  // all the search counted, the stopped iteration's included
    bool stopped = false;     // a limit, the stop or abortSearch ended it before its depth
};

// Counters of one search, cheap enough to keep on in every build.
struct SearchStats {
    std::uint64_t nodes = 0;  // calls of alphaBeta and quiesce
    // When nodes reaches hookAtNode (0: never), hook runs once with the state
    // and hookContext; tests use it to stop a search at an exact node.
    std::uint64_t hookAtNode = 0;
    void (*hook)(GameState& state, void* context) = nullptr;
    void* hookContext = nullptr;
};

class Search {
public:
    // alphaBeta and quiesce called directly search the search board as it
    // stands when the Search is made; think prepares its own.
    explicit Search(GameState& game);

    // Searches the game position for sideToMove to searchDepth; returns the
    // last iteration's score and leaves the move in bestFrom, bestTo
    // (bestFrom NoMove: none). A stop through abortSearch makes it return
    // WindowBound with whatever move the cut iteration had reached.
    std::int16_t think();

    // The same search under `limits`, telling `observer` (may be nullptr) of
    // each completed iteration; to the same depth it searches exactly as
    // think() does. bestFrom, bestTo end as the last completed iteration left
    // them. abortSearch is cleared when the search starts and, if the search
    // raised it itself for a limit or the stop, when it ends. As in the game,
    // the repetition rule binds the side to move while turnStatus is
    // ComputerToMove.
    SearchResult think(const SearchLimits& limits, IterationObserver* observer);

    std::int16_t alphaBeta(std::int16_t alpha, std::int16_t beta, std::int16_t depth);
    std::int16_t quiesce(std::int16_t alpha, std::int16_t beta);

    // Moves the previous principal variation's move of this ply to the front.
    void boostPvMove();

    // Sorts the move list of searchPly by score, highest first.
    void sortMoves();

    SearchStats stats;

private:
    // Puts the game position on a fresh search board and clears what a
    // search starts without.
    void prepare();
    // Whether a limit of the running search is reached; raises abortSearch
    // when it is, so that the search unwinds as for any stop.
    bool limitReached();
    // Drops from the root's move list what the limits keep out of the search.
    void restrictRoot();

    void countNode()
    {
        if (++stats.nodes == stats.hookAtNode && stats.hook != nullptr) stats.hook(state, stats.hookContext);
    }
    // quiesce, inlined where the search calls it: the stand on the
    // evaluation, and only below beta the rest, out of line.
    [[gnu::always_inline]] inline std::int16_t quiesceNode(std::int16_t alpha, std::int16_t beta);
    std::int16_t quiesceBelow(std::int16_t alpha, std::int16_t beta, std::int16_t stand);
    void sortRange(int lo, int hi);
    // sortMoves, but a part of the list is sorted only once the search reads
    // into it: the quicksort's parts are disjoint, so the order in which they
    // are finished changes nothing, and a cutoff leaves the rest unsorted.
    void startSort();
    // Sorts whatever the entry `index` of the current list still waits for,
    // looking only at the ranges this node added above `base`.
    void settle(int index, int base);
    // The entry the sort puts first in the list first..end - 1, whose sort
    // startSort began above `base`. When its score is higher than all the
    // others' it is found by one scan and the list is left unsorted, so that
    // a node that fails high on its first move never sorts; otherwise the
    // first entry is sorted into place.
    MoveEntry leadEntry(int first, int end, int base);
    // The entry the loop reads at `index`: the lead for the first, then the
    // sorted list's, sorted on demand.
    [[gnu::always_inline]] inline MoveEntry sortedEntry(int index, int first, const MoveEntry& lead,
                                                        int base);
    void takeIntoPv(int ply, const MoveEntry& move);
    // Makes a move whose pieces the caller has read, with the parts kept move
    // by move. Made at every node of the search: inlined into both loops.
    [[gnu::always_inline]] inline void makeMove(int from, int to, PieceKind piece, Side mover,
                                                PieceKind victim, Side victimSide);
    [[gnu::always_inline]] inline std::int16_t standPat() const;
    // Makes the move, returns searchBelow() (or the score of a king taken)
    // and takes the move back, with the parts kept move by move.
    template <typename SearchBelow>
    [[gnu::always_inline]] inline std::int16_t withMoveMade(const MoveEntry& move, SearchBelow searchBelow);
    // Whether the capture search's node after `move` ends on its stand,
    // at or above `beta`, with the stand known without making the move;
    // it then leaves what making and taking back the move would leave.
    [[gnu::always_inline]] inline bool standsWithoutMove(const MoveEntry& move, std::int16_t beta,
                                                         std::int16_t& stand);
#ifndef NDEBUG
    // evaluate once the move is made, for the assertions.
    std::int16_t evaluateAfter(const MoveEntry& move);
#endif

    struct PendingRange {
        std::int16_t lo;
        std::int16_t hi;
    };

    GameState& state;
    SearchRandom random;
    // Unsorted parts of the move lists of the open nodes, the leftmost of
    // each node's list on top. The parts are disjoint pieces of the move
    // table, each of at least two entries, so they never outnumber its entries.
    PendingRange pending[MoveCapacity];
    int pendingCount = 0;
    // The piece-square sum of the search board, kept in step with every move
    // the search makes so that no node has to scan the board for it.
    std::int16_t darkTableSum;
    // countTerm seen from Dark, kept the same way in its two parts: the
    // corner rooks change only with a move from or to a corner point, the
    // piece weights only with a capture.
    std::int16_t darkCorners;
    std::int16_t darkMaterial;
    // The points each side holds on the search board, kept the same way for
    // the move generator.
    HeldSquares held;
    // The limits of the running search, nullptr for think().
    const SearchLimits* limits = nullptr;
    bool limitsArmed = false;  // the first iteration is complete, or need not be
    bool raisedAbort = false;
    int clockCountdown = 0;
    // Past this ply a line is scored by the evaluation: MaxSearchPly less the
    // game plies the search continues, so that the ply list never fills.
    int deepestPly = MaxSearchPly;
};

// One search of the game position, as the computer makes it.
inline std::int16_t think(GameState& state)
{
    return Search(state).think();
}

// One search of the game position under limits: the entry of the game, at its
// depth, and of the engine modes, with their clocks.
inline SearchResult think(GameState& state, const SearchLimits& limits, IterationObserver* observer = nullptr)
{
    return Search(state).think(limits, observer);
}

}  // namespace torvex
