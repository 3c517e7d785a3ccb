#include "menu_fixture.h"

#include <cstdlib>

#include <QElapsedTimer>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/menu_commands.h"
#include "app/panel_table.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "platform/bitmap.h"
#include "platform/combo_box.h"
#include "platform/sound.h"
#include "popups/about_screen.h"
#include "popups/game_settings.h"
#include "popups/menu_screen.h"
#include "popups/message_box.h"
#include "popups/popup_screens.h"
#include "popups/skin_sound.h"
#include "res/resources.h"

namespace torvex::testing {

namespace driver = platform::testing;

int MenuTest::browserAnswer = 0;
int MenuTest::loadCommands = 0;
int MenuTest::saveCommands = 0;

std::vector<int>& MenuTest::browserModes()
{
    static std::vector<int> modes;
    return modes;
}

std::vector<std::string>& MenuTest::shownMessages()
{
    static std::vector<std::string> texts;
    return texts;
}

namespace {

// The real message box, noting the text it was opened with.
std::intptr_t recordingMessageBox(platform::Window& dialog, const platform::Message& message)
{
    if (message.id == platform::MsgInitDialog && theView)
        MenuTest::shownMessages().push_back(theView->messageText);
    return MessageBoxProc(dialog, message);
}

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

void pickInTopDialog(int boxId, int index)
{
    auto* box = top() ? top()->itemAs<platform::ComboBox>(boxId) : nullptr;
    ASSERT_NE(box, nullptr) << "no list " << boxId;
    box->pick(index);
}

int selectionInTopDialog(int boxId)
{
    auto* box = top() ? top()->itemAs<platform::ComboBox>(boxId) : nullptr;
    return box ? box->currentSelection() : -2;
}

void MenuTest::SetUp()
{
    torvexInitResources();
    registerPopupScreens();
    registerMenuScreens();
    registerPanel(MessageBoxTemplate, &recordingMessageBox);
    shownMessages().clear();

    browserModes().clear();
    browserAnswer = 0;
    loadCommands = 0;
    saveCommands = 0;
    setGameFileBrowser([](CTORVEXView&, int saveMode) {
        browserModes().push_back(saveMode);
        return browserAnswer;
    });

    setFixedSearchSeed(1);
    searchDepth = 3;
    settingsCancelled = 0;
    boardPainter.SetSkin(0);
    boardPainter.toolbarMode = Play;
    boardPainter.buttonPressed = 0;
    boardPainter.clockHours = 0;
    boardPainter.clockMinutes = 0;
    boardPainter.clockSeconds = 0;
    platform::clearPlayedSounds();

    app = std::make_unique<CTORVEXApp>();
    ASSERT_TRUE(app->InitInstance());
    view().killTimer(1);
    // A loaded game stands in for the real file: the rook on a1 is gone.
    registerViewCommand(CommandLoad, [](CTORVEXView& v) {
        ++loadCommands;
        v.Game().boardKind[81] = Empty;
        v.Game().boardSide[81] = NoSide;
    });
    registerViewCommand(CommandSaveAs, [](CTORVEXView&) { ++saveCommands; });
    driver::processEvents(20);
}

void MenuTest::TearDown()
{
    while (platform::Dialog* d = top()) d->end(-1);
    app.reset();
    boardPainter.SetSkin(0);
    setGameFileBrowser({});
    driver::processEvents();
}

void MenuTest::loadPosition(const char* fen)
{
    ASSERT_TRUE(readFen(game(), fen)) << fen;
    game().recordCount = 0;
    game().gamePlyCount = 0;
    game().turnStatus = 0;
    view().invalidate();
    driver::processEvents();
}

void MenuTest::tapSquare(Square square)
{
    driver::tap((square % 9) * 27 + 13, (square / 9) * 27 + 18);
}

bool MenuTest::waitForComputer(int timeoutMs)
{
    return driver::waitUntil([this] { return !view().ThinkingRunning() && game().turnStatus != 1; },
                             timeoutMs);
}

bool MenuTest::boardIsStartingPosition() const
{
    GameState start;
    readFen(start, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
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

int countColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((screenshot.pixel(x, y) & 0xFFFFFFu) == (colour.toQRgb() & 0xFFFFFFu)) ++count;
    return count;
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
