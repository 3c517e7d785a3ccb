#include "tools/cli/interop/timed_search.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/game_moves.h"
#include "engine/search.h"
#include "engine/search_board.h"
#include "engine/search_random.h"

namespace torvex::interop {

namespace {

inline std::int16_t narrow(int value)
{
    return static_cast<std::int16_t>(value);
}

// The principal variation as far as its moves follow each other legally from
// the game position, led by the chosen move: the search keeps the line's
// tail only where a deeper node set it.
std::vector<BoardMove> checkedLine(const GameState& state, BoardMove best)
{
    auto board = std::make_unique<GameState>();
    std::copy(std::begin(state.boardKind), std::end(state.boardKind), board->boardKind);
    std::copy(std::begin(state.boardSide), std::end(state.boardSide), board->boardSide);
    board->sideToMove = state.sideToMove;
    board->otherSide = state.otherSide;
    board->soundOn = 0;
    std::vector<BoardMove> line;
    for (int i = 0; i < state.pvLength[0]; ++i) {
        const BoardMove move{state.pv[0][i].from, state.pv[0][i].to};
        if (i == 0 && !(move == best)) break;
        const auto legal = legalMoves(*board);
        if (std::find(legal.begin(), legal.end(), move) == legal.end()) break;
        line.push_back(move);
        playMove(*board, move.from, move.to, false);
        switchSides(*board);
    }
    if (line.empty()) line.push_back(best);
    return line;
}

}  // namespace

void TimedSearch::stop()
{
    std::lock_guard lock(mutex);
    stopRequested = true;
    limitReached = true;
    // The first iteration is always finished: an answer needs a move.
    if (running != nullptr && completedDepth.load() >= 1) running->abortSearch.store(1);
    wake.notify_all();
}

void TimedSearch::clearStop()
{
    std::lock_guard lock(mutex);
    stopRequested = false;
}

void TimedSearch::watch(GameState& state, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex);
    if (!wake.wait_until(lock, deadline, [this] { return finished; })) {
        limitReached = true;
        if (completedDepth.load() >= 1) state.abortSearch.store(1);
    }
}

SearchOutcome TimedSearch::run(GameState& state, const SearchLimits& limits, const Report& report)
{
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const int maxDepth = std::clamp(limits.depth, 1, DeepestIteration);
    {
        std::lock_guard lock(mutex);
        finished = false;
        completedDepth = 0;
        limitReached = stopRequested.load();
        running = &state;
        state.abortSearch.store(0);
    }
    // However long a limit was asked for, the deadline stays a time the clock can hold.
    const std::chrono::milliseconds longest(MaxLimitValue);
    const auto hardTime = std::clamp(limits.hardTime, std::chrono::milliseconds(0), longest);
    const auto softTime = std::clamp(limits.softTime, std::chrono::milliseconds(0), longest);
    std::thread watcher;
    if (hardTime.count() > 0)
        watcher = std::thread([this, &state, deadline = began + hardTime] { watch(state, deadline); });

    // The steps of the game's search, with a look at the limits after each
    // completed iteration and the result of each kept.
    state.turnStatus = TurnStatus::ComputerToMove;
    copyToSearchBoard(state);
    resetMoveLists(state);
    countPieces(state);
    Search search(state);
    state.pv[0][0].from = 1;
    for (auto& row : state.history) std::fill(std::begin(row), std::end(row), 0);
    state.bestFrom = NoMove;
    SearchRandom random;
    random.seed(nextSearchSeed());
    search.stats.nodes = 0;

    SearchOutcome outcome;
    std::int16_t alpha = -WindowBound;
    std::int16_t beta = WindowBound;
    std::int16_t depth = 1;
    for (;;) {
        state.followPv = 1;
        const std::int16_t value = search.alphaBeta(alpha, beta, depth);
        if (state.abortSearch.load() != 0) break;  // the iteration is incomplete: keep the last one
        if (value <= alpha) {
            alpha = narrow(alpha - random.next() % 20 - 20);
            continue;
        }
        if (value >= beta) {
            beta = narrow(beta + random.next() % 20 + 20);
            continue;
        }
        outcome.hasMove = state.bestFrom != NoMove;
        outcome.move = {state.bestFrom, state.bestTo};
        outcome.depth = depth;
        outcome.score = value;
        outcome.nodes = search.stats.nodes;
        outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
        outcome.pv.clear();
        if (outcome.hasMove) outcome.pv = checkedLine(state, outcome.move);
        completedDepth = depth;
        if (report) report({outcome.depth, outcome.score, outcome.nodes, outcome.elapsed, outcome.pv});

        ++depth;
        if (depth > maxDepth || limitReached.load()) break;
        if (softTime.count() > 0 && Clock::now() - began >= softTime) break;
        alpha = narrow(value - random.next() % 20 - 20);
        beta = narrow(value + random.next() % 20 + 20);
    }

    {
        std::lock_guard lock(mutex);
        finished = true;
        running = nullptr;
        stopRequested = false;
        wake.notify_all();
    }
    if (watcher.joinable()) watcher.join();
    state.abortSearch.store(0);
    // The search board's move is the deepest completed iteration's.
    state.bestFrom = outcome.hasMove ? static_cast<std::uint8_t>(outcome.move.from) : NoMove;
    state.bestTo = outcome.hasMove ? static_cast<std::uint8_t>(outcome.move.to) : NoMove;
    outcome.nodes = search.stats.nodes;
    outcome.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    return outcome;
}

}  // namespace torvex::interop
