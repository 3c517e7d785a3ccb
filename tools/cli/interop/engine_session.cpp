#include "tools/cli/interop/engine_session.h"

#include <algorithm>

#include "engine/search.h"
#include "tools/cli/interop/protocol_text.h"

namespace torvex::interop {

SearchLimits clockLimits(long long timeLeft, long long increment, int movesToGo)
{
    using std::chrono::milliseconds;
    // Whatever the GUI sent, the arithmetic below stays far from overflow.
    timeLeft = std::clamp(timeLeft, 0LL, MaxLimitValue);
    increment = std::clamp(increment, 0LL, MaxLimitValue);
    // Kept back for the pipes, the process and the GUI's own bookkeeping.
    const long long reserve = std::min<long long>(100, timeLeft / 10) + 20;
    const long long usable = std::max<long long>(1, timeLeft - reserve);
    const long long moves = movesToGo > 0 ? std::min(movesToGo, 40) : 30;
    const long long share = usable / moves + increment * 3 / 4;
    SearchLimits limits;
    limits.hardTime = milliseconds(std::clamp(share * 2, 1LL, std::max(1LL, usable / 3)));
    // An iteration takes a few times the one before: past half the share the
    // next one would rarely finish.
    limits.softTime =
        milliseconds(std::max<long long>(1, std::min<long long>(share / 2, limits.hardTime.count())));
    return limits;
}

EngineSession::EngineSession(std::ostream& stream, const SearchCap& cap) : out(stream), searchCap(cap) {}

EngineSession::~EngineSession()
{
    stopSearch();
}

void EngineSession::send(const std::string& line)
{
    std::lock_guard lock(outMutex);
    out << line << '\n' << std::flush;
}

bool EngineSession::setDifficulty(const std::string& name)
{
    for (const DifficultyLevel& level : difficultyLevels) {
        if (equalIgnoringCase(name, level.name)) {
            difficultyName = level.name;
            return true;
        }
    }
    return false;
}

int EngineSession::difficultyDepth() const
{
    for (const DifficultyLevel& level : difficultyLevels)
        if (difficultyName == level.name) return level.depth;
    return DeepestIteration;
}

bool EngineSession::setSeed(const std::string& text)
{
    long long value = 0;
    if (!readNumber(text, -1, UINT32_MAX, value)) return false;
    fixedSeed = value;
    return true;
}

void EngineSession::startSearch(SearchLimits limits, bool untilStopped, TimedSearch::Report report, Done done)
{
    stopSearch();
    limits.depth = std::min({limits.depth, difficultyDepth(), searchCap.depth});
    if (searchCap.time.count() > 0)
        limits.hardTime =
            limits.hardTime.count() > 0 ? std::min(limits.hardTime, searchCap.time) : searchCap.time;
    if (fixedSeed >= 0) {
        setFixedSearchSeed(static_cast<std::uint32_t>(fixedSeed));
    } else {
        setSearchSeedSource(nullptr);
    }
    holdAnswer = untilStopped;
    search.clearStop();
    // The search works on its own copy, so that input read meanwhile may
    // change the position without touching the board being searched.
    auto copy = std::make_shared<EnginePosition>();
    std::string reason;
    copy->setFen(current.firstFen(), reason);
    for (const BoardMove& move : current.moves()) copy->play(move, reason);
    worker = std::thread([this, copy, limits, report = std::move(report), done = std::move(done)] {
        const SearchOutcome outcome = search.run(copy->state(), limits, report);
        {
            std::unique_lock lock(holdMutex);
            holdWake.wait(lock, [this] { return !holdAnswer; });
        }
        done(outcome);
    });
}

bool EngineSession::releaseSearch()
{
    if (!worker.joinable()) return false;
    std::lock_guard lock(holdMutex);
    holdAnswer = false;
    holdWake.notify_all();
    return true;
}

void EngineSession::stopSearch()
{
    if (!worker.joinable()) return;
    search.stop();
    releaseSearch();
    join();
}

void EngineSession::finishSearch()
{
    if (!worker.joinable()) return;
    bool openEnded;
    {
        std::lock_guard lock(holdMutex);
        openEnded = holdAnswer;
    }
    if (openEnded) {
        stopSearch();
        return;
    }
    join();
}

void EngineSession::join()
{
    if (worker.joinable()) worker.join();
    search.clearStop();
}

}  // namespace torvex::interop
