// The kept game: the real application with keeping switched on, as the game
// starts it, left by "Exit" or the close button and started again; a kept
// file that cannot be taken gives the normal start; settings chosen in a
// dialog are in the settings file at once.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "app/board_painter.h"
#include "app/panel_table.h"
#include "app/player_settings.h"
#include "app/player_state.h"
#include "app/setup_mode.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/screen.h"
#include "platform/testing/test_driver.h"
#include "popups/menu_screen.h"
#include "popups/skin_sound.h"
#include "tests/support/board_screen_support.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

// Points the data and settings folders at folders of the test's own.
class PrivateFolders {
public:
    PrivateFolders()
    {
        for (const char* name : names) saved.emplace_back(qgetenv(name), qEnvironmentVariableIsSet(name));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        qputenv("TORVEX_CONFIG_DIR", QFile::encodeName(config.path()));
    }
    ~PrivateFolders()
    {
        for (std::size_t i = 0; i < std::size(names); ++i)
            if (saved[i].second)
                qputenv(names[i], saved[i].first);
            else
                qunsetenv(names[i]);
    }

    QTemporaryDir data;
    QTemporaryDir config;

private:
    const char* names[2] = {"XDG_DATA_HOME", "TORVEX_CONFIG_DIR"};
    std::vector<std::pair<QByteArray, bool>> saved;
};

// Everything of the game that must come back.
struct KeptGame {
    std::vector<int> board;
    std::vector<int> record;
    std::vector<int> plies;
    int sideToMove, otherSide, turnStatus, moveSeconds;
    int hours, minutes, seconds;
    int depth, gameMode;
    bool clocksPaused;
    friend bool operator==(const KeptGame&, const KeptGame&) = default;
};

// The end of the run is forgotten the way the game's own main loop forgets
// it when it starts: the loop runs once and is left without a quit.
void clearQuitRequest()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    platform::runMainLoop();
}

class KeptGameTest : public RunningBoardScreenTest {
protected:
    void SetUp() override { registerRecordingPopups(); }
    void TearDown() override
    {
        stopApp();
        searchDepth = 5;
    }

    // The application as the game's own start-up runs it.
    void startKeeping()
    {
        setFixedSearchSeed(1);
        app = std::make_unique<CTORVEXApp>();
        app->SetRememberSettings(true);
        app->SetKeepGame(true);
        ASSERT_TRUE(app->InitInstance());
        view().killTimer(1);
    }
    // The main loop has ended (by "Exit", the close button or a signal):
    // shut down, forget what the run left in memory, start again.
    void restart()
    {
        app->ExitInstance();
        app.reset();
        boardPainter.SetSkin(0);
        boardPainter.clockHours = boardPainter.clockMinutes = boardPainter.clockSeconds = 0;
        searchDepth = 5;
        clearQuitRequest();
        startKeeping();
    }

    KeptGame kept() const
    {
        KeptGame k{};
        for (int i = 0; i < BoardSquares; ++i) {
            k.board.push_back(game().boardKind[i]);
            k.board.push_back(game().boardSide[i]);
        }
        for (int i = 0; i < game().recordCount; ++i) {
            const MoveRecord& r = game().record[i];
            k.record.insert(k.record.end(), {r.from, r.to, r.kind, r.side, r.seconds, r.captured});
        }
        for (int i = 0; i < game().gamePlyCount; ++i) {
            const PlyEntry& p = game().plies[i];
            k.plies.insert(k.plies.end(), {p.from, p.to, p.captured});
        }
        k.sideToMove = game().sideToMove;
        k.otherSide = game().otherSide;
        k.turnStatus = static_cast<int>(game().turnStatus.load());
        k.moveSeconds = game().moveSeconds;
        k.hours = boardPainter.clockHours;
        k.minutes = boardPainter.clockMinutes;
        k.seconds = boardPainter.clockSeconds;
        k.depth = searchDepth;
        k.gameMode = view().gameMode;
        k.clocksPaused = view().clocksPaused;
        return k;
    }

    void setClock(int h, int m, int s)
    {
        boardPainter.clockHours = h;
        boardPainter.clockMinutes = m;
        boardPainter.clockSeconds = s;
    }

    // Two humans, three moves, a clock and a level of their own.
    void playSomeMoves()
    {
        view().gameMode = TwoHumans;
        searchDepth = 4;
        tapSquare(70);
        tapSquare(67);
        tapSquare(19);
        tapSquare(22);
        tapSquare(64);
        tapSquare(65);
        ASSERT_EQ(game().recordCount, 3);
        setClock(0, 3, 7);
        game().moveSeconds = 9;
    }

    bool startsFresh() const
    {
        auto fresh = std::make_unique<GameState>();
        readFen(*fresh, StartFen);
        for (int i = 0; i < BoardSquares; ++i)
            if (game().boardKind[i] != fresh->boardKind[i] || game().boardSide[i] != fresh->boardSide[i])
                return false;
        return game().recordCount == 0 && game().sideToMove == Light &&
               game().turnStatus == TurnStatus::HumanToMove && boardPainter.clockSeconds == 0;
    }

    QString keptFile() const { return folders.data.filePath(QStringLiteral("torvex/kept.gam")); }

    PrivateFolders folders;
};

TEST_F(KeptGameTest, LivesBesideTheDeviceFolderInTheDataFolder)
{
    EXPECT_EQ(keptGameFile(), folders.data.filePath(QStringLiteral("torvex/kept.gam")));
}

TEST_F(KeptGameTest, ExitAndTheCloseButtonKeepTheGameForTheNextStart)
{
    struct Way {
        const char* what;
        std::function<void(KeptGameTest&)> leave;
    };
    const Way ways[] = {
        {"Exit",
         [](KeptGameTest&) {
             const platform::Point exit = buttonCentre(ExitButton);
             driver::tap(exit.x, exit.y);
         }},
        {"close button", [](KeptGameTest&) { platform::Screen::instance().widget()->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        QFile::remove(keptFile());
        setClock(0, 0, 0);
        startKeeping();
        EXPECT_TRUE(startsFresh());
        playSomeMoves();
        const KeptGame before = kept();
        way.leave(*this);
        EXPECT_TRUE(platform::quitRequested());
        restart();
        EXPECT_EQ(kept(), before);
        EXPECT_FALSE(view().clocksPaused);
        EXPECT_TRUE(shownMessages().empty());
        // The game goes on where it was: Dark to move.
        tapSquare(0);
        tapSquare(9);
        EXPECT_EQ(game().recordCount, 4);
        stopApp();
        clearQuitRequest();
    }
}

TEST_F(KeptGameTest, AGameTheComputerIsThinkingInGoesOnWithItsMove)
{
    startKeeping();
    view().gameMode = HumanFirst;
    searchDepth = 5;
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(view().ThinkingRunning());
    // Ended in the middle of the computer's turn: the search is stopped and
    // the computer is to move in the kept game.
    tapButton(ExitButton);
    restart();
    EXPECT_EQ(view().gameMode, HumanFirst);
    EXPECT_EQ(game().recordCount, 1);
    EXPECT_EQ(game().sideToMove, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::ComputerToMove);
    // Its thinking starts once the screen is shown.
    EXPECT_FALSE(view().ThinkingRunning());
    driver::processEvents();
    EXPECT_TRUE(view().ThinkingRunning() || game().recordCount == 2);
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(game().record[1].side, Dark);
}

TEST_F(KeptGameTest, AFinishedGameStaysFinishedWithItsClockStopped)
{
    startKeeping();
    loadPosition("4k4/9/9/9/9/9/9/9/4R4/4K4 b");
    view().gameMode = TwoHumans;
    game().turnStatus = TurnStatus::GameOver;
    view().clocksPaused = true;
    setClock(0, 0, 35);
    tapButton(ExitButton);
    restart();
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    EXPECT_TRUE(view().clocksPaused);
    driver::tick(view(), 1, 3);
    EXPECT_EQ(boardPainter.clockSeconds, 35);
    EXPECT_TRUE(shownMessages().empty());
    // The board takes no move.
    tapSquare(76);
    tapSquare(67);
    EXPECT_EQ(game().boardKind[76], Rook);
}

TEST_F(KeptGameTest, SetupModeKeepsTheGamePausedBehindIt)
{
    startKeeping();
    playSomeMoves();
    const KeptGame before = kept();
    view().TakeMenuSnapshot();
    view().clocksPaused = true;
    EnterSetupMode(view());
    platform::Screen::instance().widget()->close();
    restart();
    KeptGame after = kept();
    EXPECT_EQ(view().boardMode, torvex::Play);
    EXPECT_EQ(boardPainter.toolbarMode, torvex::Play);
    EXPECT_EQ(after, before);
}

TEST_F(KeptGameTest, TheGameIsKeptWhenItChangesNotOnlyAtExit)
{
    startKeeping();
    driver::tick(view(), 1);
    ASSERT_TRUE(QFileInfo(keptFile()).isFile());
    QFile file(keptFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray fresh = file.readAll();
    file.close();
    // The clock alone changes nothing on the disk.
    setClock(0, 0, 40);
    driver::tick(view(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fresh);
    file.close();
    // A move is on the disk by the next tick, as if the program were killed then.
    playSomeMoves();
    const std::string expected = keptGameText(view());
    driver::tick(view(), 1);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);
    file.close();
    const KeptGame before = kept();
    // No shut-down at all: the next start finds what the tick kept.
    setKeepingGame(false);
    app.reset();
    boardPainter.clockHours = boardPainter.clockMinutes = boardPainter.clockSeconds = 0;
    startKeeping();
    KeptGame after = kept();
    EXPECT_EQ(after, before);
}

TEST_F(KeptGameTest, AFileThatCannotBeTakenGivesTheNormalStartAndKeepsTheSettings)
{
    // A valid kept game to spoil.
    startKeeping();
    playSomeMoves();
    const std::string good = keptGameText(view());
    stopApp();
    ASSERT_TRUE(writePlayerSettings({1, 0, 6, TwoHumans}));

    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const auto write = [](const std::string& text) {
        return [text](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.data(), static_cast<qint64>(text.size()));
        };
    };
    std::string newer = good;
    newer.replace(newer.rfind("kept 1 "), 7, "kept 2 ");
    std::string badMode = good;
    badMode.replace(badMode.rfind("kept 1 2"), 8, "kept 1 7");
    const Case cases[] = {
        {"missing", [](const QString& path) { QFile::remove(path); }},
        {"empty", write("")},
        {"garbage", write("\xff\xfe not a game at all\n")},
        {"cut short", write(good.substr(0, good.size() / 2))},
        {"a .gam without the kept line", write(good.substr(0, good.rfind("\nkept ")))},
        {"from a newer format", write(newer)},
        {"a game mode out of range", write(badMode)},
        {"a plies list cut short", write(good.substr(0, good.size() - 4) + "\n")},
        {"a folder in its place", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
        {"a pipe in its place",
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(keptFile()).removeRecursively();
        QFile::remove(keptFile());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(keptFile()).absolutePath()));
        c.make(keptFile());
        shownMessages().clear();
        setClock(0, 0, 0);
        startKeeping();
        EXPECT_TRUE(startsFresh());
        EXPECT_TRUE(shownMessages().empty());
        EXPECT_EQ(platform::Dialog::topModal(), nullptr);
        // The remembered settings are untouched by it.
        EXPECT_EQ(currentPlayerSettings(view()), (PlayerSettings{1, 0, 6, TwoHumans}));
        stopApp();
        EXPECT_EQ(readPlayerSettings(), (PlayerSettings{1, 0, 6, TwoHumans}));
    }
    QDir(keptFile()).removeRecursively();
    QFile::remove(keptFile());
}

TEST_F(KeptGameTest, ASettingsOkIsWrittenAtOnce)
{
    startKeeping();
    ASSERT_EQ(readPlayerSettings(), PlayerSettings{});
    // "Menu", "Setting", dark wood, OK: the file says so before any shut-down.
    const platform::Point menu = buttonCentre(MenuButton);
    driver::Script s;
    s.tap(menu.x, menu.y)
        .waitForDialog(MenuScreenTemplate)
        .tap(119, 74 + 24 * SettingItem)
        .waitForDialog(SkinSoundTemplate)
        .then([] { pickInTopDialog(SkinBoxId, 1); })
        .tap(85, 144)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(boardPainter.skin, 1);
    EXPECT_EQ(readPlayerSettings().skin, 1);
}

}  // namespace
}  // namespace torvex::testing
