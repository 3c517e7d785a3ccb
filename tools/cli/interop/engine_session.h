// What the three engine protocols share: the position, the settings (the
// game's difficulty levels and a fixed seed), one search at a time on a
// thread of its own so that input is read while it thinks, and one output
// channel that the search and the input loop both write whole lines to.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "engine/difficulty.h"
#include "records/engine_position.h"
#include "tools/cli/interop/timed_search.h"

namespace torvex::interop {

// The difficulty levels by name, as the option offers them: the game's own
// levels (engine/difficulty.h), then one that deepens as far as the time allows.
struct DifficultyLevel {
    const char* name;
    int depth;
};
inline constexpr std::size_t DifficultyLevelCount = DifficultyCount + 1;
inline constexpr std::array<DifficultyLevel, DifficultyLevelCount> difficultyLevels = [] {
    std::array<DifficultyLevel, DifficultyLevelCount> levels{};
    std::size_t i = 0;
    for (const Difficulty& level : difficulties) levels[i++] = {level.name, level.depth};
    levels[i] = {"Deepest", DeepestIteration};
    return levels;
}();
inline constexpr const char* DefaultDifficulty = "Deepest";
static_assert(difficultyLevels[3].depth == 6 && difficultyLevels.back().depth == DeepestIteration);
// The depth a search without any limit goes to at the deepest level.
inline constexpr int UnlimitedSearchDepth = 6;
// The largest seed the options advertise: adapters read spin bounds into a
// 32-bit int. Larger seeds, up to 4294967295, are still taken.
inline constexpr long long MostAdvertisedSeed = 2147483647;

// Time for one move from a game clock: a hard and a soft limit (see
// SearchLimits) from the time left, the increment and the moves to the next
// time control (0: unknown), all in milliseconds.
SearchLimits clockLimits(long long timeLeft, long long increment, int movesToGo);

class EngineSession {
public:
    explicit EngineSession(std::ostream& stream, const SearchCap& cap = {});
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Writes one line and flushes it; safe from any thread.
    void send(const std::string& line);

    EnginePosition& position() { return current; }

    bool setDifficulty(const std::string& name);
    const std::string& difficulty() const { return difficultyName; }
    int difficultyDepth() const;
    // "-1" (the clock picks each seed) or 0..4294967295 (every search uses it).
    bool setSeed(const std::string& text);
    long long seed() const { return fixedSeed; }

    using Done = std::function<void(const SearchOutcome&)>;
    // Searches a copy of the current position on the search thread. The
    // difficulty caps the depth. With untilStopped the answer waits for
    // stopSearch even when the search ends by itself. Reports and done run
    // on the search thread.
    void startSearch(SearchLimits limits, bool untilStopped, TimedSearch::Report report, Done done);
    // Ends the search now; done has run when this returns.
    void stopSearch();
    // Waits for the search to end by its own limits (an open-ended one is stopped).
    void finishSearch();
    // At the end of the input nobody waits for the answer any longer: the
    // search stops at once and answers with what it has.
    void endOfInput() { stopSearch(); }
    bool searching() const { return worker.joinable(); }
    // Lets an open-ended search answer once it ends; false if none runs.
    bool releaseSearch();

private:
    void join();

    std::ostream& out;
    std::mutex outMutex;
    SearchCap searchCap;
    EnginePosition current;
    std::string difficultyName = DefaultDifficulty;
    long long fixedSeed = -1;

    TimedSearch search;
    std::thread worker;
    std::mutex holdMutex;
    std::condition_variable holdWake;
    bool holdAnswer = false;
};

}  // namespace torvex::interop
