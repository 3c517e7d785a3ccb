// The engine against its frozen earlier version (tests/bench/frozen/, built
// into this program in namespace torvex::frozen): the same depth-6 searches
// and perft counts run by both, in turns, so that both see the same load.
// Every search must give both the same move, score and node count; a
// difference fails the benchmark. Reported: the median time of each, and
// the ratio of the current engine's median to the frozen one's.
//
// SearchSet/<set>/<engine> runs one pass of a set by one engine, for
// instruction counts under callgrind; SearchRatio/<set> and PerftRatio/<depth>
// give the timed comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/game_state.h"
#include "engine/perft.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "engine/setup_rules.h"
#include "tests/bench/frozen/perft.h"
#include "tests/bench/frozen/search.h"

namespace torvex {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int16_t CompareDepth = 6;
constexpr std::uint32_t CompareSeed = 1;
constexpr int CompareRounds = 5;
// Perft to depth 4 takes some 30 ms: more rounds for a steady median.
constexpr int PerftRounds = 15;

// Ten middlegames: ply 30 of games the computer played against itself at
// depth 4 after three random opening plies.
constexpr const char* middlegames[] = {
    "2bakac2/r8/1c2b3r/p3p3p/3n1np2/2R6/P3P1P1P/1CN3N2/9/2BAKABCR w - - 0 1",
    "2baka3/9/c1n1b4/p1p1p3p/5np2/9/P1P1P1P1P/1rN1R4/9/2BAKABN1 w - - 0 1",
    "2baka1r1/9/2n1b4/p1p1p3p/9/1NP2NPn1/Pc2P1rcP/1C2BC3/4A4/R1B1KA1R1 w - - 0 1",
    "3akab1r/9/6n2/4p1C1p/p8/2R1n4/P4cP1P/2N2CN2/9/2BAKAB2 w - - 0 1",
    "r1bak2r1/4a2C1/2c1b4/p3p3p/2p2np2/1R7/P1n1P1PRP/2N3N2/4A4/2BAK1B2 w - - 0 1",
    "2b1kab2/4a4/2n6/p1p1pCn1p/1r7/2P6/P3P1P1P/2N1B4/6Cc1/2BAKA1R1 w - - 0 1",
    "2b1kr3/4a4/2n1br3/p1C1p3p/9/2B6/P1P3P1P/4C4/4K4/2RA3N1 w - - 0 1",
    "1rbk1a1r1/1c1Ca4/1Rn1b4/p1p1p1C1n/8p/2P3P2/P3P3P/2N1B1N2/7c1/2BAKA1R1 w - - 0 1",
    "1rbakabr1/9/1Cn4C1/p1p1p3p/9/2P3B2/c3P3P/B5R2/9/1R1AKA3 w - - 0 1",
    "2baka3/8r/4b1nc1/p3p1p1p/9/Pp3NP2/2c1P3P/2N1B2C1/4A3R/2BAK4 w - - 0 1",
};

// Twenty game positions: plies 15, 20, 25 and 30 of five more such games.
constexpr const char* gamePositions[] = {
    "r1b1ka3/4a4/1cncb1n2/p1R1p1p1p/9/9/P1P1P1PrP/1CN1B2CN/4A4/4KABR1 b - - 0 1",
    "r1bnka3/4a4/1c1cb1n2/2R1C1p1p/9/p8/P1P1P1PrP/2N1B2CN/4A4/4KABR1 w - - 0 1",
    "2bnka3/4a4/1cc1b1n2/1R4p1p/9/r3C4/2P1P1PrP/2N1B2CN/4A4/4KABR1 b - - 0 1",
    "2bnka3/4a4/c1c1b1n2/6R1p/r8/4C4/2P1P1PrP/4B2CN/4A4/3NKABR1 w - - 0 1",
    "rnbakab1r/9/4c4/p3p3p/2C3p2/9/P1P1P3P/2N1n2C1/R8/3AKABcR b - - 0 1",
    "rnbakabr1/9/4c4/p3pc2p/2C3p2/9/P1P1P3P/2N1B2C1/6R2/3AK3R w - - 0 1",
    "rnbakaR2/9/4c4/p3p2cp/2C6/9/P1P1P2rP/2N1B2C1/9/3AK2R1 b - - 0 1",
    "r1baka2R/9/2n3c2/p3p3p/6C2/9/P1P1P2rP/2N1B2c1/9/3AK2R1 w - - 0 1",
    "1rbak1b1r/4a4/2n4c1/p1p1p3p/6pn1/2P6/P2CP1P1P/2N3N2/5R3/2BAKAB1R b - - 0 1",
    "2bakr3/4a4/2n1b2c1/p1p1p3p/6pn1/2P6/P2CP1P1P/1rN2RN2/8R/2BAKAB2 w - - 0 1",
    "2baka3/9/2n1b1c2/p1p1p3p/6pn1/2P6/P2CP1P1P/1rN1B1N2/2R6/2BAKA3 b - - 0 1",
    "2b1ka3/4a4/2n1b1c2/p1p1p3p/6pn1/2P6/P1rCP1P1P/2N1B1N2/3RA4/2B1KA3 w - - 0 1",
    "r1bakab2/3R2c2/1cn6/p3p3p/2p3pr1/6P2/P1P1P3P/1CN1B1N2/4A4/4KAB1R b - - 0 1",
    "r1bak1b2/4a4/1cn3c2/p3p3p/2p4r1/6R2/P1P1P3P/1CN1B1N2/4A4/4KAB1R w - - 0 1",
    "2bak1b2/r3a4/1cn3c2/p3p3p/2p5r/6R1P/P1P1P4/2N1B1N2/1C2A3R/4KAB2 b - - 0 1",
    "2bak1b2/1r2a4/c1n3c2/p3p3p/2p4r1/P5R1P/2P1P4/1CN1B1N2/4A3R/4KAB2 w - - 0 1",
    "1rbaka2r/9/1cn4cb/p1p1pC2p/6p2/1R7/P1P1P1nCP/2N3N2/9/2BAKAB1R b - - 0 1",
    "1r1akar2/9/1cn1b2cb/p1C1p3p/9/1R4p1P/P1P1P1nC1/2N3N2/9/2BAKAB1R w - - 0 1",
    "1r1akar2/9/1cn1b3b/p3p4/8R/1RC3pc1/P1P1P1nC1/2N3N2/9/2BAKAB2 b - - 0 1",
    "1r1akar2/9/1cn1b3b/p3p2c1/8R/1RC6/P1P1P1pC1/2N1B1N2/9/3AKA3 w - - 0 1",
};

struct PositionSet {
    const char* name;
    const char* const* fens;
    int count;
};

constexpr PositionSet positionSets[] = {
    {"Middlegames", middlegames, static_cast<int>(std::size(middlegames))},
    {"GamePositions", gamePositions, static_cast<int>(std::size(gamePositions))},
};

// What one search of a position answered.
struct Answer {
    std::uint8_t from = NoMove;
    std::uint8_t to = NoMove;
    std::int16_t score = 0;
    std::uint64_t nodes = 0;

    bool operator==(const Answer&) const = default;
};

enum class Engine { Current, Frozen };

Answer searchOnce(Engine engine, const char* fen)
{
    auto state = std::make_unique<GameState>();
    readFen(*state, fen);
    state->turnStatus = TurnStatus::ComputerToMove;
    setFixedSearchSeed(CompareSeed);
    Answer answer;
    if (engine == Engine::Current) {
        searchDepth = CompareDepth;
        Search search(*state);
        answer.score = search.think();
        answer.nodes = search.stats.nodes;
    } else {
        frozen::searchDepth = CompareDepth;
        frozen::Search search(*state);
        answer.score = search.think();
        answer.nodes = search.stats.nodes;
    }
    answer.from = state->bestFrom;
    answer.to = state->bestTo;
    return answer;
}

// Searches every position of the set; returns the seconds taken.
double searchSet(Engine engine, const PositionSet& set, std::vector<Answer>& answers)
{
    answers.clear();
    const auto start = Clock::now();
    for (int i = 0; i < set.count; ++i) answers.push_back(searchOnce(engine, set.fens[i]));
    const std::chrono::duration<double> taken = Clock::now() - start;
    return taken.count();
}

std::uint64_t totalNodes(const std::vector<Answer>& answers)
{
    std::uint64_t nodes = 0;
    for (const Answer& answer : answers) nodes += answer.nodes;
    return nodes;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first position whose answers differ, as text; empty if none does.
std::string firstDifference(const PositionSet& set, const std::vector<Answer>& current,
                            const std::vector<Answer>& old)
{
    for (std::size_t i = 0; i < current.size() && i < old.size(); ++i) {
        if (current[i] == old[i]) continue;
        return std::string(set.name) + " position " + std::to_string(i) + " (" + set.fens[i] + "): nodes " +
               std::to_string(current[i].nodes) + " against " + std::to_string(old[i].nodes) + ", score " +
               std::to_string(current[i].score) + " against " + std::to_string(old[i].score);
    }
    return {};
}

void restoreDefaults()
{
    searchDepth = 5;
    frozen::searchDepth = 5;
    setSearchSeedSource(nullptr);
}

void searchSetOnce(benchmark::State& run, const PositionSet& set, Engine engine)
{
    std::vector<Answer> answers;
    for (auto _ : run) searchSet(engine, set, answers);
    run.counters["nodes"] = static_cast<double>(totalNodes(answers));
    restoreDefaults();
}

void searchRatio(benchmark::State& run, const PositionSet& set)
{
    std::vector<double> currentSeconds;
    std::vector<double> frozenSeconds;
    std::vector<Answer> current;
    std::vector<Answer> old;
    for (auto _ : run) {
        for (int round = 0; round < CompareRounds; ++round) {
            frozenSeconds.push_back(searchSet(Engine::Frozen, set, old));
            currentSeconds.push_back(searchSet(Engine::Current, set, current));
            const std::string difference = firstDifference(set, current, old);
            if (!difference.empty()) {
                run.SkipWithError(difference.c_str());
                restoreDefaults();
                return;
            }
        }
        run.SetIterationTime(median(currentSeconds));
    }
    const double currentMs = 1000 * median(currentSeconds);
    const double frozenMs = 1000 * median(frozenSeconds);
    run.counters["current_ms"] = currentMs;
    run.counters["frozen_ms"] = frozenMs;
    run.counters["ratio"] = currentMs / frozenMs;
    run.counters["nodes_current"] = static_cast<double>(totalNodes(current));
    run.counters["nodes_frozen"] = static_cast<double>(totalNodes(old));
    restoreDefaults();
}

// Perft from the starting position by one engine; returns the seconds taken.
template <typename Prepare, typename Count>
double timePerft(Prepare prepare, Count count, int depth, TurnStatus status, std::uint64_t& leaves)
{
    auto state = std::make_unique<GameState>();
    newGame(*state, false, true);
    state->turnStatus = status;
    const auto start = Clock::now();
    prepare(*state);
    leaves = count(*state, depth);
    const std::chrono::duration<double> taken = Clock::now() - start;
    return taken.count();
}

void perftRatio(benchmark::State& run, int depth, TurnStatus status)
{
    std::vector<double> currentSeconds;
    std::vector<double> frozenSeconds;
    std::uint64_t currentLeaves = 0;
    std::uint64_t frozenLeaves = 0;
    for (auto _ : run) {
        for (int round = 0; round < PerftRounds; ++round) {
            frozenSeconds.push_back(
                timePerft(frozen::preparePerft, frozen::perft, depth, status, frozenLeaves));
            currentSeconds.push_back(timePerft(preparePerft, perft, depth, status, currentLeaves));
            if (currentLeaves != frozenLeaves) {
                run.SkipWithError(
                    ("perft " + std::to_string(currentLeaves) + " against " + std::to_string(frozenLeaves))
                        .c_str());
                return;
            }
        }
        run.SetIterationTime(median(currentSeconds));
    }
    const double currentMs = 1000 * median(currentSeconds);
    const double frozenMs = 1000 * median(frozenSeconds);
    run.counters["current_ms"] = currentMs;
    run.counters["frozen_ms"] = frozenMs;
    run.counters["ratio"] = currentMs / frozenMs;
    run.counters["leaves"] = static_cast<double>(currentLeaves);
}

bool registerComparisons()
{
    for (const PositionSet& set : positionSets) {
        const std::string name = set.name;
        benchmark::RegisterBenchmark(
            ("SearchSet/" + name + "/current").c_str(),
            [&set](benchmark::State& run) { searchSetOnce(run, set, Engine::Current); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(
            ("SearchSet/" + name + "/frozen").c_str(),
            [&set](benchmark::State& run) { searchSetOnce(run, set, Engine::Frozen); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("SearchRatio/" + name).c_str(),
                                     [&set](benchmark::State& run) { searchRatio(run, set); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("PerftRatio/HumanToMove/4",
                                 [](benchmark::State& run) { perftRatio(run, 4, TurnStatus::HumanToMove); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(
        "PerftRatio/ComputerToMove/4",
        [](benchmark::State& run) { perftRatio(run, 4, TurnStatus::ComputerToMove); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    return true;
}

const bool registered = registerComparisons();

}  // namespace
}  // namespace torvex
