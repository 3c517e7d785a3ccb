#include "board_screen_fixture.h"

#include <QCoreApplication>
#include <QTimer>
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"

#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/testing/test_driver.h"
#include "popups/message_box.h"
#include "popups/popup_screens.h"
#include "res/resources.h"

namespace torvex::testing {

namespace driver = platform::testing;

int BoardScreenTest::menuOpenings = 0;
PieceKind BoardScreenTest::menuSawKinds[BoardSquares]{};
int BoardScreenTest::menuSawRecordCount = 0;

std::vector<std::string>& BoardScreenTest::shownMessages()
{
    static std::vector<std::string> texts;
    return texts;
}

namespace {

// The real message box, noting the text it was opened with.
std::intptr_t recordingMessageBox(platform::Window& dialog, const platform::Message& message)
{
    if (message.id == platform::MsgInitDialog && theView)
        BoardScreenTest::shownMessages().push_back(theView->messageText);
    return MessageBoxProc(dialog, message);
}

// Stands in for the menu screen: notes the board, then resumes the game
// from the snapshot as the menu's "Return" does.
std::intptr_t stubMenuScreen(platform::Window& dialog, const platform::Message& message)
{
    if (message.id != platform::MsgInitDialog) return 0;
    ++BoardScreenTest::menuOpenings;
    GameState& game = theDocument->game;
    BoardScreenTest::menuSawRecordCount = game.recordCount;
    searchDepth = 3;
    for (int i = 0; i < BoardSquares; ++i) BoardScreenTest::menuSawKinds[i] = game.boardKind[i];
    theView->ResumeFromSnapshot();
    dialog.destroy();
    return 0;
}

}  // namespace

void BoardScreenTest::SetUp()
{
    if (platform::quitRequested()) {
        // An earlier test ended the program: start the loop afresh.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        platform::runMainLoop();
    }
    torvexInitResources();
    registerPopupScreens();
    registerPanel(MessageBoxTemplate, &recordingMessageBox);
    platform::DialogTemplate menuTemplate;
    menuTemplate.cx = 100;
    menuTemplate.cy = 120;
    platform::registerDialogTemplate(MenuScreenTemplate, menuTemplate);
    registerPanel(MenuScreenTemplate, &stubMenuScreen);
    shownMessages().clear();
    menuOpenings = 0;

    setFixedSearchSeed(1);
    searchDepth = 3;
    boardPainter.SetSkin(0);
    boardPainter.toolbarMode = Play;
    boardPainter.buttonPressed = 0;
    boardPainter.clockHours = 0;
    boardPainter.clockMinutes = 0;
    boardPainter.clockSeconds = 0;

    app = std::make_unique<CTORVEXApp>();
    ASSERT_TRUE(app->InitInstance());
    view().killTimer(1);
    driver::processEvents(20);
}

void BoardScreenTest::TearDown()
{
    app.reset();
    driver::processEvents();
}

void BoardScreenTest::loadPosition(const char* fen)
{
    ASSERT_TRUE(readFen(game(), fen)) << fen;
    game().recordCount = 0;
    game().gamePlyCount = 0;
    game().turnStatus = 0;
    view().invalidate();
    driver::processEvents();
}

platform::Point BoardScreenTest::messageBoxClose()
{
    const platform::Dialog* box = platform::Dialog::topModal();
    if (!box) return {0, 0};
    const platform::Rect r = box->windowRect();
    return {r.left + (r.width() - 64) / 2 + 32, r.top + 55};
}

void BoardScreenTest::tapSquare(Square square)
{
    const platform::Point p = squareCentre(square);
    driver::tap(p.x, p.y);
}

void BoardScreenTest::tapButton(ToolbarButton button)
{
    const platform::Point p = buttonCentre(button);
    driver::tap(p.x, p.y);
}

void BoardScreenTest::tick(int n)
{
    driver::tick(view(), 1, n);
}

bool BoardScreenTest::waitForComputer(int timeoutMs)
{
    return driver::waitUntil([this] { return !view().ThinkingRunning() && game().turnStatus != 1; },
                             timeoutMs);
}

platform::Point squareCentre(Square square)
{
    return {(square % 9) * 27 + 13, (square / 9) * 27 + 5 + 13};
}

platform::Point buttonCentre(ToolbarButton button)
{
    const platform::Rect& r = toolbarButtonRect(boardPainter, button);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

double cellMatch(const QImage& screenshot, const platform::ImageList& images, int cell, int x, int y)
{
    const QImage& picture = images.cell(cell);
    int visible = 0;
    int matching = 0;
    for (int j = 0; j < picture.height(); ++j) {
        for (int i = 0; i < picture.width(); ++i) {
            const QRgb p = picture.pixel(i, j);
            // Parts beyond the screen's edge are not shown.
            if (qAlpha(p) < 255 || !screenshot.valid(x + i, y + j)) continue;
            ++visible;
            if ((screenshot.pixel(x + i, y + j) & 0xFFFFFFu) == (p & 0xFFFFFFu)) ++matching;
        }
    }
    return visible == 0 ? 0.0 : static_cast<double>(matching) / visible;
}

int countColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((screenshot.pixel(x, y) & 0xFFFFFFu) == (colour.toQRgb() & 0xFFFFFFu)) ++count;
    return count;
}

bool sameArea(const QImage& a, const QImage& b, const platform::Rect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) return false;
    return true;
}

}  // namespace torvex::testing
