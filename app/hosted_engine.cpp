#include "app/hosted_engine.h"

#include <chrono>
#include <string_view>
#include <utility>

#include "engine/fen.h"
#include "savegame/saved_game.h"

namespace torvex {

static_assert(LastEngineLevelCode == MaxSearchDepth, "a saved game keeps every engine level");

namespace {

// The game as the engine is told it: the position the record starts from
// (the record's moves taken back on a copy of the board) and the moves since.
uci::GamePosition positionOf(const GameState& game, bool hint)
{
    auto start = std::make_unique<GameState>();
    std::copy(std::begin(game.boardKind), std::end(game.boardKind), std::begin(start->boardKind));
    std::copy(std::begin(game.boardSide), std::end(game.boardSide), std::begin(start->boardSide));
    start->sideToMove = game.sideToMove;
    const int count = game.recordCount >= 0 && game.recordCount <= RecordCapacity ? game.recordCount : 0;
    for (int i = count - 1; i >= 0; --i) {
        const MoveRecord& move = game.record[i];
        start->boardKind[move.from] = move.kind;
        start->boardSide[move.from] = move.side;
        start->boardKind[move.to] = move.captured;
        start->boardSide[move.to] = move.captured >= Empty ? Side{NoSide} : static_cast<Side>(1 - move.side);
        start->sideToMove = move.side;
    }
    uci::GamePosition position;
    char fen[128];
    if (writeFen(*start, fen, sizeof fen) < 0) return position;
    position.fen = fen;
    for (int i = 0; i < count; ++i) position.moves.push_back({game.record[i].from, game.record[i].to});
    position.computerToMove = !hint;
    return position;
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

class HostedEngine::LevelSearcher final : public MoveSearcher {
public:
    LevelSearcher(HostedEngine& hostedEngine, const uci::EngineLevel& engineLevel)
        : owner(hostedEngine), level(engineLevel)
    {
    }

    Result findMove(const GameState& game, bool hint, const std::atomic<bool>& stop, Square& from,
                    Square& to) override
    {
        return owner.findMove(level, game, hint, stop, from, to);
    }

    std::string takeFailureMessage() override { return owner.takeFailureMessage(); }

private:
    HostedEngine& owner;
    const uci::EngineLevel& level;
};

HostedEngine& HostedEngine::instance()
{
    static HostedEngine hosted;
    return hosted;
}

HostedEngine::HostedEngine() : engine(std::make_unique<uci::UciEngine>())
{
    for (int i = 0; i < uci::EngineLevelCount; ++i)
        searchers[i] = std::make_unique<LevelSearcher>(*this, uci::EngineLevels[i]);
}

HostedEngine::~HostedEngine()
{
    joinChecker();
}

void HostedEngine::joinChecker()
{
    if (checker.joinable()) checker.join();
}

void HostedEngine::configure(const uci::EngineSettings& settings)
{
    joinChecker();
    std::lock_guard lock(engineMutex);
    engine = std::make_unique<uci::UciEngine>(settings);
    state.store(State::Unchecked, std::memory_order_release);
    pendingMessage.clear();
    failureTold = false;
}

void HostedEngine::checkInBackground()
{
    State expected = State::Unchecked;
    if (!state.compare_exchange_strong(expected, State::Checking)) return;
    joinChecker();
    try {
        checker = std::thread([this] { check(); });
    } catch (const std::system_error&) {
        state.store(State::Unchecked, std::memory_order_release);
    }
}

void HostedEngine::waitForCheck()
{
    joinChecker();
}

void HostedEngine::check()
{
    std::lock_guard lock(engineMutex);
    const bool ready = engine->start();
    state.store(ready ? State::Ready : State::Unusable, std::memory_order_release);
}

MoveSearcher* HostedEngine::searcherFor(std::int16_t code)
{
    return isEngineLevel(code) ? searchers[code - FirstEngineLevelCode].get() : nullptr;
}

MoveSearcher::Result HostedEngine::findMove(const uci::EngineLevel& level, const GameState& game, bool hint,
                                            const std::atomic<bool>& stop, Square& from, Square& to)
{
    // A handshake in progress ends within its deadline; a stop meanwhile
    // returns at once.
    std::unique_lock lock(engineMutex, std::defer_lock);
    while (!lock.try_lock()) {
        if (stop.load(std::memory_order_acquire)) return MoveSearcher::Result::Stopped;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto failed = [this] {
        state.store(State::Unusable, std::memory_order_release);
        if (!failureTold) {
            failureTold = true;
            const std::string& reason = engine->failure();
            pendingMessage =
                reason.empty() || endsWith(reason, ": not found") ? std::string(EngineNotFoundText) : reason;
        }
        return MoveSearcher::Result::Failed;
    };
    if (state.load(std::memory_order_acquire) == State::Unusable || !engine->usable()) return failed();

    const uci::EngineAnswer answer = engine->bestMove(
        positionOf(game, hint), level, [&stop] { return stop.load(std::memory_order_acquire); });
    switch (answer.kind) {
        case uci::EngineAnswer::Kind::Move:
            state.store(State::Ready, std::memory_order_release);
            from = answer.move.from;
            to = answer.move.to;
            return MoveSearcher::Result::Move;
        case uci::EngineAnswer::Kind::Stopped:
            return MoveSearcher::Result::Stopped;
        case uci::EngineAnswer::Kind::NoLegalMove:
            return MoveSearcher::Result::NoLegalMove;
        case uci::EngineAnswer::Kind::BadPosition:
            // The engine stays usable; the built-in search judges this one.
            return MoveSearcher::Result::Failed;
        case uci::EngineAnswer::Kind::Failed:
            break;
    }
    return failed();
}

std::string HostedEngine::takeFailureMessage()
{
    std::lock_guard lock(engineMutex);
    return std::exchange(pendingMessage, std::string());
}

}  // namespace torvex
