// A running board screen for one test: the real application, document,
// frame and view, with the view's own timer stopped so ticks come only
// from the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "app/board_painter.h"
#include "app/torvex_app.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/game_state.h"
#include "platform/geometry.h"

namespace torvex::testing {

class BoardScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CTORVEXView& view() const { return *app->View(); }
    GameState& game() const { return app->Document()->game; }

    // Puts a position on the board (standard FEN) and repaints.
    void loadPosition(const char* fen);
    void tapSquare(Square square);
    void tapButton(ToolbarButton button);
    void tick(int n = 1);
    // Centre of the open message box's "Close" button.
    static platform::Point messageBoxClose();
    // Runs the computer's move to its end.
    bool waitForComputer(int timeoutMs = 20000);

public:
    // Texts the message box was opened with, oldest first.
    static std::vector<std::string>& shownMessages();
    // How often the menu screen was opened, and the board it saw.
    static int menuOpenings;
    static PieceKind menuSawKinds[BoardSquares];
    static int menuSawRecordCount;

protected:
    std::unique_ptr<CTORVEXApp> app;
};

// Centre of a square on the screen.
platform::Point squareCentre(Square square);
platform::Point buttonCentre(ToolbarButton button);

// Share of the picture cell's visible pixels that the screenshot shows at
// (x, y): 1.0 when the cell is drawn exactly there.
double cellMatch(const QImage& screenshot, const platform::ImageList& images, int cell, int x, int y);
// Pixels of exactly this colour inside a rectangle of the screenshot.
int countColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour);
bool sameArea(const QImage& a, const QImage& b, const platform::Rect& rect);

}  // namespace torvex::testing
