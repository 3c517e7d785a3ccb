// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
// The computer's search: iterative deepening over a fail-soft negamax
// alpha-beta with narrow aspiration windows widened by random amounts, a
// capture search that also answers checks, a history table and ordering along
// the previous iteration's principal variation. Works on the search fields of
// GameState and leaves the chosen move in bestFrom, bestTo.
#pragma once

#include <cstdint>

#include "engine/game_state.h"
#include "engine/search_random.h"

namespace torvex::frozen {

// Full-width plies of the last iteration: 3 "Easiest", 4 "Easy", 5 "Normal",
// 6 "Hard". A setting of the whole program; the game reads it when a search
// starts.
inline std::int16_t searchDepth = 5;

inline constexpr std::int16_t WindowBound = 20000;
// A side whose king is taken, or that cannot move, at ply p scores p - MateScore.
inline constexpr std::int16_t MateScore = 1000;
// Deepest ply a line may reach: past it a node is scored by the evaluation, so
// that no per-ply table of GameState is ever indexed beyond its end.
inline constexpr int MaxSearchPly = SearchPlyCapacity - 2;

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

    // Searches the game position for sideToMove; returns the last iteration's
    // score and leaves the move in bestFrom, bestTo (bestFrom NoMove: none).
    std::int16_t think();

    std::int16_t alphaBeta(std::int16_t alpha, std::int16_t beta, std::int16_t depth);
    std::int16_t quiesce(std::int16_t alpha, std::int16_t beta);

    // Moves the previous principal variation's move of this ply to the front.
    void boostPvMove();

    // Sorts the move list of searchPly by score, highest first.
    void sortMoves();

    SearchStats stats;

private:
    void countNode()
    {
        if (++stats.nodes == stats.hookAtNode && stats.hook != nullptr) stats.hook(state, stats.hookContext);
    }
    void sortRange(int lo, int hi);
    // One exchange pass of the quicksort over lo..hi; on return lo..j and
    // i..hi are the parts still to sort, and everything between is in place.
    [[gnu::always_inline]] inline void partition(int lo, int hi, int& i, int& j);
    // sortMoves, but a part of the list is sorted only once the search reads
    // into it: the quicksort's parts are disjoint, so the order in which they
    // are finished changes nothing, and a cutoff leaves the rest unsorted.
    void startSort();
    // Sorts whatever the entry `index` of the current list still waits for,
    // looking only at the ranges this node added above `base`.
    void settle(int index, int base);
    void takeIntoPv(int ply, const MoveEntry& move);
    bool makeMove(const MoveEntry& move);
    std::int16_t standPat() const;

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
    // countTerm seen from Dark, kept the same way: it changes only with a
    // capture or a move from or to a corner point.
    std::int16_t darkCountTerm;
};

// One search of the game position, as the computer makes it.
inline std::int16_t think(GameState& state)
{
    return Search(state).think();
}

}  // namespace torvex::frozen
