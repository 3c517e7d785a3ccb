#include "board_screen_support.h"

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/hosted_engine.h"
#include "app/panel_table.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/testing/test_driver.h"
#include "popups/message_box.h"
#include "popups/popup_screens.h"
#include "res/resources.h"

namespace torvex::testing {

namespace driver = platform::testing;

namespace {

// The real message box, noting the text it was opened with.
std::intptr_t recordingMessageBox(platform::Window& dialog, const platform::Message& message)
{
    if (message.id == platform::MsgInitDialog && theView)
        RunningBoardScreenTest::shownMessages().push_back(theView->messageText);
    return MessageBoxProc(dialog, message);
}

}  // namespace

std::vector<std::string>& RunningBoardScreenTest::shownMessages()
{
    static std::vector<std::string> texts;
    return texts;
}

void RunningBoardScreenTest::registerRecordingPopups()
{
    torvexInitResources();
    registerPopupScreens();
    registerPanel(MessageBoxTemplate, &recordingMessageBox);
    shownMessages().clear();
}

void RunningBoardScreenTest::startApp()
{
    setFixedSearchSeed(1);
    searchDepth = 3;
    boardPainter.SetSkin(0);
    boardPainter.toolbarMode = Play;
    boardPainter.buttonPressed = false;
    boardPainter.clockHours = 0;
    boardPainter.clockMinutes = 0;
    boardPainter.clockSeconds = 0;

    // No hosted engine unless a test gives one: the four built-in levels.
    uci::EngineSettings noEngine;
    noEngine.program = "/nonexistent/torvex-test-engine";
    HostedEngine::instance().configure(noEngine);

    app = std::make_unique<CTORVEXApp>();
    ASSERT_TRUE(app->InitInstance());
    view().killTimer(1);
}

void RunningBoardScreenTest::stopApp()
{
    while (platform::Dialog* d = platform::Dialog::topModal()) d->end(-1);
    app.reset();
    boardPainter.SetSkin(0);
}

void RunningBoardScreenTest::loadPosition(const char* fen)
{
    ASSERT_TRUE(readFen(game(), fen)) << fen;
    game().recordCount = 0;
    game().gamePlyCount = 0;
    game().turnStatus = TurnStatus::HumanToMove;
    view().invalidate();
    driver::processEvents();
}

void RunningBoardScreenTest::tapSquare(Square square)
{
    const platform::Point p = squareCentre(square);
    driver::tap(p.x, p.y);
}

void RunningBoardScreenTest::tapButton(ToolbarButton button)
{
    const platform::Point p = buttonCentre(button);
    driver::tap(p.x, p.y);
}

bool RunningBoardScreenTest::waitForComputer(int timeoutMs)
{
    return driver::waitUntil(
        [this] { return !view().ThinkingRunning() && game().turnStatus != TurnStatus::ComputerToMove; },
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

platform::Point messageBoxCloseCentre()
{
    const platform::Dialog* box = platform::Dialog::topModal();
    if (!box) return {0, 0};
    const platform::Rect r = box->windowRect();
    return {r.left + (r.width() - 64) / 2 + 32, r.top + 55};
}

void pickInTopDialog(int boxId, int index)
{
    platform::Dialog* top = platform::Dialog::topModal();
    auto* box = top ? top->itemAs<platform::ComboBox>(boxId) : nullptr;
    ASSERT_NE(box, nullptr) << "no list " << boxId;
    box->pick(index);
}

}  // namespace torvex::testing
