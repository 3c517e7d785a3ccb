// The search under limits: the same iterations as the game's search, a report
// after each, and every way of ending it early keeping the last complete one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "tests/engine/engine_test_support.h"

namespace torvex {
namespace {

constexpr const char* middleGame = "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1";
constexpr const char* lateMiddleGame = "2baka1r1/6C2/4b4/2p5p/9/2PR5/r3P3P/4c1N2/9/3AKA2R w - - 0 1";

class SearchLimitsTest : public testing::Test {
protected:
    void SetUp() override { setFixedSearchSeed(1); }
    void TearDown() override
    {
        setSearchSeedSource(nullptr);
        searchDepth = 5;
    }
};

// Keeps every report; answers `goOn` after the iteration of depth `lastDepth`.
class Recorder : public IterationObserver {
public:
    bool iterationDone(const IterationReport& report) override
    {
        std::string line;
        for (int i = 0; i < report.pvLength; ++i)
            line += test::iccs(report.pv[i].from, report.pv[i].to) + " ";
        reports.push_back(report);
        lines.push_back(line);
        return report.depth < lastDepth;
    }
    int lastDepth = MaxIterationDepth;
    std::vector<IterationReport> reports;
    std::vector<std::string> lines;
};

struct Answer {
    std::string move;
    std::int16_t score;
    std::uint64_t nodes;
    bool operator==(const Answer&) const = default;
};

std::string moveOf(const GameState& state)
{
    return state.bestFrom == NoMove ? "none" : test::iccs(state.bestFrom, state.bestTo);
}

TEST_F(SearchLimitsTest, DepthAloneSearchesAsTheGameDoesAndReportsEveryIteration)
{
    for (const char* fen : {StartFen, middleGame, lateMiddleGame}) {
        for (const std::int16_t depth : {std::int16_t{1}, std::int16_t{3}, std::int16_t{4}}) {
            auto game = test::positionFromFen(fen, TurnStatus::ComputerToMove);
            searchDepth = depth;
            Search gameSearch(*game);
            const std::int16_t gameScore = gameSearch.think();
            const Answer expected{moveOf(*game), gameScore, gameSearch.stats.nodes};

            auto limited = test::positionFromFen(fen, TurnStatus::ComputerToMove);
            searchDepth = 5;  // not read by the search with limits
            SearchLimits limits;
            limits.depth = depth;
            Recorder recorder;
            const SearchResult result = think(*limited, limits, &recorder);
            EXPECT_EQ((Answer{moveOf(*limited), result.score, result.nodes}), expected)
                << fen << " " << depth;
            EXPECT_EQ(result.depth, depth);
            EXPECT_FALSE(result.stopped);

            ASSERT_EQ(recorder.reports.size(), static_cast<std::size_t>(depth)) << fen;
            for (std::size_t i = 0; i < recorder.reports.size(); ++i) {
                EXPECT_EQ(recorder.reports[i].depth, static_cast<std::int16_t>(i + 1));
                EXPECT_NE(recorder.reports[i].bestFrom, NoMove);
                EXPECT_GE(recorder.reports[i].pvLength, 1);
                EXPECT_EQ(recorder.lines[i].substr(0, 4),
                          test::iccs(recorder.reports[i].bestFrom, recorder.reports[i].bestTo));
            }
            const IterationReport& last = recorder.reports.back();
            EXPECT_EQ(test::iccs(last.bestFrom, last.bestTo), expected.move);
            EXPECT_EQ(last.score, expected.score);
            EXPECT_LE(last.nodes, expected.nodes);
        }
    }
}

TEST_F(SearchLimitsTest, ObserverEndsTheSearchAfterAnIteration)
{
    auto state = test::positionFromFen(middleGame, TurnStatus::ComputerToMove);
    SearchLimits limits;
    limits.depth = 6;
    Recorder recorder;
    recorder.lastDepth = 2;
    const SearchResult result = think(*state, limits, &recorder);
    EXPECT_EQ(result.depth, 2);
    EXPECT_FALSE(result.stopped);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(result.nodes, recorder.reports[1].nodes) << "no node after the last report";
    EXPECT_EQ(state->bestFrom, recorder.reports[1].bestFrom);
}

// Each early end keeps the last iteration completed, leaves the search board
// as the game board and abortSearch as the search found it (clear).
TEST_F(SearchLimitsTest, EveryLimitKeepsTheLastCompletedIteration)
{
    struct Case {
        const char* name;
        void (*limit)(SearchLimits& limits, std::atomic<bool>& stop);
    };
    const Case cases[] = {
        {"node limit", [](SearchLimits& limits, std::atomic<bool>&) { limits.nodeLimit = 20000; }},
        {"deadline",
         [](SearchLimits& limits, std::atomic<bool>&) {
             limits.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
             limits.finishFirstIteration = true;  // however slow the machine
         }},
        {"stop raised in time",
         [](SearchLimits& limits, std::atomic<bool>& stop) {
             limits.stop = &stop;
             limits.nodeLimit = 20000;  // stands in for a caller's clock that raises the stop
         }},
    };
    for (const Case& entry : cases) {
        auto state = test::positionFromFen(middleGame, TurnStatus::ComputerToMove);
        SearchLimits limits;
        limits.depth = 20;  // far beyond what the limits allow
        std::atomic<bool> stop{false};
        entry.limit(limits, stop);
        Recorder recorder;
        const SearchResult result = think(*state, limits, &recorder);
        EXPECT_TRUE(result.stopped) << entry.name;
        ASSERT_FALSE(recorder.reports.empty()) << entry.name;
        const IterationReport& last = recorder.reports.back();
        EXPECT_EQ(result.depth, last.depth) << entry.name;
        EXPECT_EQ(result.score, last.score) << entry.name;
        EXPECT_LT(result.depth, 20) << entry.name;
        EXPECT_GT(result.nodes, last.nodes) << entry.name << ": the cut iteration counts too";
        EXPECT_EQ(state->bestFrom, last.bestFrom) << entry.name;
        EXPECT_EQ(state->bestTo, last.bestTo) << entry.name;
        EXPECT_EQ(state->abortSearch, 0) << entry.name;
        EXPECT_EQ(state->searchPly, 0) << entry.name;
        EXPECT_TRUE(std::equal(std::begin(state->boardKind), std::end(state->boardKind),
                               std::begin(state->searchKind)))
            << entry.name;
    }
}

TEST_F(SearchLimitsTest, StopBeforeTheStartCutsTheFirstIterationUnlessItMustFinish)
{
    for (const bool finishFirst : {false, true}) {
        auto state = test::positionFromFen(middleGame, TurnStatus::ComputerToMove);
        state->abortSearch = 1;  // an old request: cleared as the search begins
        std::atomic<bool> stop{true};
        SearchLimits limits;
        limits.depth = 5;
        limits.stop = &stop;
        limits.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        limits.finishFirstIteration = finishFirst;
        Recorder recorder;
        const SearchResult result = think(*state, limits, &recorder);
        EXPECT_TRUE(result.stopped);
        EXPECT_EQ(result.depth, finishFirst ? 1 : 0);
        EXPECT_EQ(recorder.reports.size(), finishFirst ? 1u : 0u);
        EXPECT_EQ(state->bestFrom == NoMove, !finishFirst);
        EXPECT_EQ(state->abortSearch, 0);
        EXPECT_TRUE(stop.load()) << "the caller's stop is the caller's to clear";
    }
}

// abortSearch raised during the search is the caller's signal: it stays raised.
TEST_F(SearchLimitsTest, AbortSearchFromOutsideStaysRaised)
{
    struct RaiseAtDepth : IterationObserver {
        explicit RaiseAtDepth(GameState& game) : state(game) {}
        bool iterationDone(const IterationReport& report) override
        {
            if (report.depth == 2) state.abortSearch = 1;
            return true;
        }
        GameState& state;
    };
    auto state = test::positionFromFen(middleGame, TurnStatus::ComputerToMove);
    SearchLimits limits;
    limits.depth = 6;
    RaiseAtDepth raiser(*state);
    const SearchResult result = think(*state, limits, &raiser);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.depth, 2);
    EXPECT_EQ(state->abortSearch, 1);
}

}  // namespace
}  // namespace torvex
