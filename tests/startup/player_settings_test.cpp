// The remembered settings: the file on its own, then the real application
// starting from it and leaving it behind at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/board_painter.h"
#include "app/hosted_engine.h"
#include "app/player_settings.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "platform/testing/test_driver.h"
#include "tests/support/board_screen_support.h"
#include "tests/support/screen_pixels.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

// A settings folder of the test's own through TORVEX_CONFIG_DIR.
class SettingsFolder {
public:
    SettingsFolder()
    {
        saved_ = qgetenv("TORVEX_CONFIG_DIR");
        hadSaved_ = qEnvironmentVariableIsSet("TORVEX_CONFIG_DIR");
        qputenv("TORVEX_CONFIG_DIR", QFile::encodeName(folder_.path()));
    }
    ~SettingsFolder()
    {
        if (hadSaved_)
            qputenv("TORVEX_CONFIG_DIR", saved_);
        else
            qunsetenv("TORVEX_CONFIG_DIR");
    }
    QString file() const { return folder_.filePath(QStringLiteral("torvex.conf")); }
    void write(const QByteArray& bytes) const
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
    QByteArray saved_;
    bool hadSaved_ = false;
};

// What a child process that ran `body` ended with, and what it said on
// standard error. The child is ended after a few seconds, so a call that
// waits for ever shows as a signal instead of holding the test up. With a
// file-size limit, writes beyond it fail as on a full disk.
struct ChildOutcome {
    bool exited = false;
    int exitCode = -1;
    std::string said;
};

ChildOutcome runInChild(const std::function<int()>& body, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    char saidPath[] = "/tmp/torvex-child-said-XXXXXX";
    const int saidFd = ::mkstemp(saidPath);
    if (saidFd < 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(saidFd, STDERR_FILENO);
        ::alarm(5);
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        }
        ::_exit(body());
    }
    ChildOutcome outcome;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        outcome.exited = WIFEXITED(status);
        outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    }
    QFile said(QString::fromLatin1(saidPath));
    if (said.open(QIODevice::ReadOnly)) outcome.said = said.readAll().toStdString();
    ::close(saidFd);
    ::unlink(saidPath);
    return outcome;
}

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

TEST(PlayerSettingsFile, LivesInTheConfiguredFolderElseInQtsPerUserPlace)
{
    {
        SettingsFolder folder;
        EXPECT_EQ(playerSettingsFile(), folder.file());
    }
    const QByteArray saved = qgetenv("TORVEX_CONFIG_DIR");
    qunsetenv("TORVEX_CONFIG_DIR");
    QStandardPaths::setTestModeEnabled(true);
    EXPECT_EQ(playerSettingsFile(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                        "/torvex/torvex.conf");
    EXPECT_TRUE(playerSettingsFile().contains(QStringLiteral("qttest")))
        << playerSettingsFile().toStdString();
    QStandardPaths::setTestModeEnabled(false);
    if (!saved.isEmpty()) qputenv("TORVEX_CONFIG_DIR", saved);
}

TEST(PlayerSettingsFile, EveryChoiceSurvivesAWriteAndARead)
{
    SettingsFolder folder;
    const PlayerSettings cases[] = {
        {1, 0, 3, ComputerFirst}, {0, 1, 6, TwoHumans}, {1, 1, 4, HumanFirst}, {0, 0, 5, TwoHumans}};
    for (const PlayerSettings& settings : cases) {
        ASSERT_TRUE(writePlayerSettings(settings));
        EXPECT_EQ(readPlayerSettings(), settings) << folder.read().toStdString();
    }
}

TEST(PlayerSettingsFile, EveryReadSeesTheFileAsItIsNow)
{
    // Two files of one length with one time stamp: a reader that kept what
    // it read before, by length and time, gives back the first.
    SettingsFolder folder;
    const PlayerSettings first{0, 1, 5, HumanFirst};   // "light wood", "on"
    const PlayerSettings second{1, 0, 5, HumanFirst};  // "dark wood", "off"
    ASSERT_TRUE(writePlayerSettings(first));
    const QByteArray firstBytes = folder.read();
    struct stat firstTime {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.file()).constData(), &firstTime), 0);
    EXPECT_EQ(readPlayerSettings(), first);

    ASSERT_TRUE(writePlayerSettings(second));
    ASSERT_EQ(folder.read().size(), firstBytes.size());
    const timespec times[2] = {firstTime.st_atim, firstTime.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder.file()).constData(), times, 0), 0);
    EXPECT_EQ(readPlayerSettings(), second) << folder.read().toStdString();
}

TEST(PlayerSettingsFile, AWriteThatFailsLeavesTheOldFileByteForByte)
{
    // Every write beyond a few bytes fails, as on a full disk.
    SettingsFolder folder;
    ASSERT_TRUE(writePlayerSettings({1, 0, 4, ComputerFirst}));
    const QByteArray before = folder.read();
    const QStringList namesBefore = namesIn(QFileInfo(folder.file()).absolutePath());
    for (const rlim_t limit : {rlim_t{0}, rlim_t{8}}) {
        SCOPED_TRACE(limit);
        const ChildOutcome outcome = runInChild(
            [] {
                return writePlayerSettings({0, 1, 6, TwoHumans}) ? 1 : 0;
            },
            limit);
        EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << "the write said it succeeded";
        EXPECT_EQ(folder.read(), before);
        EXPECT_EQ(namesIn(QFileInfo(folder.file()).absolutePath()), namesBefore);
    }
    EXPECT_EQ(readPlayerSettings(), (PlayerSettings{1, 0, 4, ComputerFirst}));
}

bool isPipe(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST(PlayerSettingsFile, APipeOrAFolderInItsPlaceIsNeitherWaitedOnNorReplaced)
{
    struct Case {
        const char* name;
        std::function<void(const QString& file, const QString& pipe)> make;
        std::function<bool(const QString& file, const QString& pipe)> stillThere;
    };
    const Case cases[] = {
        {"a pipe",
         [](const QString& file, const QString&) { ::mkfifo(QFile::encodeName(file).constData(), 0600); },
         [](const QString& file, const QString&) { return isPipe(file); }},
        {"a link to a pipe",
         [](const QString& file, const QString& pipe) {
             ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
             QFile::link(pipe, file);
         },
         [](const QString& file, const QString& pipe) {
             return QFileInfo(file).isSymLink() && isPipe(pipe);
         }},
        {"a folder", [](const QString& file, const QString&) { QDir().mkpath(file); },
         [](const QString& file, const QString&) { return QFileInfo(file).isDir(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        const QString pipe = QFileInfo(folder.file()).absolutePath() + QStringLiteral("/pipe");
        c.make(folder.file(), pipe);
        ASSERT_TRUE(c.stillThere(folder.file(), pipe));

        const ChildOutcome read = runInChild([] { return readPlayerSettings() == PlayerSettings{} ? 0 : 1; });
        EXPECT_TRUE(read.exited) << "the read waited";
        EXPECT_EQ(read.exitCode, 0);
        EXPECT_EQ(std::count(read.said.begin(), read.said.end(), '\n'), 1) << read.said;
        EXPECT_NE(read.said.find(QFile::encodeName(folder.file()).toStdString()), std::string::npos)
            << read.said;

        const ChildOutcome write = runInChild([] {
            return writePlayerSettings({1, 0, 3, TwoHumans}) ? 1 : 0;
        });
        EXPECT_TRUE(write.exited) << "the write waited";
        EXPECT_EQ(write.exitCode, 0) << "the write did not fail";
        EXPECT_TRUE(c.stillThere(folder.file(), pipe));
    }
}

TEST(PlayerSettingsFile, ThroughALinkTheFileItPointsToIsReadAndReplaced)
{
    SettingsFolder folder;
    QTemporaryDir kept;
    const QString real = kept.filePath(QStringLiteral("torvex.conf"));
    ASSERT_TRUE(QFile::link(real, folder.file()));
    ASSERT_TRUE(writePlayerSettings({1, 0, 6, TwoHumans}));
    EXPECT_TRUE(QFileInfo(folder.file()).isSymLink());
    EXPECT_TRUE(QFileInfo(real).isFile());
    EXPECT_EQ(readPlayerSettings(), (PlayerSettings{1, 0, 6, TwoHumans}));
    ASSERT_TRUE(writePlayerSettings({0, 1, 3, ComputerFirst}));
    EXPECT_TRUE(QFileInfo(folder.file()).isSymLink());
    EXPECT_EQ(readPlayerSettings(), (PlayerSettings{0, 1, 3, ComputerFirst}));
}

TEST(PlayerSettingsFile, MissingOrDamagedContentGivesTheDefaults)
{
    const PlayerSettings defaults;
    struct Case {
        const char* name;
        QByteArray bytes;
        PlayerSettings expected;
    };
    const Case cases[] = {
        {"empty", "", defaults},
        {"binary", QByteArray("\x00\xff\xfe[[[=\x01\n\x80garbage", 18), defaults},
        {"unknown words", "[game]\nskin=purple\nsound=loud\ndifficulty=7\nmode=3\n", defaults},
        {"numbers for words", "[game]\nskin=1\nsound=0\ndifficulty=3\nmode=0\n", defaults},
        {"no group", "skin=dark wood\n", defaults},
        {"truncated", "[game]\nskin=dark wood\nsou", {1, 1, 5, HumanFirst}},
        {"some values", "[game]\ndifficulty=hard\nmode=two humans\n", {0, 1, 6, TwoHumans}},
        {"case and spaces", "[game]\nskin = Dark Wood \nsound=OFF\n", {1, 0, 5, HumanFirst}},
    };
    for (const Case& c : cases) {
        SettingsFolder folder;
        folder.write(c.bytes);
        EXPECT_EQ(readPlayerSettings(), c.expected) << c.name;
        // The next write replaces the damage with a file that reads back.
        ASSERT_TRUE(writePlayerSettings({1, 0, 4, ComputerFirst})) << c.name;
        EXPECT_EQ(readPlayerSettings(), (PlayerSettings{1, 0, 4, ComputerFirst})) << c.name;
    }
    SettingsFolder none;
    EXPECT_EQ(readPlayerSettings(), defaults);
}

TEST(PlayerSettingsFile, TheEngineKeysNameTheHostedEngineAndEveryWriteKeepsThem)
{
    using uci::RankStyle;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool named;
        std::string program;
        std::string variant;
        RankStyle ranks;
    };
    const Case cases[] = {
        {"none", "[game]\nskin=dark wood\n", false, "", "", RankStyle::Auto},
        {"another group", "[other]\nengine=/opt/e\n", false, "", "", RankStyle::Auto},
        {"a path", "[game]\nengine=/opt/x y/engine\n", true, "/opt/x y/engine", "xiangqi", RankStyle::Auto},
        {"all three", "[game]\nengine = my-engine \nengine-variant=xiangqi\nengine-ranks=0-9\n", true,
         "my-engine", "xiangqi", RankStyle::FromZero},
        {"no program", "[game]\nengine-variant=manchu\nengine-ranks=1-10\n", true, "", "manchu",
         RankStyle::FromOne},
        // Each value that cannot be used keeps that one's default: a
        // variant is sent in a line to the engine, so no blanks in it.
        {"unusable values", "[game]\nengine=/x\x01y\nengine-variant=xiangqi go infinite\nengine-ranks=zero\n",
         true, "", "xiangqi", RankStyle::Auto},
    };
    for (const Case& c : cases) {
        SettingsFolder folder;
        folder.write(c.bytes);
        const std::optional<uci::EngineSettings> engine = readEngineSettings();
        ASSERT_EQ(engine.has_value(), c.named) << c.name;
        if (!engine) continue;
        EXPECT_EQ(engine->program, c.program) << c.name;
        EXPECT_EQ(engine->variant, c.variant) << c.name;
        EXPECT_EQ(engine->ranks, c.ranks) << c.name;
    }

    // The game writes its own values and the engine lines as they stand.
    SettingsFolder folder;
    folder.write("[game]\nskin=dark wood\nengine=/opt/x y/engine\nengine-ranks=1-10\n");
    ASSERT_TRUE(writePlayerSettings({0, 0, 4, TwoHumans}));
    EXPECT_EQ(readPlayerSettings(), (PlayerSettings{0, 0, 4, TwoHumans}));
    const std::optional<uci::EngineSettings> kept = readEngineSettings();
    ASSERT_TRUE(kept.has_value()) << folder.read().toStdString();
    EXPECT_EQ(kept->program, "/opt/x y/engine");
    EXPECT_EQ(kept->ranks, uci::RankStyle::FromOne);
    EXPECT_FALSE(folder.read().contains("engine-variant"));
    // A file that names no engine is not given one.
    SettingsFolder plain;
    ASSERT_TRUE(writePlayerSettings({1, 1, 5, HumanFirst}));
    EXPECT_FALSE(plain.read().contains("engine"));
    EXPECT_FALSE(readEngineSettings().has_value());
}

TEST(PlayerSettingsFile, AFolderInTheFilesPlaceGivesDefaultsAndAFailedWrite)
{
    SettingsFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file()));
    EXPECT_EQ(readPlayerSettings(), PlayerSettings{});
    EXPECT_FALSE(writePlayerSettings({1, 0, 3, TwoHumans}));
    EXPECT_TRUE(QFileInfo(folder.file()).isDir());
}

// The real application with remembering switched on, as the game starts it.
class RememberedSettingsTest : public RunningBoardScreenTest {
protected:
    void SetUp() override { registerRecordingPopups(); }
    void TearDown() override { stopApp(); }

    void startRemembering()
    {
        setFixedSearchSeed(1);
        app = std::make_unique<CTORVEXApp>();
        app->SetRememberSettings(true);
        ASSERT_TRUE(app->InitInstance());
        view().killTimer(1);
    }
    void restart()
    {
        app->ExitInstance();
        app.reset();
        boardPainter.SetSkin(0);
        searchDepth = 5;
        startRemembering();
    }

    SettingsFolder folder;
};

TEST_F(RememberedSettingsTest, TheFirstFrameShowsTheRememberedSkin)
{
    ASSERT_TRUE(writePlayerSettings({1, 0, 6, TwoHumans}));
    startRemembering();
    // No events processed since start-up: this is the frame start-up drew.
    const QImage first = driver::grabScreen();
    const platform::Rect& r = boardPainter.menuButtonRect;
    EXPECT_GT(countColour(first, {r.left, r.bottom - 13, r.right, r.bottom}, DarkSkinText), 10);
    EXPECT_EQ(countColour(first, {r.left, r.bottom - 13, r.right, r.bottom}, LightSkinText), 0);
    EXPECT_EQ(boardPainter.boardBitmapId, 182);
    EXPECT_EQ(game().soundOn, 0);
    EXPECT_EQ(searchDepth, 6);
    EXPECT_EQ(view().gameMode, TwoHumans);
    EXPECT_EQ(game().sideToMove, Light);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
}

TEST_F(RememberedSettingsTest, TheEngineTheFileNamesIsTheOneAskedAtStart)
{
    const QString link = QFileInfo(folder.file()).absolutePath() + QStringLiteral("/fake-correct");
    ASSERT_TRUE(QFile::link(QStringLiteral(TORVEX_FAKE_ENGINE), link));
    const QString missing = QFileInfo(folder.file()).absolutePath() + QStringLiteral("/no-such-engine");
    for (const QString& program : {link, missing}) {
        folder.write("[game]\nengine=" + QFile::encodeName(program) + "\n");
        startRemembering();
        HostedEngine::instance().waitForCheck();
        EXPECT_EQ(HostedEngine::instance().offered(), program == link) << program.toStdString();
        app->ExitInstance();
        app.reset();
        EXPECT_TRUE(folder.read().contains("engine=" + QFile::encodeName(program)));
    }
    uci::EngineSettings noEngine;
    noEngine.program = missing.toStdString();
    HostedEngine::instance().configure(noEngine);
}

TEST_F(RememberedSettingsTest, ChoicesMadeDuringARunAreThereAfterARestart)
{
    startRemembering();
    EXPECT_EQ(currentPlayerSettings(view()), PlayerSettings{});
    boardPainter.SetSkin(1);
    game().soundOn = 0;
    searchDepth = 3;
    view().gameMode = TwoHumans;
    restart();
    EXPECT_EQ(currentPlayerSettings(view()), (PlayerSettings{1, 0, 3, TwoHumans}));
    EXPECT_EQ(boardPainter.boardBitmapId, 182);
}

TEST_F(RememberedSettingsTest, ADamagedFileStartsWithTheDefaultsAndIsMendedAtExit)
{
    folder.write("\xff\xfe[game\nskin==\n\x01");
    startRemembering();
    EXPECT_EQ(currentPlayerSettings(view()), PlayerSettings{});
    EXPECT_EQ(boardPainter.boardBitmapId, 181);
    restart();
    EXPECT_TRUE(folder.read().startsWith("[game]\n")) << folder.read().toStdString();
    EXPECT_EQ(currentPlayerSettings(view()), PlayerSettings{});
}

TEST_F(RememberedSettingsTest, ComputerFirstOpensWithTheComputersMove)
{
    ASSERT_TRUE(writePlayerSettings({0, 1, 3, ComputerFirst}));
    startRemembering();
    EXPECT_EQ(game().sideToMove, Dark);
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 1);
    EXPECT_EQ(game().sideToMove, Light);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
}

TEST_F(RememberedSettingsTest, ASettingsFileThatCannotBeWrittenIsNamedInOneLine)
{
    ASSERT_TRUE(QDir().mkpath(folder.file()));
    startRemembering();
    boardPainter.SetSkin(1);
    ::testing::internal::CaptureStderr();
    app->ExitInstance();
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Shut-down is outside the game's loop: the line, and no box to answer.
    EXPECT_EQ(said, "torvex: cannot save the settings in " + folder.file().toStdString() + "\n");
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(RememberedSettingsTest, ASettingsFileThatCannotBeWrittenIsSaidOncePerRun)
{
    ASSERT_TRUE(QDir().mkpath(folder.file()));
    startRemembering();
    forgetSettingsNotSavedNotice();
    driver::Script script;
    script.then([] {
              EXPECT_FALSE(writePlayerSettings({1, 0, 3, TwoHumans}));
          })
        .waitForModal()
        .then([] {
            const platform::Point close = messageBoxCloseCentre();
            driver::tap(close.x, close.y);
        })
        .waitForNoModal()
        .then([] {
            // Every later failure of the run goes unsaid: no box opens again.
            EXPECT_FALSE(writePlayerSettings({0, 1, 4, HumanFirst}));
            EXPECT_FALSE(writePlayerSettings({1, 1, 5, TwoHumans}));
        });
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"The settings could not be saved"});
}

TEST_F(RememberedSettingsTest, WithoutRememberingNothingIsReadOrWritten)
{
    ASSERT_TRUE(writePlayerSettings({1, 0, 6, TwoHumans}));
    const QByteArray before = folder.read();
    startApp();
    EXPECT_EQ(boardPainter.skin, 0);
    EXPECT_EQ(view().gameMode, HumanFirst);
    boardPainter.SetSkin(1);
    app->ExitInstance();
    EXPECT_EQ(folder.read(), before);
}

}  // namespace
}  // namespace torvex::testing
