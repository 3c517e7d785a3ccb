// Where taps land: squares under points, the rectangles squares repaint, the
// places pieces are drawn, and the toolbar buttons.
#include <gtest/gtest.h>

#include "app/board_painter.h"
#include "app/panel_table.h"
#include "app/torvex_view.h"

namespace torvex {
namespace {

class BoardGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { painter.InitLayout(); }
    BoardPainter& painter = boardPainter;
};

TEST_F(BoardGeometryTest, SquareUnderAPoint)
{
    struct Case {
        int x, y;
        Square square;
    };
    const Case cases[] = {
        {0, 5, 0},      {26, 31, 0},    {27, 5, 1},    {0, 32, 9},     {239, 274, 89},
        {242, 274, 89},  // the playing area reaches past the screen's right edge
        {0, 4, -1},     {243, 100, -1}, {10, 275, -1}, {100, 300, -1}, {121, 207, 67},
    };
    for (const Case& c : cases) EXPECT_EQ(painter.SquareAt(c.x, c.y), c.square) << c.x << "," << c.y;
}

TEST_F(BoardGeometryTest, SquareRectanglesAndPiecePositions)
{
    struct Case {
        Square square;
        platform::Rect rect;
        platform::Point piece;
    };
    const Case cases[] = {
        {0, {0, 5, 27, 32}, {0, 6}},
        {2, {54, 5, 81, 32}, {55, 6}},  // the third file's pieces sit one pixel right
        {29, {54, 86, 81, 113}, {55, 87}},
        {3, {81, 5, 108, 32}, {81, 6}},
        {89, {216, 248, 243, 275}, {216, 249}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(painter.SquareRect(c.square), c.rect) << c.square;
        EXPECT_EQ(painter.PiecePosition(c.square), c.piece) << c.square;
    }
}

TEST_F(BoardGeometryTest, ToolbarButtonsShareNoPoint)
{
    struct Case {
        int x, y;
        int button;
    };
    const Case cases[] = {
        {0, 284, MenuButton},
        {34, 318, MenuButton},
        {35, 284, UndoButton},
        {70, 300, HistoryButton},
        {105, 300, ReplayButton},
        {174, 318, ExitButton},
        {175, 300, -1},
        {0, 319, -1},
        {0, 283, -1},
        {200, 300, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolbarButtonAt(painter, {c.x, c.y}), c.button) << c.x << "," << c.y;
}

TEST(PanelTableTest, UnknownTemplateOpensNothing)
{
    EXPECT_EQ(openPanel(4711, nullptr), -1);
}

}  // namespace
}  // namespace torvex
