// A finished game's clock stands where the game ended, through every way
// back to the board and in a finished game loaded from a file.
#include <filesystem>

#include <QFile>
#include <QTemporaryDir>

#include "app/board_painter.h"
#include "app/game_file_commands.h"
#include "engine/fen.h"
#include "menu_fixture.h"
#include "popups/menu_screen.h"
#include "popups/record_panel.h"
#include "savegame/game_file.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

// Light's rook and king against Dark's lone king: the game is over.
constexpr const char* FinishedFen = "4k4/9/9/9/9/9/9/9/4R4/4K4 b";
constexpr int ViewTimer = 1;

class FinishedGameClockTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_TRUE(deviceRoot.isValid());
        sharedRoot = qgetenv("TORVEX_DEVICE_ROOT");
        qputenv("TORVEX_DEVICE_ROOT", QFile::encodeName(deviceRoot.path()));
    }
    void TearDown() override
    {
        qputenv("TORVEX_DEVICE_ROOT", sharedRoot);
        MenuTest::TearDown();
    }

    // The game as its end left it: over, clocks paused at 0:00:35, one move
    // in the record (the rook's step up to its point).
    void finishGame(TurnStatus status)
    {
        loadPosition(FinishedFen);
        game().turnStatus = status;
        game().recordCount = 1;
        game().record[0] = {67, 76, Rook, Light, 3, Empty, 0};
        view().clocksPaused = true;
        boardPainter.clockHours = 0;
        boardPainter.clockMinutes = 0;
        boardPainter.clockSeconds = 35;
    }

    bool clockStoodStill()
    {
        driver::tick(view(), ViewTimer, 3);
        return boardPainter.clockHours == 0 && boardPainter.clockMinutes == 0 &&
               boardPainter.clockSeconds == 35;
    }

    QTemporaryDir deviceRoot;
    QByteArray sharedRoot;
};

void tapAt(platform::Point p)
{
    driver::tap(p.x, p.y);
}

bool recordPanelOnTop()
{
    const platform::Dialog* d = platform::Dialog::topModal();
    return d && d->item(RecordCloseButtonId) != nullptr;
}

TEST_F(FinishedGameClockTest, NoWayBackToTheBoardStartsItAgain)
{
    struct Row {
        const char* what;
        std::function<void(driver::Script&)> steps;
    };
    const Row rows[] = {
        {"Return",
         [](driver::Script& s) {
             openMenu(s).tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y);
         }},
        {"Save confirmed",
         [this](driver::Script& s) {
             browserChoosesFile = true;
             view().fileDialog.chosenPath = QStringLiteral("\\finished.gam");  // as the browser answers
             openMenu(s)
                 .tap(menuItemCentre(SaveGameItem).x, menuItemCentre(SaveGameItem).y)
                 .waitFor([] { return !shownMessages().empty(); })
                 .then([] { tapAt(messageBoxCloseCentre()); });
         }},
        {"Setting OK",
         [](driver::Script& s) {
             openMenu(s)
                 .tap(menuItemCentre(SettingItem).x, menuItemCentre(SettingItem).y)
                 .waitFor(skinSoundOnTop)
                 .tap(OkCentre.x, OkCentre.y);
         }},
        {"Hstr Close",
         [](driver::Script& s) {
             const platform::Point hstr = buttonCentre(HistoryButton);
             s.tap(hstr.x, hstr.y).waitFor(recordPanelOnTop).then([] {
                 const platform::Rect r =
                     platform::Dialog::topModal()->item(RecordCloseButtonId)->windowRect();
                 driver::tap(r.left + 32, r.top + 10);
             });
         }},
    };
    for (const TurnStatus status : {TurnStatus::GameOver, TurnStatus::GameOverTakenBack}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            SCOPED_TRACE(static_cast<int>(status));
            finishGame(status);
            shownMessages().clear();
            driver::Script s;
            row.steps(s);
            s.waitForNoModal();
            ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
            EXPECT_TRUE(view().clocksPaused);
            EXPECT_TRUE(clockStoodStill());
            EXPECT_EQ(game().turnStatus, status);
        }
    }
}

TEST_F(FinishedGameClockTest, AFinishedGameLoadsWithItsClockStopped)
{
    GameState finished;
    readFen(finished, FinishedFen);
    finished.turnStatus = TurnStatus::GameOver;
    const auto path = std::filesystem::path(
        QFile::encodeName(deviceRoot.path() + QStringLiteral("/over.gam")).toStdString());
    ASSERT_EQ(saveGame(path, finished, GameClock{0, 0, 35}, 4, SaveSource::Play), GameFileResult::Saved);

    loadPosition(StartFen);
    view().clocksPaused = false;
    ASSERT_EQ(runLoadCommand(view(), QStringLiteral("\\over.gam")), GameFileResult::Loaded);
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    EXPECT_TRUE(view().clocksPaused);
    EXPECT_TRUE(clockStoodStill());
}

}  // namespace

}  // namespace torvex::testing
