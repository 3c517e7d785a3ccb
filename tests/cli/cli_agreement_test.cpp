// torvex-cli run as its own process: what it prints must be what the engine
// computes in this process for the same position, depth and seed, and a
// wrong command line must end with status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/game_state.h"
#include "engine/move_generation.h"
#include "engine/perft.h"
#include "engine/search.h"
#include "engine/search_board.h"
#include "engine/search_random.h"

namespace torvex {
namespace {

constexpr const char* middleGame = "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1";
// Light's rook mates on e8, guarded by the pawn; and Dark, checkmated, has no move at all.
constexpr const char* mateInOne = "3rkr3/R8/4P4/9/9/9/9/9/4K4/9 w - - 0 1";
constexpr const char* checkmated = "3rkr3/4R4/9/9/9/9/9/9/9/4K4 b - - 0 1";
// Elephant with a held eye, a king kept in by a pawn, a horse: few moves, each rule in play.
constexpr const char* smallPosition = "3k5/9/9/9/9/9/9/9/3p5/2B1K1N2 w";

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Runs the tool with the arguments; its error stream is read along with the
// output when withErrors is set and dropped otherwise.
ToolRun runTool(const std::vector<std::string>& arguments, bool withErrors = false)
{
    std::string command = shellQuoted(TORVEX_CLI_PATH);
    for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
    command += withErrors ? " 2>&1" : " 2>/dev/null";

    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        run.lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return run;
}

std::unique_ptr<GameState> positionFromFen(const char* fen, std::int16_t turnStatus)
{
    auto state = std::make_unique<GameState>();
    EXPECT_TRUE(readFen(*state, fen)) << fen;
    state->turnStatus = static_cast<TurnStatus>(turnStatus);
    return state;
}

std::uint64_t enginePerft(GameState& state, int depth)
{
    preparePerft(state);
    return perft(state, depth);
}

std::string iccs(Square from, Square to)
{
    char text[5];
    formatIccs(from, to, text);
    return text;
}

std::set<std::string> engineLegalMoves(const char* fen)
{
    auto state = positionFromFen(fen, 0);
    preparePerft(*state);
    generateMoves(*state);
    std::set<std::string> moves;
    for (int i = state->moveStart[0]; i < state->moveEnd[0]; ++i) {
        moves.insert(iccs(state->moves[i].from, state->moves[i].to));
    }
    return moves;
}

// ---------------------------------------------------------------- perft

struct PerftCase {
    const char* what;
    const char* fen;  // nullptr: left to the tool's default, the starting position
    int depth;
    std::uint64_t knownTotal;  // 0: only the engine's count to go by
};

const PerftCase perftCases[] = {
    {"default position", nullptr, 3, 79666},        {"default position", nullptr, 4, 3290240},
    {"starting position given", StartFen, 2, 1920}, {"depth 0", StartFen, 0, 1},
    {"small position", smallPosition, 3, 0},        {"middle game, Dark to move", middleGame, 2, 0},
    {"checkmated side", checkmated, 2, 0},
};

void PrintTo(const PerftCase& entry, std::ostream* out)
{
    *out << entry.what << ", depth " << entry.depth;
}

class CliPerft : public testing::TestWithParam<PerftCase> {};

// Root lines in ICCS form, one per legal move, summing to the total, which is
// the engine's own perft of the position; each root count is the engine's
// perft of the position after that move, played on the game board.
TEST_P(CliPerft, AgreesWithTheEngine)
{
    const PerftCase& entry = GetParam();
    const char* fen = entry.fen != nullptr ? entry.fen : StartFen;
    std::vector<std::string> arguments{"perft", "--depth", std::to_string(entry.depth)};
    if (entry.fen != nullptr) arguments.insert(arguments.end(), {"--fen", entry.fen});
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << entry.what;
    ASSERT_FALSE(run.lines.empty()) << entry.what;

    const std::regex totalLine("total ([0-9]+)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(run.lines.back(), match, totalLine)) << run.lines.back();
    const std::uint64_t total = std::stoull(match[1]);
    auto state = positionFromFen(fen, 0);
    EXPECT_EQ(total, enginePerft(*state, entry.depth)) << entry.what;
    if (entry.knownTotal != 0) {
        EXPECT_EQ(total, entry.knownTotal) << entry.what;
    }

    const std::vector<std::string> rootLines(run.lines.begin(), run.lines.end() - 1);
    if (entry.depth == 0) {
        EXPECT_TRUE(rootLines.empty()) << entry.what;
        return;
    }
    const std::regex rootLine("([a-i][0-9][a-i][0-9]) ([0-9]+)");
    std::set<std::string> printedMoves;
    std::uint64_t sum = 0;
    for (const std::string& line : rootLines) {
        ASSERT_TRUE(std::regex_match(line, match, rootLine)) << entry.what << ": '" << line << "'";
        const std::string move = match[1];
        const std::uint64_t count = std::stoull(match[2]);
        EXPECT_TRUE(printedMoves.insert(move).second) << entry.what << ": " << move << " twice";
        sum += count;

        Square from;
        Square to;
        ASSERT_TRUE(parseIccs(move.c_str(), from, to)) << move;
        auto after = positionFromFen(fen, 0);
        playMove(*after, from, to, false);
        switchSides(*after);
        after->turnStatus = TurnStatus::HumanToMove;
        EXPECT_EQ(count, enginePerft(*after, entry.depth - 1)) << entry.what << ": " << move;
    }
    EXPECT_EQ(sum, total) << entry.what;
    EXPECT_EQ(printedMoves, engineLegalMoves(fen)) << entry.what;
    if (entry.fen == nullptr) {
        EXPECT_EQ(rootLines.size(), 44u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CliPerft, testing::ValuesIn(perftCases));

// ---------------------------------------------------------------- search

struct SearchCase {
    const char* what;
    const char* fen;  // nullptr: the tool's default
    int depth;        // 0: the tool's default, 5
    std::uint32_t seed;
};

const SearchCase searchCases[] = {
    {"defaults", nullptr, 0, 2},
    {"starting position", StartFen, 3, 1},
    {"middle game, Dark to move", middleGame, 4, 12345},
    {"lowest seed and depth", middleGame, 1, 0},
    {"highest seed", middleGame, 3, 4294967295u},
    {"mate in one", mateInOne, 3, 7},
    {"no legal move", checkmated, 3, 1},
};

void PrintTo(const SearchCase& entry, std::ostream* out)
{
    *out << entry.what << ", depth " << entry.depth << ", seed " << entry.seed;
}

class CliSearch : public testing::TestWithParam<SearchCase> {
protected:
    void TearDown() override
    {
        setSearchSeedSource(nullptr);
        searchDepth = 5;
    }
};

// The line the tool prints: the game position with the computer to move,
// searched to the depth with every search seeded alike.
std::string engineSearchLine(const char* fen, std::int16_t depth, std::uint32_t seed)
{
    auto state = positionFromFen(fen, 1);
    searchDepth = depth;
    setFixedSearchSeed(seed);
    Search search(*state);
    const std::int16_t score = search.think();
    const std::string best = state->bestFrom == NoMove ? "none" : iccs(state->bestFrom, state->bestTo);
    return "bestmove " + best + " score " + std::to_string(score) + " nodes " +
           std::to_string(search.stats.nodes);
}

TEST_P(CliSearch, LastLineIsTheEnginesSearch)
{
    const SearchCase& entry = GetParam();
    std::vector<std::string> arguments{"search", "--seed", std::to_string(entry.seed)};
    if (entry.fen != nullptr) arguments.insert(arguments.end(), {"--fen", entry.fen});
    if (entry.depth != 0) arguments.insert(arguments.end(), {"--depth", std::to_string(entry.depth)});
    const ToolRun run = runTool(arguments);
    ASSERT_EQ(run.status, 0) << entry.what;
    ASSERT_FALSE(run.lines.empty()) << entry.what;
    const auto depth = static_cast<std::int16_t>(entry.depth != 0 ? entry.depth : 5);
    EXPECT_EQ(run.lines.back(),
              engineSearchLine(entry.fen != nullptr ? entry.fen : StartFen, depth, entry.seed))
        << entry.what;
}

INSTANTIATE_TEST_SUITE_P(Table, CliSearch, testing::ValuesIn(searchCases));

// ---------------------------------------------------------------- selfplay

// Short games at a low depth: one line per game, its plies within the limit
// (a cut-off game at exactly the limit), a last line whose tallies are those of
// the game lines, and the same seed playing the same games again. The time
// line is left out of the comparison.
TEST(CliSelfplay, TalliesItsGamesAndRepeatsWithTheSeed)
{
    constexpr int games = 3;
    constexpr int maxPlies = 60;
    for (const char* depth : {"2", "3"}) {
        const std::vector<std::string> arguments{"selfplay", "--games",     std::to_string(games),
                                                 "--depth",  depth,         "--seed",
                                                 "5",        "--max-plies", std::to_string(maxPlies)};
        const ToolRun first = runTool(arguments);
        ASSERT_EQ(first.status, 0) << "depth " << depth;
        ASSERT_EQ(first.lines.size(), games + 2u) << "depth " << depth;

        const std::regex gameLine("game ([0-9]+): (Light won|Dark won|cut off) after ([0-9]+) plies");
        int light = 0;
        int dark = 0;
        int cut = 0;
        for (int game = 1; game <= games; ++game) {
            std::smatch match;
            const std::string& line = first.lines[static_cast<std::size_t>(game - 1)];
            ASSERT_TRUE(std::regex_match(line, match, gameLine)) << line;
            EXPECT_EQ(std::stoi(match[1]), game) << line;
            const int plies = std::stoi(match[3]);
            if (match[2] == "cut off") {
                ++cut;
                EXPECT_EQ(plies, maxPlies) << line;
            } else {
                ++(match[2] == "Light won" ? light : dark);
                EXPECT_GE(plies, 1) << line;
                EXPECT_LE(plies, maxPlies) << line;
            }
        }
        EXPECT_TRUE(std::regex_match(first.lines[games], std::regex("time [0-9]+\\.[0-9] s")))
            << first.lines[games];
        EXPECT_EQ(first.lines.back(), "light " + std::to_string(light) + " dark " + std::to_string(dark) +
                                          " cut " + std::to_string(cut));

        ToolRun second = runTool(arguments);
        ASSERT_EQ(second.status, 0) << "depth " << depth;
        ASSERT_EQ(second.lines.size(), first.lines.size()) << "depth " << depth;
        second.lines[games] = first.lines[games];
        EXPECT_EQ(second.lines, first.lines) << "depth " << depth;
    }
}

// ---------------------------------------------------------------- command line

struct CommandLineCase {
    std::vector<std::string> arguments;
    int status;
    const char* says;  // a piece of what it prints, on either stream
};

const CommandLineCase commandLineCases[] = {
    {{}, 2, "usage: torvex-cli perft|search|selfplay"},
    {{"bogus"}, 2, "unknown command 'bogus'"},
    {{"perft", "--bogus", "1"}, 2, "unknown option '--bogus'"},
    {{"perft", "--depth"}, 2, "missing value after --depth"},
    {{"perft", "--fen", StartFen}, 2, "--depth is required"},
    {{"perft", "--depth", "6"}, 2, "the depth must be a whole number from 0 to 5"},
    {{"perft", "--depth", "-1"}, 2, "the depth must be a whole number from 0 to 5"},
    {{"perft", "--depth", "3x"}, 2, "the depth must be a whole number from 0 to 5"},
    {{"perft", "--depth", ""}, 2, "the depth must be a whole number from 0 to 5"},
    {{"perft", "--depth", "1", "--fen", "9/9 w"}, 2, "the FEN is not a valid position"},
    {{"perft", "--help"}, 0, "usage: torvex-cli perft"},
    {{"perft", "--depth", "1", "--fen", "4k4/9/9/9/9/9/1P7/9/9/3K5 w"},
     2,
     "pawn on a point pawns never reach: b3"},
    {{"perft", "--depth", "1", "--fen", "4k4/9/9/9/9/9/9/9/4R4/3K5"}, 2, "gives no side to move"},
    {{"search", "--fen", "4k4/9/9/9/9/9/9/9/9/4K4 w"}, 2, "the kings face each other with nothing between"},
    {{"--help"}, 0, "usage: torvex-cli perft"},
    {{"--help"}, 0, "usage: torvex-cli search"},
    {{"--help"}, 0, "usage: torvex-cli selfplay"},
    {{"search", "--seed"}, 2, "missing value after --seed"},
    {{"search", "--ply", "3"}, 2, "unknown option '--ply'"},
    {{"search", "--depth", "0"}, 2, "the depth must be a whole number from 1 to 7"},
    {{"search", "--depth", "8"}, 2, "the depth must be a whole number from 1 to 7"},
    {{"search", "--seed", "-1"}, 2, "the seed must be a whole number from 0 to 4294967295"},
    {{"search", "--seed", "4294967296"}, 2, "the seed must be a whole number from 0 to 4294967295"},
    {{"search", "--fen", "rnbakabnr w"}, 2, "the FEN is not a valid position"},
    {{"search", "-h"}, 0, "usage: torvex-cli search"},
    {{"selfplay", "--max-plies"}, 2, "missing value after --max-plies"},
    {{"selfplay", "--rounds", "3"}, 2, "unknown option '--rounds'"},
    {{"selfplay", "--games", "0"}, 2, "bad value '0' for --games"},
    {{"selfplay", "--depth", "9"}, 2, "bad value '9' for --depth"},
    {{"selfplay", "--seed", "4294967296"}, 2, "bad value '4294967296' for --seed"},
    {{"selfplay", "--max-plies", "100001"}, 2, "bad value '100001' for --max-plies"},
    {{"selfplay", "--help"}, 0, "usage: torvex-cli selfplay"},
};

void PrintTo(const CommandLineCase& entry, std::ostream* out)
{
    *out << "torvex-cli";
    for (const std::string& argument : entry.arguments) {
        const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
        *out << (quote ? " '" + argument + "'" : " " + argument);
    }
}

class CliCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CliCommandLine, EndsWithItsStatusAndSaysWhy)
{
    const CommandLineCase& entry = GetParam();
    std::string shown;
    for (const std::string& argument : entry.arguments) shown += " " + argument;
    const ToolRun run = runTool(entry.arguments, true);
    EXPECT_EQ(run.status, entry.status) << shown;
    const bool said = std::any_of(run.lines.begin(), run.lines.end(), [&](const std::string& line) {
        return line.find(entry.says) != std::string::npos;
    });
    EXPECT_TRUE(said) << shown << " does not say '" << entry.says << "'";
}

INSTANTIATE_TEST_SUITE_P(Table, CliCommandLine, testing::ValuesIn(commandLineCases));

}  // namespace
}  // namespace torvex
