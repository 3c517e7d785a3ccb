// The engine modes as a GUI meets them: handshakes, positions and moves in
// the protocols' coordinates, refusals that keep the engine serving, and
// searches that give exactly what the game's own search gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "tools/cli/interop/engine_position.h"
#include "tools/cli/interop/protocols.h"
#include "tools/cli/interop/timed_search.h"

namespace torvex::interop {
namespace {

constexpr const char* middleGame = "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1";
// Light's rook mates on e8, guarded by the pawn (kings never face each other here).
constexpr const char* mateInOne = "3rkr3/R8/4P4/9/9/9/9/9/4K4/9 w - - 0 1";
constexpr const char* checkmated = "3rkr3/4R4/9/9/9/9/9/9/9/4K4 b - - 0 1";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> talk(const std::string& input, UciDialect dialect = UciDialect::Uci)
{
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(runUciEngine(in, out, dialect), 0);
    return linesOf(out.str());
}

std::vector<std::string> talkXboard(const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(runXboardEngine(in, out), 0);
    return linesOf(out.str());
}

std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

struct ThinkResult {
    std::string move;
    int score;
    unsigned long long nodes;
};

ThinkResult gameSearch(const char* fen, int depth, std::uint32_t seed)
{
    auto state = std::make_unique<GameState>();
    EXPECT_TRUE(readFen(*state, fen));
    state->turnStatus = TurnStatus::ComputerToMove;
    searchDepth = static_cast<std::int16_t>(depth);
    setFixedSearchSeed(seed);
    Search search(*state);
    const int score = search.think();
    std::string move = "none";
    if (state->bestFrom != NoMove) move = coordinateMove({state->bestFrom, state->bestTo});
    return {move, score, search.stats.nodes};
}

// ------------------------------------------------------------ fixed depth

struct DepthCase {
    const char* fen;
    int depth;
    std::uint32_t seed;
};

TEST(TimedSearch, ADepthLimitGivesExactlyTheGamesSearch)
{
    const DepthCase cases[] = {
        {StartFen, 1, 1},    {StartFen, 4, 2},  {StartFen, 5, 7},   {middleGame, 3, 5},
        {middleGame, 5, 11}, {mateInOne, 4, 3}, {checkmated, 3, 1},
    };
    for (const DepthCase& entry : cases) {
        const ThinkResult expected = gameSearch(entry.fen, entry.depth, entry.seed);
        EnginePosition position;
        std::string reason;
        ASSERT_TRUE(position.setFen(entry.fen, reason)) << reason;
        setFixedSearchSeed(entry.seed);
        TimedSearch search;
        SearchLimits limits;
        limits.depth = entry.depth;
        std::vector<int> depths;
        const SearchOutcome outcome =
            search.run(position.state(), limits,
                       [&depths](const IterationReport& report) { depths.push_back(report.depth); });
        SCOPED_TRACE(std::string(entry.fen) + " depth " + std::to_string(entry.depth));
        EXPECT_EQ(outcome.hasMove ? coordinateMove(outcome.move) : "none", expected.move);
        EXPECT_EQ(outcome.score, expected.score);
        EXPECT_EQ(outcome.nodes, expected.nodes);
        EXPECT_EQ(outcome.depth, entry.depth);
        ASSERT_EQ(static_cast<int>(depths.size()), entry.depth);  // one report per completed depth
        EXPECT_EQ(depths.back(), entry.depth);
    }
    setSearchSeedSource(nullptr);
}

TEST(TimedSearch, AStopAnswersWithTheDeepestCompletedIteration)
{
    EnginePosition position;
    TimedSearch search;
    search.stop();  // before the search starts: it still completes its first depth
    const SearchOutcome outcome = search.run(position.state(), SearchLimits{});
    EXPECT_TRUE(outcome.hasMove);
    EXPECT_EQ(outcome.depth, 1);
    const auto legal = legalMoves(position.state());
    EXPECT_NE(std::find(legal.begin(), legal.end(), outcome.move), legal.end());
}

// --------------------------------------------------------------------- UCI

TEST(UciEngine, HandshakeNamesTheOptionsAndAnswersIsready)
{
    const auto lines = talk("uci\nisready\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "id name TORVEX");
    EXPECT_EQ(starting(lines, "uciok").size(), 1u);
    EXPECT_EQ(lines.back(), "readyok");
    const auto options = starting(lines, "option name ");
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[1],
              "option name Difficulty type combo default Deepest var Easiest var Easy var Normal var Hard "
              "var Deepest");
    EXPECT_EQ(options[2], "option name Seed type spin default -1 min -1 max 4294967295");
}

TEST(UciEngine, AFixedDepthAnswersAsTheSearchCommandDoes)
{
    const ThinkResult expected = gameSearch(middleGame, 4, 42);
    const auto lines =
        talk(std::string("setoption name Seed value 42\nposition fen ") + middleGame + "\ngo depth 4\n");
    const auto infos = starting(lines, "info depth ");
    ASSERT_EQ(infos.size(), 4u);
    const std::regex info(
        R"(info depth 4 score cp (-?\d+) nodes (\d+) nps \d+ time \d+ pv ([a-i]\d[a-i]\d)( [a-i]\d[a-i]\d)*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_match(infos.back(), found, info)) << infos.back();
    EXPECT_EQ(std::stoi(found[1].str()), expected.score);
    EXPECT_EQ(std::stoull(found[2].str()), expected.nodes);
    EXPECT_EQ(found[3].str(), expected.move);
    EXPECT_EQ(lines.back(), "bestmove " + expected.move);
}

TEST(UciEngine, MovesAreReadInIccsCoordinates)
{
    // After the central cannon and the horse's answer, Light's cannon stands on e2.
    const auto lines = talk("position startpos moves h2e2 h9g7\ngo depth 1\n");
    EXPECT_TRUE(starting(lines, "info string").empty());
    const std::string best = lines.back();
    ASSERT_EQ(best.rfind("bestmove ", 0), 0u);
    EnginePosition position;
    std::string reason;
    for (const char* text : {"h2e2", "h9g7"}) {
        BoardMove move;
        ASSERT_TRUE(parseCoordinateMove(text, move));
        ASSERT_TRUE(position.play(move, reason)) << text;
    }
    EXPECT_EQ(position.fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1");
    BoardMove answer;
    ASSERT_TRUE(parseCoordinateMove(best.substr(9), answer));
    const auto legal = legalMoves(position.state());
    EXPECT_NE(std::find(legal.begin(), legal.end(), answer), legal.end()) << best;
}

TEST(UciEngine, MateIsReportedAsMateAndNoMoveAsNone)
{
    const auto mate = talk(std::string("position fen ") + mateInOne + "\ngo depth 3\n");
    // Both the rook and the pawn mate on e8.
    EXPECT_TRUE(mate.back() == "bestmove a8e8" || mate.back() == "bestmove e7e8") << mate.back();
    EXPECT_NE(starting(mate, "info depth 3 score mate 1 ").size(), 0u);
    const auto none = talk(std::string("position fen ") + checkmated + "\ngo depth 2\n");
    EXPECT_EQ(none.back(), "bestmove (none)");
    const auto ucciNone =
        talk(std::string("position fen ") + checkmated + "\ngo depth 2\n", UciDialect::Ucci);
    EXPECT_EQ(ucciNone.back(), "nobestmove");
}

struct RefusalCase {
    const char* input;
    const char* complaint;  // start of the info string
};

TEST(UciEngine, BadInputIsRefusedAndTheEngineKeepsServing)
{
    const RefusalCase cases[] = {
        {"position startpos moves h2e2 h2e2 b2e2", "info string illegal move 'h2e2'"},
        {"position startpos moves h2e2 xyz", "info string unreadable move 'xyz'"},
        {"position fen 9/9/9/9 w", "info string invalid position '9/9/9/9 w'"},
        {"position fen 4k4/9/9/9/9/9/9/9/9/9 w", "info string invalid position"},  // no Light king
        {"position", "info string position needs"},
        {"frobnicate now", "info string unknown command 'frobnicate'"},
        {"setoption name Difficulty value Impossible", "info string no difficulty 'Impossible'"},
        {"setoption name Seed value -7", "info string the seed must be"},
        {"setoption name Hash value 16", "info string no option 'Hash'"},
        {"go depth many", "info string go: 'depth' needs a whole number"},
    };
    for (const RefusalCase& entry : cases) {
        SCOPED_TRACE(entry.input);
        const auto lines = talk(std::string(entry.input) + "\nisready\ngo depth 1\n");
        const auto complaints = starting(lines, "info string");
        ASSERT_EQ(complaints.size(), 1u);
        EXPECT_EQ(complaints[0].rfind(entry.complaint, 0), 0u) << complaints[0];
        EXPECT_EQ(starting(lines, "readyok").size(), 1u);
        // A go with a bad limit still searches, with the limits it could read.
        const bool searchesItself = std::string(entry.input).rfind("go ", 0) == 0;
        EXPECT_EQ(starting(lines, "bestmove ").size(), searchesItself ? 2u : 1u);
    }
    // The moves before an illegal one stand: Dark is to move after h2e2.
    const auto lines = talk("position startpos moves h2e2 h2e2\ngo depth 2\n");
    BoardMove answer;
    ASSERT_TRUE(parseCoordinateMove(lines.back().substr(9), answer));
    EXPECT_LT(answer.from, 45);  // a Dark piece: its half of the board
}

TEST(UciEngine, DifficultyCapsTheDepthOfATimedSearch)
{
    const auto lines = talk("setoption name Difficulty value Easiest\nposition startpos\ngo movetime 5000\n");
    const auto infos = starting(lines, "info depth ");
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos.back().rfind("info depth 3 ", 0), 0u);
}

TEST(UciEngine, InfiniteSearchAnswersOnStop)
{
    const auto lines = talk("position startpos\ngo infinite\nstop\nisready\n");
    EXPECT_EQ(starting(lines, "bestmove ").size(), 1u);
    EXPECT_EQ(starting(lines, "readyok").size(), 1u);
}

TEST(UcciEngine, SpeaksItsOwnWords)
{
    const auto lines = talk(
        "ucci\nsetoption difficulty Easy\nposition startpos moves h2e2\ngo time 60000 increment 0\nisready\n"
        "quit\n",
        UciDialect::Ucci);
    EXPECT_EQ(starting(lines, "ucciok").size(), 1u);
    EXPECT_EQ(starting(lines, "option difficulty type combo").size(), 1u);
    EXPECT_TRUE(starting(lines, "info string").empty());
    EXPECT_EQ(lines.back(), "bye");
}

// ------------------------------------------------------------------ XBoard

TEST(XboardEngine, FeaturesOfferXiangqiAndTheOptions)
{
    const auto lines = talkXboard("xboard\nprotover 2\n");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "feature done=0");
    EXPECT_EQ(lines.back(), "feature done=1");
    const std::string features = lines[1];
    for (const char* wanted :
         {"variants=\"xiangqi\"", "setboard=1", "usermove=1", "ping=1", "myname=\"TORVEX\""})
        EXPECT_NE(features.find(wanted), std::string::npos) << wanted;
    EXPECT_EQ(
        starting(lines,
                 "feature option=\"Difficulty -combo Easiest /// Easy /// Normal /// Hard /// *Deepest\"")
            .size(),
        1u);
}

TEST(XboardEngine, PlaysTheSideItIsGivenInXboardCoordinates)
{
    const auto lines = talkXboard("xboard\nprotover 2\nnew\nvariant xiangqi\nsd 3\nusermove h2e2\nping 7\n");
    const auto moves = starting(lines, "move ");
    ASSERT_EQ(moves.size(), 1u);
    EnginePosition position;
    std::string reason;
    BoardMove opening;
    ASSERT_TRUE(parseCoordinateMove("h2e2", opening));
    ASSERT_TRUE(position.play(opening, reason));
    BoardMove answer;
    ASSERT_TRUE(parseCoordinateMove(moves[0].substr(5), answer));
    EXPECT_TRUE(position.play(answer, reason)) << moves[0] << ": " << reason;
    EXPECT_EQ(lines.back(), "pong 7");  // after the move: the ping came while it thought
}

TEST(XboardEngine, RefusesWhatItCannotTakeAndKeepsServing)
{
    const auto lines = talkXboard(
        "xboard\nprotover 2\nnew\nforce\nusermove h2h8\nusermove e3e5\nsetboard 9/9 w\nvariant shogi\n"
        "level x y z\nfrobnicate\nusermove h2e2\nping 1\n");
    EXPECT_EQ(starting(lines, "Illegal move: h2h8").size(), 1u);
    EXPECT_EQ(starting(lines, "Illegal move: e3e5").size(), 1u);  // a pawn moves one point
    EXPECT_EQ(starting(lines, "tellusererror Illegal position").size(), 1u);
    EXPECT_EQ(starting(lines, "Error (unsupported variant): shogi").size(), 1u);
    EXPECT_EQ(starting(lines, "Error (bad level): x y z").size(), 1u);
    EXPECT_EQ(starting(lines, "Error (unknown command): frobnicate").size(), 1u);
    EXPECT_TRUE(starting(lines, "move ").empty());  // force mode: no answer to h2e2
    EXPECT_EQ(lines.back(), "pong 1");
}

TEST(XboardEngine, ResignsAPositionWithoutAMove)
{
    const auto lines =
        talkXboard(std::string("xboard\nprotover 2\nforce\nsetboard ") + checkmated + "\ngo\n");
    EXPECT_EQ(lines.back(), "resign");
}

}  // namespace
}  // namespace torvex::interop
