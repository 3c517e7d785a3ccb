#include "tools/cli/interop/timed_search.h"

#include <algorithm>
#include <memory>

#include "engine/game_moves.h"
#include "engine/search.h"

namespace torvex::interop {

namespace {

// The principal variation as far as its moves follow each other legally from
// the game position, led by the chosen move: the search keeps the line's
// tail only where a deeper node set it.
std::vector<BoardMove> checkedLine(const GameState& state, const torvex::IterationReport& report)
{
    const BoardMove best{report.bestFrom, report.bestTo};
    auto board = std::make_unique<GameState>();
    std::copy(std::begin(state.boardKind), std::end(state.boardKind), board->boardKind);
    std::copy(std::begin(state.boardSide), std::end(state.boardSide), board->boardSide);
    board->sideToMove = state.sideToMove;
    board->otherSide = state.otherSide;
    board->soundOn = 0;
    std::vector<BoardMove> line;
    for (int i = 0; i < report.pvLength; ++i) {
        const BoardMove move{report.pv[i].from, report.pv[i].to};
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

// Keeps each completed iteration, passes it on, and ends the search once the
// soft time has gone: the next iteration would rarely finish.
class Iterations final : public torvex::IterationObserver {
public:
    Iterations(const GameState& game, std::chrono::steady_clock::time_point start,
               std::chrono::milliseconds soft, const TimedSearch::Report& pass)
        : state(game), began(start), softTime(soft), report(pass)
    {
    }

    bool iterationDone(const torvex::IterationReport& iteration) override
    {
        outcome.hasMove = iteration.bestFrom != NoMove;
        outcome.move = {iteration.bestFrom, iteration.bestTo};
        outcome.depth = iteration.depth;
        outcome.score = iteration.score;
        outcome.nodes = iteration.nodes;
        outcome.elapsed = elapsed();
        outcome.pv.clear();
        if (outcome.hasMove) outcome.pv = checkedLine(state, iteration);
        if (report) report({outcome.depth, outcome.score, outcome.nodes, outcome.elapsed, outcome.pv});
        return softTime.count() == 0 || elapsed() < softTime;
    }

    std::chrono::milliseconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     began);
    }

    SearchOutcome outcome;

private:
    const GameState& state;
    std::chrono::steady_clock::time_point began;
    std::chrono::milliseconds softTime;
    const TimedSearch::Report& report;
};

}  // namespace

void TimedSearch::stop()
{
    stopRequested.store(true, std::memory_order_release);
}

void TimedSearch::clearStop()
{
    stopRequested.store(false, std::memory_order_release);
}

SearchOutcome TimedSearch::run(GameState& state, const SearchLimits& limits, const Report& report)
{
    const auto began = std::chrono::steady_clock::now();
    // However long a limit was asked for, the deadline stays a time the clock can hold.
    const std::chrono::milliseconds longest(MaxLimitValue);
    const auto hardTime = std::clamp(limits.hardTime, std::chrono::milliseconds(0), longest);
    const auto softTime = std::clamp(limits.softTime, std::chrono::milliseconds(0), longest);

    torvex::SearchLimits engineLimits;
    engineLimits.depth = static_cast<std::int16_t>(std::clamp(limits.depth, 1, DeepestIteration));
    if (hardTime.count() > 0) engineLimits.deadline = began + hardTime;
    engineLimits.stop = &stopRequested;
    engineLimits.nodeLimit = limits.nodes;
    // An answer needs a move: the first iteration always completes.
    engineLimits.finishFirstIteration = true;

    // The repetition rule binds the searching side, as it binds the computer.
    state.turnStatus = TurnStatus::ComputerToMove;
    Iterations iterations(state, began, softTime, report);
    const SearchResult result = torvex::think(state, engineLimits, &iterations);
    clearStop();

    SearchOutcome outcome = std::move(iterations.outcome);
    outcome.nodes = result.nodes;
    outcome.elapsed = iterations.elapsed();
    return outcome;
}

}  // namespace torvex::interop
