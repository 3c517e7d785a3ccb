// The game's own search under a limit of depth, time, nodes or an outside
// stop, answering with the deepest iteration that completed. It is the
// engine's one search entry, so a search limited only by depth gives exactly
// the move, score and node count the game's search gives at that depth.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/game_state.h"
#include "engine/search.h"
#include "records/engine_position.h"

namespace torvex::interop {

// Deepest iteration asked for when only time or a stop ends a search.
inline constexpr int DeepestIteration = MaxIterationDepth;

// The longest time, in milliseconds, and the most nodes a limit may hold: a
// GUI may send any number, and arithmetic on the limits must never overflow.
inline constexpr long long MaxLimitValue = 100LL * 24 * 60 * 60 * 1000;  // 100 days

struct SearchLimits {
    int depth = DeepestIteration;
    // Hard limit: the search is stopped when it is reached (0: none).
    std::chrono::milliseconds hardTime{0};
    // No further iteration starts once this much time has gone (0: none).
    std::chrono::milliseconds softTime{0};
    // The search ends once it has counted this many nodes (0: none).
    std::uint64_t nodes = 0;
    // Only these moves are searched (empty: all); these never are.
    std::vector<BoardMove> onlyMoves;
    std::vector<BoardMove> excludedMoves;
    // The best lines asked for: after the main search, each further one is
    // the best without the moves of those before it, at the same depth.
    int lines = 1;
    // The search ends once it has found a mate in this many moves (0: no such goal).
    int mateMoves = 0;
    // The repetition rule also sees the game's moves that led to the position
    // (since its last capture), as a GUI scores the game.
    bool gameHistory = false;
    // The answer's line holds at least the expected reply when there is one
    // (a short search after the move finds it when the line stops there).
    bool wantReply = false;
};

// What bounds every search of an engine session, whatever the GUI asks: a
// depth and a time (0: none). The engine modes run without a cap; the line
// readers' fuzz targets cap each search at a depth of one so that they read
// many inputs a second.
struct SearchCap {
    int depth = DeepestIteration;
    std::chrono::milliseconds time{0};
};

struct IterationReport {
    int line = 1;  // 1 for the best line, k for the k-th best (see SearchLimits::lines)
    int depth = 0;
    std::int16_t score = 0;
    std::uint64_t nodes = 0;  // of the whole search so far
    std::chrono::milliseconds elapsed{0};
    std::vector<BoardMove> pv;
};

struct SearchOutcome {
    bool hasMove = false;
    BoardMove move{};
    int depth = 0;  // of the iteration the move comes from; 0 if none completed
    std::int16_t score = 0;
    std::uint64_t nodes = 0;
    std::chrono::milliseconds elapsed{0};
    std::vector<BoardMove> pv;
};

// Searches state's game position for its side to move, as the computer does
// (the repetition rule binds the searching side), through the engine's search
// entry. Blocks; stop() from any thread ends it within a few milliseconds. The
// seed is taken as the game's search takes it (nextSearchSeed).
class TimedSearch {
public:
    using Report = std::function<void(const IterationReport&)>;

    SearchOutcome run(GameState& state, const SearchLimits& limits, const Report& report = {});

    // Ends a running search at once, or the next one as soon as it starts;
    // either way its first iteration completes.
    void stop();
    // Forgets a stop that arrived while nothing ran.
    void clearStop();

private:
    std::atomic<bool> stopRequested{false};
};

}  // namespace torvex::interop
