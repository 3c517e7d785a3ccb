// The levels above "Hard" as the game plays them: the hosted engine for the
// session, its handshake checked on a thread of its own so that the UI never
// waits for it, and one searcher per level for the thinking thread. After
// any failure the engine is not offered again until the program starts anew.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/difficulty.h"
#include "engine/thinking_thread.h"
#include "savegame/saved_game.h"
#include "uciengine/engine_levels.h"
#include "uciengine/uci_engine.h"

namespace torvex {

// An engine level's code where a built-in level keeps its depth (searchDepth,
// the saved game's difficulty field, the settings): 7 "Expert", 8 "Master",
// 9 "Grandmaster".
inline constexpr std::int16_t FirstEngineLevelCode = DeepestDifficultyDepth + 1;
inline constexpr std::int16_t LastEngineLevelCode = FirstEngineLevelCode + uci::EngineLevelCount - 1;
// A saved game holds a code for each engine level, and no other.
static_assert(LastEngineLevelCode == MaxSearchDepth);

constexpr bool isEngineLevel(int code)
{
    return code >= FirstEngineLevelCode && code <= LastEngineLevelCode;
}

// The level of an engine code; nullptr for any other number.
constexpr const uci::EngineLevel* engineLevelOfCode(int code)
{
    return isEngineLevel(code) ? &uci::EngineLevels[code - FirstEngineLevelCode] : nullptr;
}

// The depth the built-in search plays a level at: an engine level's is "Hard".
constexpr std::int16_t builtInDepthOf(std::int16_t code)
{
    return isEngineLevel(code) ? DeepestDifficultyDepth : code;
}

// The settings dialog's list: the four built-in levels, then the engine's.
inline constexpr int ListedLevelCount = DifficultyCount + uci::EngineLevelCount;

constexpr const char* listedLevelName(int index)
{
    return index < DifficultyCount ? difficulties[index].name
                                   : uci::EngineLevels[index - DifficultyCount].name;
}

// The code of a row of the list; 0 for none (nothing selected keeps the level).
constexpr std::int16_t listedLevelCode(int index)
{
    if (index < 0 || index >= ListedLevelCount) return 0;
    return index < DifficultyCount
               ? difficulties[index].depth
               : static_cast<std::int16_t>(FirstEngineLevelCode + index - DifficultyCount);
}

// The row of a level's code; -1 for none.
constexpr int listedLevelIndex(int code)
{
    for (int i = 0; i < ListedLevelCount; ++i)
        if (listedLevelCode(i) == code) return i;
    return -1;
}

// What the player reads once when an engine level meets no engine.
inline constexpr const char* EngineNotFoundText = "Engine not found: playing at Hard";

class HostedEngine {
public:
    // The one hosted engine of the program.
    static HostedEngine& instance();

    ~HostedEngine();
    HostedEngine(const HostedEngine&) = delete;
    HostedEngine& operator=(const HostedEngine&) = delete;

    // Which program to run and how; forgets the engine and what it did,
    // including a failure and the notice given. UI thread, while no move or
    // hint is being searched.
    void configure(const uci::EngineSettings& settings);

    // Starts the handshake on a thread of its own, once; never waits.
    void checkInBackground();
    // Whether the engine answered its handshake and has not failed since:
    // the settings dialog lists its levels then.
    bool offered() const { return state.load(std::memory_order_acquire) == State::Ready; }
    // Waits for a check in progress (tests).
    void waitForCheck();

    // The searcher of an engine level's code; nullptr for another number.
    MoveSearcher* searcherFor(std::int16_t code);

private:
    enum class State : std::uint8_t { Unchecked, Checking, Ready, Unusable };
    class LevelSearcher;

    HostedEngine();
    void check();
    MoveSearcher::Result findMove(const uci::EngineLevel& level, const GameState& game, bool hint,
                                  const std::atomic<bool>& stop, Square& from, Square& to);
    std::string takeFailureMessage();
    void joinChecker();

    std::unique_ptr<uci::UciEngine> engine;
    std::mutex engineMutex;  // one thread at a time talks to the engine
    std::atomic<State> state{State::Unchecked};
    std::thread checker;
    std::string pendingMessage;  // under engineMutex
    bool failureTold = false;    // under engineMutex
    std::unique_ptr<LevelSearcher> searchers[uci::EngineLevelCount];
};

}  // namespace torvex
