// The real application, document, frame and view for one test, with the
// view's own timer stopped so ticks come only from the test, and the real
// message box noting the texts it was opened with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/torvex_app.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/game_state.h"
#include "platform/geometry.h"

namespace torvex::testing {

class RunningBoardScreenTest : public ::testing::Test {
public:
    // Texts the message box was opened with, oldest first.
    static std::vector<std::string>& shownMessages();

protected:
    // Loads the resources and registers the real popups, the message box
    // being the recording one; forgets earlier messages.
    void registerRecordingPopups();
    // Fixed search seed and depth, the first skin with a zero clock, then
    // the application started with the view's timer stopped.
    void startApp();
    // Ends every popup still open, then the application, and goes back to
    // the first skin.
    void stopApp();

    CTORVEXView& view() const { return *app->View(); }
    GameState& game() const { return app->Document()->game; }

    // Puts a position on the board (standard FEN), status 0, empty record,
    // and repaints.
    void loadPosition(const char* fen);
    void tapSquare(Square square);
    void tapButton(ToolbarButton button);
    // Runs the computer's move to its end.
    bool waitForComputer(int timeoutMs = 30000);

    std::unique_ptr<CTORVEXApp> app;
};

// Centres on the screen of a square and of a toolbar button.
platform::Point squareCentre(Square square);
platform::Point buttonCentre(ToolbarButton button);
// Centre of the open message box's "Close" button; (0, 0) with no popup open.
platform::Point messageBoxCloseCentre();
// Picks an entry of a drop-down list of the dialog on top, as the player would.
void pickInTopDialog(int boxId, int index);

}  // namespace torvex::testing
