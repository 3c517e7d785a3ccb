#include "uciengine/uci_engine.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "uciengine/engine_program.h"

namespace torvex::uci {
namespace {

namespace fs = std::filesystem;
using Kind = EngineAnswer::Kind;

constexpr EngineLevel QuickLevel{"Quick", 5, 1000, 200};

// A folder of links "fake-<mode>" to the fake engine, which reads its mode
// from the name it is started as.
class FakeEngines : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = fs::temp_directory_path() / ("torvex-fake-engines-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    static std::string fake(const std::string& mode)
    {
        const fs::path link = folder / ("fake-" + mode);
        if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(TORVEX_FAKE_ENGINE, link);
        return link.string();
    }

    static EngineSettings settingsFor(const std::string& mode)
    {
        EngineSettings settings;
        settings.program = fake(mode);
        settings.handshakeTime = std::chrono::milliseconds(1000);
        settings.hangMargin = std::chrono::milliseconds(300);
        return settings;
    }

    // No child of this process is left, running or as a zombie.
    static bool noChildLeft()
    {
        errno = 0;
        return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
    }

    static inline fs::path folder;
};

struct FailureCase {
    const char* mode;
    const char* reason;  // after "<engine>: "
    std::chrono::milliseconds handshakeTime{1000};
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.mode;
}

class EngineFailures : public FakeEngines, public ::testing::WithParamInterface<FailureCase> {};

// Every way an engine can fail gives one clear reason, within the deadline,
// leaves no child behind and keeps the client unusable without a new start.
TEST_P(EngineFailures, GiveAReasonAndLeaveTheClientUnusable)
{
    const FailureCase& c = GetParam();
    EngineSettings settings = settingsFor(c.mode);
    settings.handshakeTime = c.handshakeTime;
    UciEngine engine(settings);

    const auto began = Clock::now();
    const EngineAnswer answer = engine.bestMove({}, QuickLevel);
    const auto took = Clock::now() - began;

    EXPECT_EQ(answer.kind, Kind::Failed);
    EXPECT_EQ(answer.reason, engine.failure());
    const std::string tail = std::string(": ") + c.reason;
    EXPECT_TRUE(answer.reason.size() > tail.size() &&
                answer.reason.compare(answer.reason.size() - tail.size(), tail.size(), tail) == 0)
        << answer.reason;
    EXPECT_LT(took, std::chrono::milliseconds(2500));
    EXPECT_FALSE(engine.usable());
    EXPECT_FALSE(engine.running());
    EXPECT_TRUE(noChildLeft());

    const auto again = Clock::now();
    EXPECT_EQ(engine.bestMove({}, QuickLevel).kind, Kind::Failed);
    EXPECT_FALSE(engine.start());
    EXPECT_LT(Clock::now() - again, std::chrono::milliseconds(50));
    EXPECT_TRUE(noChildLeft());
}

INSTANTIATE_TEST_SUITE_P(
    FakeEngine, EngineFailures,
    ::testing::Values(
        FailureCase{"crashstart", "crashed (signal 6)"}, FailureCase{"exitstart", "exited (status 3)"},
        FailureCase{"crash", "crashed (signal 6)"}, FailureCase{"hang", "no move within 0.5 s"},
        FailureCase{"lie", "sent an illegal move e6e7"},
        FailureCase{"malformed", "sent a malformed move 'zz99'"},
        FailureCase{"garbage", "printed a line too long"}, FailureCase{"flood", "printed too much"},
        FailureCase{"slowhandshake", "no handshake within 0.3 s", std::chrono::milliseconds(300)},
        FailureCase{"closeoutput", "closed its output"}, FailureCase{"closeinput", "closed its input"},
        FailureCase{"novariant", "does not play xiangqi"}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.mode); });

TEST_F(FakeEngines, AMissingEngineIsNamedAndResetOffersItAgain)
{
    EngineSettings settings;
    settings.program = (folder / "no-such-engine").string();
    UciEngine engine(settings);
    EXPECT_FALSE(engine.start());
    EXPECT_EQ(engine.failure(), "no-such-engine: not found");
    EXPECT_EQ(engine.bestMove({}, QuickLevel).kind, Kind::Failed);

    engine.reset();
    EXPECT_TRUE(engine.usable());
    EXPECT_FALSE(engine.start());
    EXPECT_EQ(engine.failure(), "no-such-engine: not found");
}

TEST_F(FakeEngines, AFileThatIsNoProgramCannotStart)
{
    const fs::path text = folder / "not-a-program";
    {
        std::ofstream out(text);
        out << "just text\n";
    }
    fs::permissions(text, fs::perms::owner_all);
    EngineSettings settings;
    settings.program = text.string();
    UciEngine engine(settings);
    EXPECT_FALSE(engine.start());
    EXPECT_EQ(engine.failure(), "not-a-program: cannot start (Exec format error)");
    EXPECT_TRUE(noChildLeft());
}

struct NumberingCase {
    const char* mode;
    RankStyle style;
    bool understood;  // the fake reads the moves it is sent as legal moves
};

// The fake answers "0000" when the moves it is sent are not legal in its
// own numbering, so a wrong conversion shows as a failure.
TEST_F(FakeEngines, MovesTravelInTheEnginesRankNumbering)
{
    const NumberingCase cases[] = {
        {"correct", RankStyle::Auto, true},      {"zero", RankStyle::Auto, true},
        {"correct", RankStyle::FromOne, true},   {"zero", RankStyle::FromZero, true},
        {"correct", RankStyle::FromZero, false}, {"zero", RankStyle::FromOne, false},
    };
    GamePosition position;
    position.moves = {{70, 67}, {7, 24}, {64, 66}};  // h2e2 h9g7 b2d2, ranks 0-9
    for (const NumberingCase& c : cases) {
        EngineSettings settings = settingsFor(c.mode);
        settings.ranks = c.style;
        UciEngine engine(settings);
        const EngineAnswer answer = engine.bestMove(position, QuickLevel);
        EXPECT_EQ(answer.kind, c.understood ? Kind::Move : Kind::Failed) << c.mode << ' ' << answer.reason;
        if (c.understood) {
            // The fake's first legal move for Dark, read back: from one of Dark's pieces.
            EXPECT_LT(answer.move.from, 45) << c.mode;
            EXPECT_TRUE(engine.usable());
            EXPECT_TRUE(engine.running());
        } else {
            EXPECT_EQ(engine.failure(), engine.name() + ": sent a malformed move '0000'");
        }
    }
    EXPECT_TRUE(noChildLeft());
}

TEST_F(FakeEngines, TheEngineIsStartedOnceAndKeptForTheSession)
{
    UciEngine engine(settingsFor("correct"));
    EXPECT_FALSE(engine.running());
    ASSERT_TRUE(engine.start());
    EXPECT_EQ(engine.name(), "Fairy-Stockfish Fake");
    EXPECT_EQ(engine.rankNumbering(), RankNumbering::FromOne);
    GamePosition position;
    for (int i = 0; i < 6; ++i) {
        const EngineAnswer answer = engine.bestMove(position, QuickLevel);
        ASSERT_EQ(answer.kind, Kind::Move) << answer.reason;
        position.moves.push_back(answer.move);
    }
    EXPECT_TRUE(engine.running());
}

TEST_F(FakeEngines, PositionsWithoutAMoveOrNotOfTheGameNeverReachTheEngine)
{
    UciEngine engine(settingsFor("crash"));  // any request that reached it would fail
    GamePosition mated;
    mated.fen = "3k5/9/9/9/9/9/9/9/3r1r3/4K4 w - - 0 1";  // every point of the Light king is attacked
    EXPECT_EQ(engine.bestMove(mated, QuickLevel).kind, Kind::NoLegalMove);

    GamePosition unreadable;
    unreadable.fen = "not a position";
    EXPECT_EQ(engine.bestMove(unreadable, QuickLevel).kind, Kind::BadPosition);

    GamePosition illegal;
    illegal.moves = {{70, 67}, {70, 67}};
    const EngineAnswer answer = engine.bestMove(illegal, QuickLevel);
    EXPECT_EQ(answer.kind, Kind::BadPosition);
    EXPECT_EQ(answer.reason, "move 2 is not legal");
    EXPECT_FALSE(engine.running());
    EXPECT_TRUE(engine.usable());
}

// The engine does not know the repetition rule the computer obeys: it is
// told which moves that rule leaves, and a hint (the human's move) is not
// bound by it.
TEST_F(FakeEngines, TheComputersRepetitionRuleLimitsTheEnginesChoice)
{
    GamePosition position;
    position.moves = {{81, 72}, {0, 9}, {72, 81}};  // a0a1 a9a8 a1a0: Dark's a8a9 closes the cycle
    const EngineMove closing{9, 0};
    {
        UciEngine engine(settingsFor("goback"));
        const EngineAnswer answer = engine.bestMove(position, QuickLevel);
        ASSERT_EQ(answer.kind, Kind::Move) << answer.reason;
        EXPECT_NE(answer.move, closing);
    }
    {
        UciEngine engine(settingsFor("goback"));
        position.computerToMove = false;
        const EngineAnswer answer = engine.bestMove(position, QuickLevel);
        ASSERT_EQ(answer.kind, Kind::Move) << answer.reason;
        EXPECT_EQ(answer.move, closing);
    }
}

// A stop request tells the engine to stop and returns at once; the bestmove
// the engine still owes is read before the next request, not taken for its
// answer.
TEST_F(FakeEngines, AStopRequestReturnsPromptlyAndKeepsTheEngine)
{
    UciEngine engine(settingsFor("waits"));
    constexpr EngineLevel Long{"Long", 5, 1000, 3000};
    for (int round = 0; round < 3; ++round) {
        const auto began = Clock::now();
        const auto stopAt = began + std::chrono::milliseconds(100);
        const EngineAnswer answer = engine.bestMove({}, Long, [&] { return Clock::now() >= stopAt; });
        const auto took = Clock::now() - began;
        EXPECT_EQ(answer.kind, Kind::Stopped) << answer.reason;
        EXPECT_GE(took, std::chrono::milliseconds(100));
        EXPECT_LT(took, std::chrono::milliseconds(300));
        EXPECT_TRUE(engine.usable()) << engine.failure();
        EXPECT_TRUE(engine.running());
    }
    EXPECT_EQ(engine.bestMove({}, Long, [] { return true; }).kind, Kind::Stopped);
}

// A stop while the engine is still starting ends it quietly: no failure, and
// the next request starts it again.
TEST_F(FakeEngines, AStopDuringTheHandshakeIsNoFailure)
{
    EngineSettings settings = settingsFor("slowhandshake");
    settings.handshakeTime = std::chrono::milliseconds(5000);
    UciEngine engine(settings);
    for (int round = 0; round < 2; ++round) {
        const auto began = Clock::now();
        const auto stopAt = began + std::chrono::milliseconds(100);
        EXPECT_EQ(engine.bestMove({}, QuickLevel, [&] { return Clock::now() >= stopAt; }).kind,
                  Kind::Stopped);
        EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(300));
        EXPECT_TRUE(engine.usable()) << engine.failure();
        EXPECT_FALSE(engine.running());
        EXPECT_TRUE(noChildLeft());
    }
}

// The engine gets its two pipes and /dev/null, nothing else of the game's,
// even a descriptor opened without close-on-exec.
TEST_F(FakeEngines, TheEngineInheritsNoOtherDescriptor)
{
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(open, 0);
    UciEngine engine(settingsFor("nofds"));
    const EngineAnswer answer = engine.bestMove({}, QuickLevel);
    ::close(open);
    EXPECT_EQ(answer.kind, Kind::Move) << answer.reason;
}

TEST_F(FakeEngines, TheDestructorEndsAnEngineThatWillNotQuit)
{
    {
        UciEngine engine(settingsFor("hang"));
        ASSERT_TRUE(engine.start());
        EXPECT_EQ(engine.bestMove({}, QuickLevel, [] { return true; }).kind, Kind::Stopped);
    }
    EXPECT_TRUE(noChildLeft());
}

struct ProgramCase {
    const char* configured;
    const char* path;
    const char* found;  // relative to the folder; "" for none
};

TEST_F(FakeEngines, TheEngineProgramIsFoundOnlyWhereItIsLookedFor)
{
    const std::string engine = fake("correct");
    fs::create_directories(folder / "bin");
    const fs::path inBin = folder / "bin" / "fake-correct";
    if (!fs::exists(fs::symlink_status(inBin))) fs::create_symlink(TORVEX_FAKE_ENGINE, inBin);
    const std::string bin = (folder / "bin").string();
    const std::string top = folder.string();

    EXPECT_EQ(findEngineProgram(engine, ""), engine);  // a path is used as given
    EXPECT_EQ(findEngineProgram(top + "/no-such", "/usr/bin"), "");
    EXPECT_EQ(findEngineProgram(top + "/bin", "/usr/bin"), "");  // a folder is not a program
    EXPECT_EQ(findEngineProgram("fake-correct", ("/nowhere:" + bin).c_str()), inBin.string());
    EXPECT_EQ(findEngineProgram("fake-correct", (bin + "/").c_str()), inBin.string());
    EXPECT_EQ(findEngineProgram("fake-correct", "/nowhere"), "");
    EXPECT_EQ(findEngineProgram("fake-correct", nullptr), "");

    // A relative or empty PATH entry is never searched, even where the
    // working folder holds the program.
    const fs::path before = fs::current_path();
    fs::current_path(folder / "bin");
    EXPECT_EQ(findEngineProgram("fake-correct", ":.:bin"), "");
    fs::current_path(before);

    // Without a configured engine, fairy-stockfish on PATH comes first.
    const fs::path named = folder / "bin" / DefaultEngineName;
    if (!fs::exists(fs::symlink_status(named))) fs::create_symlink(TORVEX_FAKE_ENGINE, named);
    EXPECT_EQ(findEngineProgram("", bin.c_str()), named.string());
}

// The real engine, when installed: the game's levels get legal answers in
// time, with its ranks numbered 1-10.
TEST(RealFairyStockfish, AnswersEveryLevelWithALegalMove)
{
    const char* path = std::getenv("PATH");
    if (findEngineProgram("", path).empty()) GTEST_SKIP() << "fairy-stockfish is not installed";
    UciEngine engine;
    ASSERT_TRUE(engine.start()) << engine.failure();
    EXPECT_EQ(engine.name().rfind("Fairy-Stockfish", 0), 0u) << engine.name();
    EXPECT_EQ(engine.rankNumbering(), RankNumbering::FromOne);
    GamePosition position;
    position.moves = {{70, 67}, {7, 24}};
    for (const EngineLevel& level : EngineLevels) {
        const auto began = Clock::now();
        const EngineAnswer answer = engine.bestMove(position, level);
        ASSERT_EQ(answer.kind, Kind::Move) << level.name << ": " << answer.reason;
        EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(level.moveMilliseconds + 2000))
            << level.name;
        position.moves.push_back(answer.move);
    }
    EXPECT_TRUE(engine.usable());
}

}  // namespace
}  // namespace torvex::uci
