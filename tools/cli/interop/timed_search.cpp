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

std::vector<PvMove> pvMoves(const std::vector<BoardMove>& moves)
{
    std::vector<PvMove> list;
    list.reserve(moves.size());
    for (const BoardMove& move : moves)
        list.push_back({static_cast<std::uint8_t>(move.from), static_cast<std::uint8_t>(move.to)});
    return list;
}

// Keeps each completed iteration, passes it on, and ends the search once the
// soft time has gone: the next iteration would rarely finish.
class Iterations final : public torvex::IterationObserver {
public:
    Iterations(const GameState& game, std::chrono::steady_clock::time_point start,
               std::chrono::milliseconds soft, int mate, const TimedSearch::Report& pass)
        : state(game), began(start), softTime(soft), mateMoves(mate), report(pass)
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
        if (report) report({line, outcome.depth, outcome.score, outcome.nodes, outcome.elapsed, outcome.pv});
        // A mate within the moves asked for ends the search: taking the king
        // at ply p scores MateScore - p.
        if (mateMoves > 0 && outcome.score >= MateScore - 2 * mateMoves) return false;
        return softTime.count() == 0 || elapsed() < softTime;
    }

    std::chrono::milliseconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     began);
    }

    SearchOutcome outcome;
    int line = 1;

private:
    const GameState& state;
    std::chrono::steady_clock::time_point began;
    std::chrono::milliseconds softTime;
    int mateMoves;
    TimedSearch::Report report;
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
    if (limits.mateMoves > 0) {
        // A mate in n moves takes the king at ply 2n at the latest.
        const int plies = static_cast<int>(std::min<long long>(2LL * limits.mateMoves, DeepestIteration));
        engineLimits.depth = std::min(engineLimits.depth, static_cast<std::int16_t>(plies));
    }
    if (hardTime.count() > 0) engineLimits.deadline = began + hardTime;
    engineLimits.stop = &stopRequested;
    engineLimits.nodeLimit = limits.nodes;
    // An answer needs a move: the first iteration always completes.
    engineLimits.finishFirstIteration = true;
    const std::vector<PvMove> only = pvMoves(limits.onlyMoves);
    std::vector<PvMove> excluded = pvMoves(limits.excludedMoves);
    engineLimits.onlyRootMoves = only;
    engineLimits.excludedRootMoves = excluded;
    if (limits.gameHistory) engineLimits.gamePlies = RepetitionPlies;

    // The repetition rule binds the searching side, as it binds the computer.
    state.turnStatus = TurnStatus::ComputerToMove;
    Iterations iterations(state, began, softTime, limits.mateMoves, report);
    const SearchResult result = torvex::think(state, engineLimits, &iterations);
    SearchOutcome outcome = std::move(iterations.outcome);
    outcome.nodes = result.nodes;

    // Each further line: the best move once the better lines' moves are
    // left out, searched to the depth the best line reached, silently but
    // for its last iteration.
    if (limits.lines > 1 && outcome.hasMove && !stopRequested.load()) {
        engineLimits.depth = static_cast<std::int16_t>(outcome.depth);
        excluded.push_back(
            {static_cast<std::uint8_t>(outcome.move.from), static_cast<std::uint8_t>(outcome.move.to)});
        for (int line = 2; line <= limits.lines && !stopRequested.load(); ++line) {
            engineLimits.excludedRootMoves = excluded;
            Iterations further(state, began, std::chrono::milliseconds(0), 0, {});
            const SearchResult extra = torvex::think(state, engineLimits, &further);
            if (!further.outcome.hasMove || extra.depth < outcome.depth) break;
            further.outcome.nodes = outcome.nodes + extra.nodes;
            if (report)
                report({line, further.outcome.depth, further.outcome.score, further.outcome.nodes,
                        further.elapsed(), further.outcome.pv});
            excluded.push_back({static_cast<std::uint8_t>(further.outcome.move.from),
                                static_cast<std::uint8_t>(further.outcome.move.to)});
        }
        // The search board's move stays the best line's.
        state.bestFrom = static_cast<std::uint8_t>(outcome.move.from);
        state.bestTo = static_cast<std::uint8_t>(outcome.move.to);
    }
    if (limits.wantReply && outcome.hasMove && outcome.pv.size() < 2) {
        auto after = std::make_unique<GameState>();
        std::copy(std::begin(state.boardKind), std::end(state.boardKind), after->boardKind);
        std::copy(std::begin(state.boardSide), std::end(state.boardSide), after->boardSide);
        after->sideToMove = state.sideToMove;
        after->otherSide = state.otherSide;
        after->soundOn = 0;
        const bool kingTaken = playMove(*after, outcome.move.from, outcome.move.to, false);
        switchSides(*after);
        after->turnStatus = TurnStatus::HumanToMove;
        torvex::SearchLimits replyLimits;
        replyLimits.depth = 1;
        if (!kingTaken && torvex::think(*after, replyLimits).depth > 0 && after->bestFrom != NoMove)
            outcome.pv = {outcome.move, BoardMove{after->bestFrom, after->bestTo}};
    }
    clearStop();
    outcome.elapsed = iterations.elapsed();
    return outcome;
}

}  // namespace torvex::interop
