#include "board_screen_fixture.h"

#include <QCoreApplication>
#include <QTimer>
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "engine/search.h"

#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {

namespace driver = platform::testing;

int BoardScreenTest::menuOpenings = 0;
PieceKind BoardScreenTest::menuSawKinds[BoardSquares]{};
int BoardScreenTest::menuSawRecordCount = 0;

namespace {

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
    registerRecordingPopups();
    platform::DialogTemplate menuTemplate;
    menuTemplate.cx = 100;
    menuTemplate.cy = 120;
    platform::registerDialogTemplate(MenuScreenTemplate, menuTemplate);
    registerPanel(MenuScreenTemplate, &stubMenuScreen);
    menuOpenings = 0;

    ASSERT_NO_FATAL_FAILURE(startApp());
    driver::processEvents(20);
}

void BoardScreenTest::TearDown()
{
    app.reset();
    driver::processEvents();
}

void BoardScreenTest::tick(int n)
{
    driver::tick(view(), 1, n);
}

bool sameArea(const QImage& a, const QImage& b, const platform::Rect& rect)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) return false;
    return true;
}

}  // namespace torvex::testing
