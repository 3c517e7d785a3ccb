// The remembered settings: the file on its own, then the real application
// starting from it and leaving it behind at exit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/board_painter.h"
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
    EXPECT_EQ(said, "torvex: cannot save the settings in " + folder.file().toStdString() + "\n");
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
