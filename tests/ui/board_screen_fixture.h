// A running board screen for one test: the real application, document,
// frame and view, with the view's own timer stopped so ticks come only
// from the test, and a stand-in for the menu screen.
#pragma once

#include <QImage>

#include "app/board_painter.h"
#include "engine/game_state.h"
#include "platform/geometry.h"
#include "tests/support/board_screen_support.h"
#include "tests/support/screen_pixels.h"

namespace torvex::testing {

class BoardScreenTest : public RunningBoardScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void tick(int n = 1);

public:
    // How often the menu screen was opened, and the board it saw.
    static int menuOpenings;
    static PieceKind menuSawKinds[BoardSquares];
    static int menuSawRecordCount;
};

bool sameArea(const QImage& a, const QImage& b, const platform::Rect& rect);

}  // namespace torvex::testing
