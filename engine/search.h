// The computer's search: iterative deepening over a fail-soft negamax
// alpha-beta with narrow aspiration windows widened by random amounts, a
// capture search that also answers checks, a history table and ordering along
// the previous iteration's principal variation. Works on the search fields of
// GameState and leaves the chosen move in bestFrom, bestTo.
#pragma once

#include <cstdint>

#include "engine/game_state.h"
#include "engine/search_random.h"

namespace torvex {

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
    explicit Search(GameState& state);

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
    void takeIntoPv(int ply, const MoveEntry& move);
    int makeMove(const MoveEntry& move);
    std::int16_t standPat() const;

    GameState& state;
    SearchRandom random;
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

}  // namespace torvex
