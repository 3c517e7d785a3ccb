#include "menu_fixture.h"

#include <cstdlib>

#include <QElapsedTimer>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/game_file_commands.h"
#include "app/panel_table.h"
#include "engine/fen.h"
#include "platform/bitmap.h"
#include "platform/combo_box.h"
#include "platform/sound.h"
#include "popups/about_screen.h"
#include "popups/game_settings.h"
#include "popups/menu_screen.h"
#include "popups/skin_sound.h"

namespace torvex::testing {

namespace driver = platform::testing;

bool MenuTest::browserChoosesFile = false;

std::vector<FileDialogMode>& MenuTest::browserModes()
{
    static std::vector<FileDialogMode> modes;
    return modes;
}

namespace {

platform::Dialog* top()
{
    return platform::Dialog::topModal();
}

}  // namespace

bool menuOnTop()
{
    const platform::Dialog* d = top();
    return d && d->windowRect() == MenuWindowRect && !d->item(DifficultyBoxId) && !d->item(SkinBoxId);
}

bool gameSettingsOnTop()
{
    return top() && top()->item(DifficultyBoxId) != nullptr;
}

bool skinSoundOnTop()
{
    return top() && top()->item(SkinBoxId) != nullptr;
}

bool aboutOnTop()
{
    return top() && top()->item(AboutCloseButtonId) != nullptr;
}

int selectionInTopDialog(int boxId)
{
    auto* box = top() ? top()->itemAs<platform::ComboBox>(boxId) : nullptr;
    return box ? box->currentSelection() : -2;
}

void MenuTest::SetUp()
{
    registerRecordingPopups();
    registerMenuScreens();

    browserModes().clear();
    browserChoosesFile = false;
    setGameFileBrowser([](CTORVEXView&, FileDialogMode mode) {
        browserModes().push_back(mode);
        return browserChoosesFile;
    });

    settingsCancelled = false;
    platform::clearPlayedSounds();
    ASSERT_NO_FATAL_FAILURE(startApp());
    driver::processEvents(20);
}

void MenuTest::TearDown()
{
    stopApp();
    setGameFileBrowser({});
    driver::processEvents();
}

bool MenuTest::boardIsStartingPosition() const
{
    GameState start;
    readFen(start, StartFen);
    for (int i = 0; i < BoardSquares; ++i)
        if (game().boardKind[i] != start.boardKind[i] || game().boardSide[i] != start.boardSide[i])
            return false;
    return true;
}

platform::testing::Script& MenuTest::openMenu(platform::testing::Script& script)
{
    return script.tap(MenuButtonCentre.x, MenuButtonCentre.y).waitForModal().waitFor(menuOnTop);
}

std::function<bool()> pause(int milliseconds)
{
    auto started = std::make_shared<QElapsedTimer>();
    return [started, milliseconds] {
        if (!started->isValid()) started->start();
        return started->elapsed() >= milliseconds;
    };
}

int countNearColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const QRgb p = screenshot.pixel(x, y);
            if (std::abs(qRed(p) - colour.red) <= 16 && std::abs(qGreen(p) - colour.green) <= 16 &&
                std::abs(qBlue(p) - colour.blue) <= 16)
                ++count;
        }
    }
    return count;
}

int meanGrey(const QImage& screenshot, const platform::Rect& rect)
{
    long sum = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) sum += qGray(screenshot.pixel(x, y));
    const long area = static_cast<long>(rect.width()) * rect.height();
    return area == 0 ? 0 : static_cast<int>(sum / area);
}

double pictureMatch(const QImage& screenshot, int pictureNumber, const platform::Rect& rect, int pictureX,
                    int pictureY)
{
    const QImage picture = platform::Bitmap::load(pictureNumber).image();
    int same = 0;
    int all = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const int px = (x - pictureX) % picture.width();
            const int py = (y - pictureY) % picture.height();
            ++all;
            if ((screenshot.pixel(x, y) & 0xFFFFFFu) == (picture.pixel(px, py) & 0xFFFFFFu)) ++same;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(same) / all;
}

}  // namespace torvex::testing
