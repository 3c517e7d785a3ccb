// The engine modes as a GUI meets them: handshakes, positions and moves in
// the protocols' coordinates, refusals that keep the engine serving, and
// searches that give exactly what the game's own search gives.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "records/engine_position.h"
#include "tools/cli/interop/engine_session.h"
#include "tools/cli/interop/protocols.h"
#include "tools/cli/interop/timed_search.h"

namespace torvex::interop {
namespace {

// Dark to move in an opening with most pieces still on the board. The tests that use it take their
// expected move, score and node count from gameSearch at run time, so no figure here depends on
// the evaluation.
constexpr const char* middleGame = "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1";
// Light's rook mates on e8, guarded by the pawn (kings never face each other here).
constexpr const char* mateInOne = "3rkr3/R8/4P4/9/9/9/9/9/4K4/9 w - - 0 1";
// Dark is mated: its own rooks fill d9 and f9 and cannot reach e8. Taking the rook on e8 would
// leave the two kings facing each other on the open e-file, which the rules forbid.
constexpr const char* checkmated = "3rkr3/4R4/9/9/9/9/9/9/9/4K4 b - - 0 1";

// A final newline adds no empty last line, so lines.back() is the last line the engine wrote.
// Empty lines in between are kept and would show up in the tests that check exact counts.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The engine's output, read while the engine still writes it.
class SharedOutput : public std::streambuf {
public:
    // Returns a copy made under the lock, because the engine's threads may be appending at the
    // same moment.
    std::string text()
    {
        std::lock_guard lock(mutex);
        return written;
    }
    // Waits until `count` lines begin with one of `prefixes`, or the patience runs out.
    void awaitLines(const std::vector<std::string>& prefixes, std::size_t count,
                    std::chrono::seconds patience)
    {
        // The predicate runs with the lock held, also before the first wait, so answers written
        // earlier count and a count of 0 returns at once. When the patience runs out this simply
        // returns; the caller's checks on the text then tell what was missing.
        std::unique_lock lock(mutex);
        wake.wait_for(lock, patience, [&] { return countLines(prefixes) >= count; });
    }

protected:
    // The buffer sets no put area, so single characters arrive here and strings go to xsputn; both
    // end in the same append. An eof argument carries no character and is answered with a value
    // that is not eof, which a stream reads as success.
    int overflow(int c) override
    {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    // Wakes the waiter on every write, since any piece of text may complete the line start it is
    // waiting for.
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        std::lock_guard lock(mutex);
        written.append(data, static_cast<std::size_t>(size));
        wake.notify_all();
        return size;
    }

private:
    // Expects the caller to hold the mutex and reads `written` directly; going through text()
    // would lock the same mutex twice. A line scores once for each prefix it begins with.
    // "bestmove" and "nobestmove" cannot both match one line, because only the start is compared.
    std::size_t countLines(const std::vector<std::string>& prefixes) const
    {
        std::size_t count = 0;
        for (const std::string& line : linesOf(written))
            for (const std::string& prefix : prefixes) count += line.rfind(prefix, 0) == 0 ? 1u : 0u;
        return count;
    }

    // Guards `written`, which the engine appends to while the test thread reads or waits.
    std::mutex mutex;
    std::condition_variable wake;
    std::string written;
};

// The input a GUI sends. At its end the GUI either waits for answers first
// (onEnd) or closes the pipe at once.
class ScriptedInput : public std::streambuf {
public:
    // The get area must point into the member copy and not into `text`, which may be a temporary
    // that is gone before the engine reads. The whole script is readable from the start.
    ScriptedInput(const std::string& text, std::function<void()> end) : script(text), onEnd(std::move(end))
    {
        setg(script.data(), script.data(), script.data() + script.size());
    }

protected:
    // Called when the script is used up, on whichever engine thread reads the input, so a waiting
    // onEnd holds back the end of the input while the search goes on. The exchange empties onEnd
    // before it is called: a second read at the end does not wait again.
    int underflow() override
    {
        if (onEnd) std::exchange(onEnd, nullptr)();
        return traits_type::eof();
    }

private:
    std::string script;
    // May be empty, which stands for a GUI that hangs up without waiting.
    std::function<void()> onEnd;
};

// Uci and Ucci run the same engine function with a different dialect; Xboard has a function of its
// own.
enum class Protocol { Uci, Ucci, Xboard };

// Runs an engine mode on `input`. A hung engine cannot be joined: if it
// has not ended within `limit` the test fails and the process ends with it.
std::vector<std::string> runEngine(Protocol protocol, const std::string& input, std::function<void()> atEnd,
                                   SharedOutput& output,
                                   std::chrono::seconds limit = std::chrono::seconds(120))
{
    // The engine thread uses these locals by reference, so they must outlive it: the function
    // returns only after the join.
    ScriptedInput script(input, std::move(atEnd));
    std::istream in(&script);
    std::ostream out(&output);
    // A thread's join has no time limit, but a future's wait has. The exit status therefore
    // travels through a promise, and join is called only once the engine function has returned.
    std::promise<int> status;
    std::future<int> ended = status.get_future();
    std::thread engine([&] {
        status.set_value(
            protocol == Protocol::Xboard
                ? runXboardEngine(in, out)
                : runUciEngine(in, out, protocol == Protocol::Ucci ? UciDialect::Ucci : UciDialect::Uci));
    });
    // Returning here would destroy a thread that is still joinable, which ends the process without
    // a word. Printing the input and the output so far first shows which conversation hung.
    if (ended.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr,
                     "FAILED: the engine did not end within %lld s of its input:\n%s\nIt wrote:\n%s\n",
                     static_cast<long long>(limit.count()), input.c_str(), output.text().c_str());
        // _Exit runs no destructors or exit handlers, so the message is flushed by hand before it.
        std::fflush(stderr);
        std::_Exit(1);
    }
    engine.join();
    // Every conversation in these tests must end with status 0, also those full of refused
    // commands and those cut off in the middle of a search.
    EXPECT_EQ(ended.get(), 0);
    // Read after the join, so nothing can be added to the text any more.
    return linesOf(output.text());
}

// A GUI that waits for the answer to each "go" before it closes the pipe.
std::vector<std::string> talk(const std::string& input, UciDialect dialect = UciDialect::Uci)
{
    // Each line that starts with "go" owes one answer, even if its limits cannot be read or there
    // is no position to search. A script without "go" waits for nothing, and the input ends as
    // soon as it is read.
    std::size_t searches = 0;
    for (const std::string& line : linesOf(input)) searches += line.rfind("go", 0) == 0 ? 1u : 0u;
    SharedOutput output;
    // Runs on the engine's reading thread. It holds `output` by reference, which is fine because
    // runEngine joins that thread before `output` goes out of scope.
    const auto awaitAnswers = [&output, searches] {
        output.awaitLines({"bestmove", "nobestmove"}, searches, std::chrono::seconds(120));
    };
    return runEngine(dialect == UciDialect::Ucci ? Protocol::Ucci : Protocol::Uci, input, awaitAnswers,
                     output);
}

// XBoard's transcripts end in "ping", which is answered after a search.
std::vector<std::string> talkXboard(const std::string& input)
{
    SharedOutput output;
    return runEngine(Protocol::Xboard, input, nullptr, output);
}

// A GUI that closes the pipe as soon as it has written its input; the
// engine must then end within `limit`.
std::vector<std::string> hangUp(Protocol protocol, const std::string& input, std::chrono::seconds limit)
{
    SharedOutput output;
    return runEngine(protocol, input, nullptr, output, limit);
}

// Keeps the order of the lines, so back() is the latest match and size() the number of them. Only
// the start of a line counts: "bestmove " does not find "nobestmove".
std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// What one search gave, in a form that can be compared with another route to the same search. The
// move is ICCS text, or "none" if the side to move has no legal move.
struct ThinkResult {
    std::string move;
    int score;
    unsigned long long nodes;
};

// The reference the protocol tests measure against: the game's search run directly, without
// session or clock. It sets the shared searchDepth and seed source and leaves them set, so a
// caller that searches again must set its own.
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
    // bestFrom still holds NoMove after a search that found nothing to play, and that is no square
    // to write as a coordinate.
    if (state->bestFrom != NoMove) move = coordinateMove({state->bestFrom, state->bestTo});
    return {move, score, search.stats.nodes};
}

// ------------------------------------------------------------ fixed depth

struct DepthCase {
    const char* fen;
    int depth;
    std::uint32_t seed;
};

// Runs each case through gameSearch and then through TimedSearch. Equal node counts are the
// strictest of the checks: two searches could agree on move and score and still have walked
// different trees.
TEST(TimedSearch, ADepthLimitGivesExactlyTheGamesSearch)
{
    // The cases cover both sides to move, a mate that is found before the depth limit, and a
    // position without any move. All of them must still report every depth up to the limit.
    const DepthCase cases[] = {
        {StartFen, 1, 1},    {StartFen, 4, 2},  {StartFen, 5, 7},   {middleGame, 3, 5},
        {middleGame, 5, 11}, {mateInOne, 4, 3}, {checkmated, 3, 1},
    };
    for (const DepthCase& entry : cases) {
        const ThinkResult expected = gameSearch(entry.fen, entry.depth, entry.seed);
        EnginePosition position;
        std::string reason;
        ASSERT_TRUE(position.setFen(entry.fen, reason)) << reason;
        // Set again because gameSearch has already searched with this seed; both searches must
        // start from the same point of the random source.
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
        // Asserted and not just expected, because depths.back() on the next line needs at least
        // one element.
        ASSERT_EQ(static_cast<int>(depths.size()), entry.depth);  // one report per completed depth
        EXPECT_EQ(depths.back(), entry.depth);
    }
    // The seed source is shared by the whole process; without this, later tests would go on with
    // the last case's fixed seed.
    setSearchSeedSource(nullptr);
}

// The stop is given before run, so no second thread or timing is involved. It must survive the
// start of run and yet let depth 1 finish: the outcome is exactly depth 1 and always has a move to
// play.
TEST(TimedSearch, AStopAnswersWithTheDeepestCompletedIteration)
{
    EnginePosition position;
    TimedSearch search;
    search.stop();  // before the search starts: it still completes its first depth
    const SearchOutcome outcome = search.run(position.state(), SearchLimits{});
    EXPECT_TRUE(outcome.hasMove);
    EXPECT_EQ(outcome.depth, 1);
    // Guards against a move that is filled in but was never found in this position.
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
    // An exact count, since the checks below pick options by index. A new option changes this
    // number, and one that is not added at the end shifts the indices too.
    ASSERT_EQ(options.size(), 4u);
    // The default choice comes first, and no spin bound leaves a 32-bit int.
    EXPECT_EQ(options[1],
              "option name Difficulty type combo default Deepest var Deepest var Easiest var Easy var Normal "
              "var Hard");
    EXPECT_EQ(options[2], "option name Seed type spin default -1 min -1 max 2147483647");
    EXPECT_EQ(options[3], "option name MultiPV type spin default 1 min 1 max 16");
}

TEST(UciEngine, AFixedDepthAnswersAsTheSearchCommandDoes)
{
    // The same position, depth and seed as the script sends, so move, score and node count must
    // come back unchanged through the protocol.
    const ThinkResult expected = gameSearch(middleGame, 4, 42);
    const auto lines =
        talk(std::string("setoption name Seed value 42\nposition fen ") + middleGame + "\ngo depth 4\n");
    const auto infos = starting(lines, "info depth ");
    // One line for each completed depth, 1 to 4.
    ASSERT_EQ(infos.size(), 4u);
    const std::regex info(
        R"(info depth 4 score cp (-?\d+) nodes (\d+) nps \d+ time \d+ pv ([a-i]\d[a-i]\d)( [a-i]\d[a-i]\d)*)");
    // The groups are score, nodes and the first move of the line. Speed and time differ from run
    // to run and are only required to be numbers.
    std::smatch found;
    ASSERT_TRUE(std::regex_match(infos.back(), found, info)) << infos.back();
    EXPECT_EQ(std::stoi(found[1].str()), expected.score);
    EXPECT_EQ(std::stoull(found[2].str()), expected.nodes);
    EXPECT_EQ(found[3].str(), expected.move);
    // The answer names the reply it expects, to ponder on.
    EXPECT_TRUE(
        std::regex_match(lines.back(), std::regex("bestmove " + expected.move + " ponder [a-i]\\d[a-i]\\d")))
        << lines.back();
}

TEST(UciEngine, MovesAreReadInIccsCoordinates)
{
    // After the central cannon and the horse's answer, Light's cannon stands on e2.
    const auto lines = talk("position startpos moves h2e2 h9g7\ngo depth 1\n");
    EXPECT_TRUE(starting(lines, "info string").empty());
    const std::string best = lines.back();
    // Must hold before the substr below: "bestmove " is 9 characters long and an ICCS move such as
    // h2e2 is 4.
    ASSERT_EQ(best.rfind("bestmove ", 0), 0u);
    // The same two moves are played on a board of the test's own, so the answer is judged without
    // relying on the engine's view of the position.
    EnginePosition position;
    std::string reason;
    for (const char* text : {"h2e2", "h9g7"}) {
        BoardMove move;
        ASSERT_TRUE(parseCoordinateMove(text, move));
        ASSERT_TRUE(position.play(move, reason)) << text;
    }
    // Light's cannon has gone from h2 to e2 and Dark's horse from h9 to g7, and Light is to move
    // again. The closing "0 1" is the same as at the start: fen() does not count the two plies
    // there.
    EXPECT_EQ(position.fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1");
    BoardMove answer;
    ASSERT_TRUE(parseCoordinateMove(best.substr(9, 4), answer));
    const auto legal = legalMoves(position.state());
    EXPECT_NE(std::find(legal.begin(), legal.end(), answer), legal.end()) << best;
}

TEST(UciEngine, MateIsReportedAsMateAndNoMoveAsNone)
{
    const auto mate = talk(std::string("position fen ") + mateInOne + "\ngo depth 3\n");
    // Both the rook and the pawn mate on e8.
    EXPECT_TRUE(mate.back() == "bestmove a8e8" || mate.back() == "bestmove e7e8") << mate.back();
    // The distance is in moves, and the line for depth 3 appears although the mate is seen
    // earlier, because a fixed depth is searched to its end. The space after the 1 keeps "mate 10"
    // from matching.
    EXPECT_NE(starting(mate, "info depth 3 score mate 1 ").size(), 0u);
    const auto none = talk(std::string("position fen ") + checkmated + "\ngo depth 2\n");
    // A position without a move still gets an answer, so the GUI is not left waiting. UCI and UCCI
    // have different words for it.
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
        // After a refused position there is none to search: go answers at once.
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
        // After each bad line the engine must still answer isready and a normal go; that is the
        // proof that it keeps serving.
        const auto lines = talk(std::string(entry.input) + "\nisready\ngo depth 1\n");
        const auto complaints = starting(lines, "info string");
        // These inputs leave no position behind. "position startpos moves ..." with a bad move is
        // not among them, as it keeps the moves before the bad one.
        const bool refusedPosition =
            std::string(entry.input).rfind("position fen", 0) == 0 || std::string(entry.input) == "position";
        // A refused position complains twice, once itself and once for the go that follows. The
        // other inputs complain once, also "h2e2 h2e2 b2e2": reading ends at the first illegal
        // move, so b2e2 is not reported as well.
        ASSERT_EQ(complaints.size(), refusedPosition ? 2u : 1u);
        EXPECT_EQ(complaints[0].rfind(entry.complaint, 0), 0u) << complaints[0];
        if (refusedPosition) {
            EXPECT_EQ(complaints[1], "info string no position to search: the last one was refused");
            EXPECT_EQ(lines.back(), "bestmove (none)");
        }
        EXPECT_EQ(starting(lines, "readyok").size(), 1u);
        // A go with a bad limit still searches, with the limits it could read.
        const bool searchesItself = std::string(entry.input).rfind("go ", 0) == 0;
        // "bestmove (none)" counts here too, so a refused position also gives one answer. Only "go
        // depth many" gives two: its own and that of the "go depth 1" after it.
        EXPECT_EQ(starting(lines, "bestmove ").size(), searchesItself ? 2u : 1u);
    }
    // The moves before an illegal one stand: Dark is to move after h2e2.
    const auto lines = talk("position startpos moves h2e2 h2e2\ngo depth 2\n");
    BoardMove answer;
    ASSERT_TRUE(parseCoordinateMove(lines.back().substr(9, 4), answer));
    // The 90 points are numbered from Dark's side, 0 to 44 being its half. Nothing has crossed the
    // river after h2e2, so a start below 45 can only be a Dark piece.
    EXPECT_LT(answer.from, 45);  // a Dark piece: its half of the board
}

// Five seconds are far more than three plies need, so it is the difficulty and not the clock that
// ends this search at depth 3.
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
    // Exactly one: the stop brings the answer, and neither the isready nor the end of the input
    // may bring another.
    EXPECT_EQ(starting(lines, "bestmove ").size(), 1u);
    EXPECT_EQ(starting(lines, "readyok").size(), 1u);
}

// UCCI options carry no "name" or "value" words. The quit may arrive while the search still runs,
// and "bye" must be the last line all the same.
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
    // In XBoard's protocol done=0 asks the GUI to wait for more features and done=1 ends the list,
    // so these two must enclose all the others.
    EXPECT_EQ(lines.front(), "feature done=0");
    EXPECT_EQ(lines.back(), "feature done=1");
    const std::string features = lines[1];
    for (const char* wanted :
         {"variants=\"xiangqi\"", "setboard=1", "usermove=1", "ping=1", "myname=\"TORVEX\""})
        EXPECT_NE(features.find(wanted), std::string::npos) << wanted;
    // The star marks the default choice. The order runs from easiest to deepest here, while the
    // UCI option puts its default first.
    EXPECT_EQ(
        starting(lines,
                 "feature option=\"Difficulty -combo Easiest /// Easy /// Normal /// Hard /// *Deepest\"")
            .size(),
        1u);
}

// After "new" the engine has Dark, so Light's h2e2 is enough to make it answer, without a "go".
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
    // play accepts only legal moves of the side to move, so this proves at once that the answer
    // was read in the right coordinates, is legal, and belongs to Dark. The 5 above is the length
    // of "move ".
    EXPECT_TRUE(position.play(answer, reason)) << moves[0] << ": " << reason;
    EXPECT_EQ(lines.back(), "pong 7");  // after the move: the ping came while it thought
}

TEST(XboardEngine, RefusesWhatItCannotTakeAndKeepsServing)
{
    const auto lines = talkXboard(
        "xboard\nprotover 2\nnew\nforce\nusermove h2h8\nusermove e3e5\nsetboard 9/9 w\nvariant shogi\n"
        "level x y z\nfrobnicate\nusermove h2e2\nping 1\n");
    // On h7 stands Dark's cannon and h8 is empty; a cannon may jump a piece only to capture, so
    // h2h8 is illegal.
    EXPECT_EQ(starting(lines, "Illegal move: h2h8").size(), 1u);
    EXPECT_EQ(starting(lines, "Illegal move: e3e5").size(), 1u);  // a pawn moves one point
    EXPECT_EQ(starting(lines, "tellusererror Illegal position").size(), 1u);
    EXPECT_EQ(starting(lines, "Error (unsupported variant): shogi").size(), 1u);
    EXPECT_EQ(starting(lines, "Error (bad level): x y z").size(), 1u);
    EXPECT_EQ(starting(lines, "Error (unknown command): frobnicate").size(), 1u);
    EXPECT_TRUE(starting(lines, "move ").empty());  // force mode: no answer to h2e2
    EXPECT_EQ(lines.back(), "pong 1");
}

// Dark is to move and mated. Where UCI answers "bestmove (none)", XBoard gets a resignation.
TEST(XboardEngine, ResignsAPositionWithoutAMove)
{
    const auto lines =
        talkXboard(std::string("xboard\nprotover 2\nforce\nsetboard ") + checkmated + "\ngo\n");
    EXPECT_EQ(lines.back(), "resign");
}

// ------------------------------------------------ what a hostile GUI sends

TEST(EngineModes, TheEndOfTheInputStopsASearchAndTheEngineEnds)
{
    // `answer` is the start the last line must have: the engine still gives its move after the
    // input has ended, and nothing after it.
    struct HangUpCase {
        Protocol protocol;
        const char* input;
        const char* answer;
    };
    const HangUpCase cases[] = {
        {Protocol::Uci, "position startpos\ngo depth 60\n", "bestmove "},
        {Protocol::Uci, "position startpos\ngo infinite\n", "bestmove "},
        {Protocol::Ucci, "position startpos\ngo depth 60\n", "bestmove "},
        {Protocol::Ucci, "position startpos\ngo ponder\nponderhit\n", "bestmove "},
        {Protocol::Xboard, "xboard\nprotover 2\nnew\nst 86400\ngo\n", "move "},
    };
    for (const HangUpCase& entry : cases) {
        SCOPED_TRACE(entry.input);
        // The limit of 20 s is far below what these searches would take if left alone: 60 plies,
        // no limit at all, or 86400 s, which is a whole day. Only the end of the input can finish
        // them in time.
        const auto lines = hangUp(entry.protocol, entry.input, std::chrono::seconds(20));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind(entry.answer, 0), 0u) << lines.back();
    }
}

// Covers every way a time reaches the engine: time per move, clock with increment, XBoard's time
// and level. The last check calls clockLimits directly.
TEST(EngineModes, HugeTimesAreSaturatedNotOverflowed)
{
    // Each search is also limited to depth 4: with a time limit that
    // overflowed to nothing it would stop after its first depth.
    struct TimeCase {
        Protocol protocol;
        std::string input;
        // The start of the line that reports depth 4. XBoard's thinking lines begin with the bare
        // depth.
        const char* deepest;
    };
    // The largest signed 64-bit number. Adding an increment to it would already wrap to a negative
    // time; the 30-digit wtime below does not even fit the type and has to be capped while it is
    // read.
    const std::string huge = "9223372036854775807";
    const TimeCase cases[] = {
        {Protocol::Uci, "position startpos\ngo movetime 10000000000000 depth 4\n", "info depth 4 "},
        {Protocol::Uci,
         "position startpos\ngo wtime " + huge + " btime " + huge + " winc " + huge + " binc " + huge +
             " depth 4\n",
         "info depth 4 "},
        {Protocol::Uci, "position startpos\ngo wtime 123456789012345678901234567890 depth 4\n",
         "info depth 4 "},
        {Protocol::Ucci, "position startpos\ngo time " + huge + " increment " + huge + " depth 4\n",
         "info depth 4 "},
        {Protocol::Xboard, "xboard\nprotover 2\nnew\npost\nsd 4\ntime " + huge + "\ngo\nping 1\n", "4 "},
        {Protocol::Xboard, "xboard\nprotover 2\nnew\npost\nsd 4\nlevel 0 100000 100000\ngo\nping 1\n", "4 "},
    };
    for (const TimeCase& entry : cases) {
        SCOPED_TRACE(entry.input);
        const auto lines =
            entry.protocol == Protocol::Xboard
                ? talkXboard(entry.input)
                : talk(entry.input, entry.protocol == Protocol::Ucci ? UciDialect::Ucci : UciDialect::Uci);
        // The line for depth 4 exists only if the huge time was taken as a long one.
        EXPECT_EQ(starting(lines, entry.deepest).size(), 1u);
        // A number that is too large is used as the largest one and not refused, so there is no
        // complaint.
        EXPECT_TRUE(starting(lines, "info string").empty());
    }
    // Both arguments are at the maximum, so a plain sum of them would wrap. A wrapped limit would
    // be negative and fail one of the three checks below.
    const SearchLimits limits =
        clockLimits(std::numeric_limits<long long>::max(), std::numeric_limits<long long>::max(), 0);
    EXPECT_GT(limits.hardTime, std::chrono::hours(24));
    EXPECT_LE(limits.softTime, limits.hardTime);
    EXPECT_GT(limits.softTime.count(), 0);
}

TEST(TimedSearch, ALimitTooLongForTheClockStillLetsItDeepen)
{
    EnginePosition position;
    TimedSearch search;
    SearchLimits limits;
    // 10^13 ms are 10^19 ns, more than the 9.2 * 10^18 that a signed 64-bit count can hold.
    // Converted carelessly to a nanosecond clock, the deadline would lie in the past.
    limits.hardTime = std::chrono::milliseconds(10000000000000);
    limits.softTime = std::chrono::milliseconds(std::numeric_limits<long long>::max());
    const SearchOutcome outcome =
        search.run(position.state(), limits, [&search](const IterationReport& report) {
            // Without this the search would have no early end. The report comes when depth 3 is
            // complete, so the outcome counts that depth and not the one begun after it.
            if (report.depth == 3) search.stop();
        });
    EXPECT_EQ(outcome.depth, 3);
}

TEST(XboardEngine, ABareMoveWhileItThinksIsTakenAfterItsMove)
{
    // Protocol 1 sends moves without "usermove"; this one arrives during the search.
    const auto lines = hangUp(Protocol::Xboard, "xboard\nprotover 2\nnew\ngo\nh2e2\nping 7\nquit\n",
                              std::chrono::seconds(30));
    // "go" made the engine play Light. Once it has moved, Dark is to move, and h2 holds a Light
    // piece or nothing, so the waiting h2e2 is no legal move and calls for no second answer.
    EXPECT_EQ(starting(lines, "move ").size(), 1u);
    EXPECT_EQ(starting(lines, "pong 7").size(), 1u);
}

TEST(XboardEngine, PostCanChangeWhileTheSearchReports)
{
    // The search thread reads the setting for each report while input
    // changes it (a data race ThreadSanitizer would show).
    std::string input = "xboard\nprotover 2\nnew\nsd 5\npost\ngo\n";
    // 200 switches sent straight after "go", so that many of them can fall within the depth 5
    // search. The last one is "post".
    for (int i = 0; i < 200; ++i) input += i % 2 == 0 ? "nopost\n" : "post\n";
    input += "ping 3\n";
    const auto lines = talkXboard(input);
    // The number of thinking lines depends on timing and is not checked; the move and the pong
    // must come whatever the switches did.
    EXPECT_EQ(starting(lines, "move ").size(), 1u);
    EXPECT_EQ(lines.back(), "pong 3");
}

// Text from the GUI is quoted in complaints. Control bytes must come back as \xNN, or they could
// break the line the GUI reads.
TEST(EngineModes, UnprintableBytesAreEchoedEscaped)
{
    struct EchoCase {
        Protocol protocol;
        std::string input;
        std::string echo;
    };
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes inside the strings; as plain C strings they would end at
    // "fro". The first case also shows that a carriage return before the newline belongs to the
    // line end: the quote closes right after the b.
    const EchoCase cases[] = {
        {Protocol::Uci, "fro\0b\r\n"s, "info string unknown command 'fro\\x00b'"},
        {Protocol::Uci, "setoption name \x01x value 3\n"s, "info string no option '\\x01x'"},
        {Protocol::Uci, "position startpos moves h2e2 \x7f\x1b\n"s,
         "info string unreadable move '\\x7F\\x1B'"},
        {Protocol::Xboard, "fro\0b\x01\r\n"s, "Error (unknown command): fro\\x00b\\x01"},
        {Protocol::Xboard, "usermove \x01\x02\x03\x04\n"s, "Illegal move: \\x01\\x02\\x03\\x04"},
        {Protocol::Xboard, "variant \x1bshogi\n"s, "Error (unsupported variant): \\x1Bshogi"},
        {Protocol::Xboard, "ping 1\0 2\n"s, "pong 1\\x00"},
        // UTF-8 is text, not control bytes: it comes back as it went.
        {Protocol::Uci, "setoption name Difficult\xc3\xa9 value 3\n"s,
         "info string no option 'Difficult\xc3\xa9'"},
    };
    for (const EchoCase& entry : cases) {
        SCOPED_TRACE(entry.input);
        const auto lines = hangUp(entry.protocol, entry.input, std::chrono::seconds(20));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(entry.echo, 0), 0u) << lines[0];
        // The cast matters for the UTF-8 case: 0xC3 is negative where char is signed and would
        // fail the comparison although it is no control byte.
        for (const char c : lines[0]) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << lines[0];
    }
}

TEST(XboardEngine, TakesBackManyMovesOfALongGameQuickly)
{
    // 10,000 plies of horses walking to and fro, then 2,000 taken back: the
    // starting position again, where Light's cannon may go to e2.
    std::string input = "xboard\nprotover 2\nnew\nforce\n";
    // Four plies bring both horses home, so any multiple of four plies ends in the position it
    // began with, Light to move. After 10,000 plies and 2,000 undos, 8,000 remain.
    const char* cycle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    for (int i = 0; i < 10000; ++i) input += std::string("usermove ") + cycle[i % 4] + "\n";
    // Replaying the game from its start for each undo would mean about 9,000 plies on average,
    // some 18 million in all; the time limit below is there to catch that.
    for (int i = 0; i < 2000; ++i) input += "undo\n";
    input += "usermove h2e2\nping 9\n";
    const auto began = std::chrono::steady_clock::now();
    const auto lines = talkXboard(input);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    // The position repeats thousands of times, yet each move is taken: repetition does not make a
    // move illegal when the GUI sends it. The final h2e2 also shows that the undos led back to the
    // start.
    EXPECT_TRUE(starting(lines, "Illegal move").empty());
    EXPECT_EQ(lines.back(), "pong 9");
}

TEST(EnginePosition, TakesBackInConstantTimeToTheSamePosition)
{
    // 10,000 plies of horses walking to and fro, then 2,000 taken back;
    // a capture in the middle must come back too.
    EnginePosition position;
    std::string reason;
    const char* cycle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    // ASSERT inside a lambda leaves only the lambda, not the test; the FEN checks afterwards would
    // show a move that was not played.
    const auto play = [&position, &reason](const char* text) {
        BoardMove move;
        ASSERT_TRUE(parseCoordinateMove(text, move));
        ASSERT_TRUE(position.play(move, reason)) << text << ": " << reason;
    };
    for (const char* text : {"h2e2", "h9g7", "e2e6", "g7e6"}) play(text);  // cannon takes, horse takes back
    const std::string afterCapture = position.fen();
    // The horse stands on e6. Dark's pawn from there and Light's cannon are both off the board,
    // and undo has to bring them back.
    EXPECT_EQ(afterCapture, "rnbakab1r/9/1c5c1/p1p1n1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR w - - 0 1");
    for (int i = 0; i < 10000; ++i) play(cycle[i % 4]);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(position.undo());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2));
    EXPECT_EQ(position.fen(), afterCapture);
    // 4 plies with the captures and 8,000 of the cycle are left. As 8,000 is a multiple of four,
    // the position equals the one after the captures.
    EXPECT_EQ(position.moves().size(), 10004u - 2000u);
    while (position.moves().size() > 2) ASSERT_TRUE(position.undo());
    // Both captures are undone: Dark's pawn is on e6 and Light's cannon on e2 again.
    EXPECT_EQ(position.fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1");
    ASSERT_TRUE(position.undo());
    ASSERT_TRUE(position.undo());
    EXPECT_EQ(position.fen(), std::string(StartFen));
    // With no move left to take back, undo reports false and leaves the position alone.
    EXPECT_FALSE(position.undo());
}

// ------------------------------------------------------- as GUIs speak them

// The last "info depth" line's number after `key` ("nodes", "time").
long long lastInfoNumber(const std::vector<std::string>& lines, const std::string& key)
{
    // Gives -1 if there is no info line or the key is not in it, a value no real count has.
    const auto infos = starting(lines, "info depth ");
    if (infos.empty()) return -1;
    const std::string& info = infos.back();
    const std::size_t at = info.find(" " + key + " ");
    // Skips the key and the space on either side: " nodes " is 5 + 2 characters. stoll then stops
    // at the space after the number.
    return at == std::string::npos ? -1 : std::stoll(info.substr(at + key.size() + 2));
}

// Cuts the move out of "bestmove h2e2 ponder h9g7": the next space after position 9 is at 13, so 4
// characters are taken. Without a ponder move the rest of the line is the move. An answer of
// "nobestmove" gives an empty string.
std::string answerMove(const std::vector<std::string>& lines)
{
    const auto answers = starting(lines, "bestmove ");
    if (answers.empty()) return "";
    const std::string& answer = answers.back();
    return answer.substr(
        9, answer.find(' ', 9) == std::string::npos ? std::string::npos : answer.find(' ', 9) - 9);
}

TEST(UcciEngine, BannedMovesAreNeverAnsweredUntilTheNextPosition)
{
    // The fixed seed makes the free search choose the same move each time; only then does the last
    // check show that the ban was lifted and not that chance chose the move.
    const std::string start = "ucci\nsetoption seed 5\nposition startpos\n";
    const std::string first = answerMove(talk(start + "go depth 3\n", UciDialect::Ucci));
    ASSERT_EQ(first.size(), 4u);
    const auto banned = talk(start + "banmoves " + first + "\ngo depth 3\n", UciDialect::Ucci);
    EXPECT_TRUE(starting(banned, "info string").empty());
    const std::string second = answerMove(banned);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_NE(second, first);
    // The ban also holds for the lines reported on the way, not only for the final answer.
    for (const std::string& info : starting(banned, "info depth "))
        EXPECT_EQ(info.find(" pv " + first), std::string::npos) << info;
    // A new position lifts the ban.
    EXPECT_EQ(
        answerMove(talk(start + "banmoves " + first + "\nposition startpos\ngo depth 3\n", UciDialect::Ucci)),
        first);
}

TEST(UcciEngine, ClockTimesAreSecondsUnlessMillisecondsAreChosen)
{
    // 2 s with 40 moves to go is some 40 ms a move, with a soft limit of
    // 23 ms; read as milliseconds it would be one. Each search thinks at
    // least until its soft limit, though its last completed iteration may
    // end sooner: the whole answer is timed.
    const char* scripts[] = {
        "ucci\nposition startpos\ngo time 2 movestogo 40\n",
        "ucci\nsetoption usemillisec true\nposition startpos\ngo time 2000 increment 0 movestogo 40\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        const auto begun = std::chrono::steady_clock::now();
        const auto lines = talk(script, UciDialect::Ucci);
        const auto took = std::chrono::steady_clock::now() - begun;
        EXPECT_TRUE(starting(lines, "info string").empty());
        EXPECT_EQ(starting(lines, "bestmove ").size(), 1u);
        // A little below the soft limit of 23 ms, to leave room for rounding. Only a lower bound
        // is checked, so a slow machine cannot fail the test.
        EXPECT_GE(took, std::chrono::milliseconds(20));
    }
    const auto handshake = talk("ucci\n", UciDialect::Ucci);
    EXPECT_EQ(starting(handshake, "option usemillisec type check default false").size(), 1u);
    EXPECT_EQ(starting(handshake, "option seed type spin default -1 min -1 max 2147483647").size(), 1u);
    EXPECT_EQ(
        starting(handshake, "option difficulty type combo default Deepest var Deepest var Easiest").size(),
        1u);
}

TEST(UcciEngine, DepthZeroEvaluatesAndStopWhenIdleIsAnswered)
{
    const auto lines = talk("ucci\nposition startpos moves h2e2\ngo depth 0\n", UciDialect::Ucci);
    const std::regex evaluation(R"(info depth 0 score -?\d+)");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2], evaluation)) << lines[lines.size() - 2];
    // Depth 0 gives a score without a search, so there is no move to name, but the GUI still gets
    // the closing word it waits for.
    EXPECT_EQ(lines.back(), "nobestmove");
    EXPECT_TRUE(starting(lines, "bestmove").empty());

    const auto idle = talk("ucci\nstop\nisready\n", UciDialect::Ucci);
    ASSERT_GE(idle.size(), 2u);
    EXPECT_EQ(idle[idle.size() - 2], "nobestmove");
    EXPECT_EQ(idle.back(), "readyok");
    // In UCI a stop with nothing to stop says nothing.
    const auto uciIdle = talk("uci\nstop\nisready\n");
    EXPECT_TRUE(starting(uciIdle, "bestmove").empty());
}

TEST(EngineModes, GoNodesEndsTheSearchAtItsCount)
{
    for (const UciDialect dialect : {UciDialect::Uci, UciDialect::Ucci}) {
        const auto lines = talk("position startpos\ngo nodes 3000\n", dialect);
        EXPECT_TRUE(starting(lines, "info string").empty());
        EXPECT_EQ(answerMove(lines).size(), 4u);
        // Taken from the last reported depth, which may have ended well before the limit, hence an
        // upper bound and no exact number. The check above zero also rules out the -1 for a
        // missing line.
        const long long nodes = lastInfoNumber(lines, "nodes");
        EXPECT_GT(nodes, 0);
        EXPECT_LE(nodes, 3000);
    }
}

TEST(UciEngine, UciVariantSpeaksRanksOneToTen)
{
    // Ranks 1-10: Light's cannon from h3 to e3 is ICCS h2e2.
    const auto lines = talk(
        "uci\nsetoption name UCI_Variant value xiangqi\nposition startpos moves h3e3 h10g8\n"
        "go depth 3\n");
    EXPECT_TRUE(starting(lines, "info string").empty());
    // A rank is either 10 or a single digit from 1 to 9, so moves have 4 to 6 characters: h10g8
    // reads as h10 to g8. A rank 0 cannot match.
    const std::regex oneToTen(R"(bestmove ([a-i](10|[1-9])){2} ponder ([a-i](10|[1-9])){2})");
    EXPECT_TRUE(std::regex_match(lines.back(), oneToTen)) << lines.back();
    for (const std::string& info : starting(lines, "info depth "))
        EXPECT_TRUE(std::regex_search(info, std::regex(R"( pv [a-i](10|[1-9])[a-i](10|[1-9]))"))) << info;
    // Without UCI_Variant, ranks are 0-9 and h3e3 is not Light's move.
    const auto plain = talk("uci\nposition startpos moves h3e3\ngo depth 1\n");
    // With ranks from 0, h3 is an empty point between Light's pawns on g3 and i3.
    EXPECT_EQ(starting(plain, "info string illegal move 'h3e3'").size(), 1u);
    const auto rank0 =
        talk("uci\nsetoption name UCI_Variant value xiangqi\nposition startpos moves h2e2\ngo depth 1\n");
    // With ranks from 1, h2 is the ICCS point h1, which is empty at the start.
    EXPECT_EQ(starting(rank0, "info string illegal move 'h2e2'").size(), 1u);
}

TEST(UciEngine, AFenWithoutPositionIsTaken)
{
    const auto lines = talk(std::string("fen ") + mateInOne + " moves a8a9 f9f8\ngo depth 3\n");
    EXPECT_TRUE(starting(lines, "info string").empty());
    // The answer is a legal move of the position the fen and its moves give.
    EnginePosition position;
    std::string reason;
    // The test plays the same moves on its own board, so a "moves" list that was ignored after a
    // bare fen would show as an answer from the wrong position.
    ASSERT_TRUE(position.setFen(mateInOne, reason));
    for (const char* text : {"a8a9", "f9f8"}) {
        BoardMove move;
        ASSERT_TRUE(parseCoordinateMove(text, move));
        ASSERT_TRUE(position.play(move, reason)) << text;
    }
    BoardMove answer;
    ASSERT_TRUE(parseCoordinateMove(answerMove(lines), answer));
    const auto legal = legalMoves(position.state());
    EXPECT_NE(std::find(legal.begin(), legal.end(), answer), legal.end()) << answerMove(lines);
}

TEST(UciEngine, SearchmovesRestrictsTheRoot)
{
    // Three different moves from the same position cannot all be the search's free choice, so the
    // restriction must be at work.
    for (const char* only : {"b0c2", "i0i1", "h2e2"}) {
        const auto lines = talk(std::string("position startpos\ngo depth 3 searchmoves ") + only + "\n");
        EXPECT_EQ(answerMove(lines), only);
    }
    const auto two = talk("position startpos\ngo depth 3 searchmoves a0a1 i0i1\n");
    EXPECT_TRUE(answerMove(two) == "a0a1" || answerMove(two) == "i0i1") << answerMove(two);
    // a3 holds Light's own pawn, so a0a3 is illegal. With nothing left to search the engine says
    // so and does not fall back on the other moves.
    const auto none = talk("position startpos\ngo depth 3 searchmoves a0a3\n");
    EXPECT_EQ(none.back(), "bestmove (none)");
    EXPECT_EQ(starting(none, "info string searchmoves: none of the listed moves is legal").size(), 1u);
}

TEST(UciEngine, GoMateStopsAtTheMate)
{
    // No depth or time is given: finding the mate is what has to end the search.
    const auto lines = talk(std::string("position fen ") + mateInOne + "\ngo mate 1\n");
    const auto infos = starting(lines, "info depth ");
    ASSERT_FALSE(infos.empty());
    EXPECT_NE(infos.back().find(" score mate 1 "), std::string::npos) << infos.back();
    EXPECT_LE(infos.size(), 2u);  // a mate in one ends the search within two plies
    EXPECT_TRUE(answerMove(lines) == "a8e8" || answerMove(lines) == "e7e8") << lines.back();
}

TEST(UciEngine, MultiPvReportsSeveralLinesWithDifferentMoves)
{
    const auto lines = talk("setoption name MultiPV value 3\nposition startpos\ngo depth 3\n");
    std::vector<std::string> firstMoves;
    for (int k = 1; k <= 3; ++k) {
        const auto line = starting(lines, "info depth 3 multipv " + std::to_string(k) + " ");
        // Exactly one line for each rank at the final depth.
        ASSERT_EQ(line.size(), 1u) << k;
        // The leading space keeps this from matching inside "multipv 1". The move begins 4
        // characters further on.
        const std::size_t pv = line[0].find(" pv ");
        ASSERT_NE(pv, std::string::npos);
        firstMoves.push_back(line[0].substr(pv + 4, 4));
    }
    EXPECT_NE(firstMoves[0], firstMoves[1]);
    EXPECT_NE(firstMoves[0], firstMoves[2]);
    EXPECT_NE(firstMoves[1], firstMoves[2]);
    EXPECT_EQ(answerMove(lines), firstMoves[0]);  // the best line's move is the answer
    // One line: no multipv field.
    const auto single = talk("position startpos\ngo depth 2\n");
    for (const std::string& info : starting(single, "info depth "))
        EXPECT_EQ(info.find("multipv"), std::string::npos);
}

TEST(EngineModes, TheGamesMovesFeedTheRepetitionRule)
{
    // Light's rook went up and back, and Dark's too: a0a1 would bring the
    // position back a second time, so the engine never plays it.
    const std::string cycle = "position startpos moves a0a1 a9a8 a1a0 a8a9\n";
    // searchmoves leaves two moves, so the answer i0i1 comes from the repetition rule and not from
    // some third move that scored better.
    const auto repeated = talk(cycle + "go depth 2 searchmoves a0a1 i0i1\n");
    EXPECT_EQ(answerMove(repeated), "i0i1");
    const auto only = talk(cycle + "go depth 2 searchmoves a0a1\n");
    // When the only allowed move is the forbidden repetition, the engine has no move to offer.
    EXPECT_EQ(only.back(), "bestmove (none)");
    // Without the cycle the same move is played.
    const auto fresh = talk("position startpos moves a0a1 a9a8\ngo depth 2 searchmoves a1a0\n");
    // Here Dark's rook still stands on a8, so a1a0 leads to a position that has not occurred
    // before.
    EXPECT_EQ(answerMove(fresh), "a1a0");
}

TEST(XboardEngine, AnalysisModeThinksAboutEachPositionUntilExit)
{
    // Each analysis completes its first depth however soon the next command
    // comes: one for the start (Light to move), one after h2e2 (Dark).
    const auto lines =
        talkXboard("xboard\nprotover 2\nnew\nforce\nanalyze\nusermove h2e2\n.\nexit\nping 4\n");
    const auto features = starting(lines, "feature myname");
    ASSERT_EQ(features.size(), 1u);
    EXPECT_NE(features[0].find("analyze=1"), std::string::npos);
    // XBoard's thinking line: depth, score, time, nodes, then the moves. The groups are the depth
    // and the file and rank the first move starts from.
    const std::regex thought(R"((\d+) -?\d+ \d+ \d+ ([a-i])(\d)[a-i]\d.*)");
    std::vector<char> movers;  // the rank each line's first move starts from
    for (const std::string& line : lines) {
        std::smatch found;
        if (std::regex_match(line, found, thought)) {
            // Only depth 1 is sure to be reported for each position; how many deeper lines follow
            // depends on how soon the next command arrives.
            if (found[1].str() == "1") movers.push_back(found[3].str()[0]);
        }
    }
    // Two analyses and no more: neither the "." nor the exit starts another one.
    ASSERT_EQ(movers.size(), 2u);
    // The digits compare as characters. At this point Light's pieces stand on ranks 0 to 3 and
    // Dark's on 6 to 9, so the starting rank tells whose move was considered.
    EXPECT_LE(movers[0], '3');                      // a Light piece
    EXPECT_GE(movers[1], '6');                      // a Dark piece
    EXPECT_TRUE(starting(lines, "move ").empty());  // analysis never plays
    EXPECT_TRUE(starting(lines, "Error").empty());
    EXPECT_EQ(lines.back(), "pong 4");
}

}  // namespace
}  // namespace torvex::interop
