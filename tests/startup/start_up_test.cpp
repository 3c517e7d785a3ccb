// What the game says and chooses before its window opens: the command line,
// the zoom from TORVEX_ZOOM, and the check for a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "platform/display_check.h"
#include "platform/program_files.h"
#include "platform/screen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace torvex {
namespace {

// What answerCommandLine printed and answered for these arguments.
struct Answer {
    std::optional<int> exitCode;
    std::string text;
};

Answer answer(std::vector<std::string> args)
{
    std::string program = "torvex";
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) argv.push_back(a.data());
    std::FILE* out = std::tmpfile();
    Answer result{answerCommandLine(static_cast<int>(argv.size()), argv.data(), out), {}};
    std::rewind(out);
    char buffer[4096];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, out);
    std::fclose(out);
    result.text.assign(buffer, n);
    return result;
}

TEST(CommandLine, HelpAndVersionAnswerAndEndWithZero)
{
    for (const char* help : {"--help", "-h"}) {
        const Answer a = answer({help});
        EXPECT_EQ(a.exitCode, 0) << help;
        EXPECT_EQ(a.text.rfind("Usage: torvex", 0), 0u) << a.text;
        for (const char* name :
             {"TORVEX_ZOOM", "TORVEX_DEVICE_ROOT", "TORVEX_CONFIG_DIR", "kept.gam", "Ctrl+Z"})
            EXPECT_NE(a.text.find(name), std::string::npos) << name;
    }
    for (const char* version : {"--version", "-v"}) {
        const Answer a = answer({version});
        EXPECT_EQ(a.exitCode, 0);
        EXPECT_EQ(a.text, std::string("torvex ") + TorvexVersion + "\n");
    }
    // The first of the two asked for wins, wherever it stands.
    EXPECT_EQ(answer({"-platform", "offscreen", "--version", "--help"}).text.rfind("torvex ", 0), 0u);
}

TEST(CommandLine, AnythingElseStartsTheGameAndPrintsNothing)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"-platform", "xcb"}, {"--reverse"}, {"help"}}) {
        const Answer a = answer(args);
        EXPECT_FALSE(a.exitCode.has_value());
        EXPECT_TRUE(a.text.empty());
    }
}

TEST(ZoomChoice, BadOrTooLargeValuesWarnInOneLineAndFallBack)
{
    struct Case {
        const char* requested;
        int automatic;
        int largest;
        int zoom;
        bool warns;
    };
    const Case cases[] = {
        {"", 3, 3, 3, false},   {"2", 3, 3, 2, false},  {" 1 ", 3, 3, 1, false}, {"3", 3, 3, 3, false},
        {"4", 3, 3, 3, true},   {"100", 2, 2, 2, true}, {"0", 3, 3, 3, true},    {"-2", 3, 3, 3, true},
        {"abc", 2, 2, 2, true}, {"2.5", 3, 3, 3, true}, {"2x", 3, 3, 3, true},   {"7", 1, 100, 7, false},
    };
    for (const Case& c : cases) {
        QString warning;
        EXPECT_EQ(platform::chooseZoom(QString::fromLatin1(c.requested), c.automatic, c.largest, warning),
                  c.zoom)
            << c.requested;
        EXPECT_EQ(!warning.isEmpty(), c.warns) << c.requested;
        EXPECT_FALSE(warning.contains(QLatin1Char('\n')));
        if (c.warns) {
            EXPECT_TRUE(warning.contains(QString::fromLatin1(c.requested).trimmed()))
                << warning.toStdString();
        }
    }
}

// Sets and restores the variables the display check reads.
class DisplayEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : names)
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
    }
    void TearDown() override
    {
        for (const auto& [name, value, wasSet] : saved)
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
    }
    void set(const char* platformName, const char* display, const char* wayland)
    {
        const char* values[] = {platformName, display, wayland};
        for (int i = 0; i < 3; ++i)
            if (values[i])
                qputenv(names[i], values[i]);
            else
                qunsetenv(names[i]);
    }
    const char* names[3] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::tuple<const char*, QByteArray, bool>> saved;
};

TEST_F(DisplayEnvironment, OnlyADesktopPlatformWithoutItsDisplayIsRefused)
{
    struct Case {
        const char* platformName;
        const char* display;
        const char* wayland;
        bool refused;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},      {nullptr, "", "", true},
        {nullptr, ":0", nullptr, false},        {nullptr, nullptr, "wayland-0", false},
        {"offscreen", nullptr, nullptr, false}, {"xcb", nullptr, nullptr, true},
        {"xcb", ":1", nullptr, false},          {"wayland", ":1", nullptr, true},
        {"wayland;xcb", ":1", nullptr, false},  {"vnc", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        set(c.platformName, c.display, c.wayland);
        const QString message = platform::missingDisplayMessage();
        EXPECT_EQ(!message.isEmpty(), c.refused) << (c.platformName ? c.platformName : "(none)");
        EXPECT_FALSE(message.contains(QLatin1Char('\n')));
    }
}

TEST(ProgramFiles, BesideTheProgramFirstThenTheInstalledDataFolder)
{
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath("bin") && root.mkpath("share/torvex"));
    const QString bin = root.filePath("bin");
    // Neither: the usual place, so the missing file is looked for where it belongs.
    EXPECT_EQ(platform::programDataFileFrom(bin, "Win.wav"), bin + "/Win.wav");
    QFile installed(root.filePath("share/torvex/Win.wav"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.close();
    EXPECT_EQ(platform::programDataFileFrom(bin, "Win.wav"), root.filePath("share/torvex/Win.wav"));
    QFile beside(bin + "/Win.wav");
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(platform::programDataFileFrom(bin, "Win.wav"), bin + "/Win.wav");
}

}  // namespace
}  // namespace torvex
