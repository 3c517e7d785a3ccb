#include <gtest/gtest.h>

#include <vector>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/dialog.h"
#include "platform/draw_context.h"
#include "platform/list_view.h"
#include "platform/question_box.h"
#include "platform/testing/test_driver.h"
#include "platform/tree_view.h"
#include "platform/window.h"

namespace platform {
namespace {

using testing::pixelAt;

// A black full-screen window that keeps the notifications of its controls.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_.setHandler([this](Window& w, const Message& m) -> std::intptr_t {
            if (m.id == MsgCommand) notes_.push_back({commandId(m), commandNotification(m)});
            if (m.id == MsgStylusDown) ++hostTaps_;
            if (m.id == MsgPaint) m.paint->fillSolid(w.clientRect(), rgb(0, 0, 0));
            return w.defaultHandling(m);
        });
        ASSERT_TRUE(host_.create(nullptr, {0, 0, 240, 320}));
    }

    struct Note {
        int id;
        int code;
        friend bool operator==(const Note&, const Note&) = default;
    };
    Window host_;
    std::vector<Note> notes_;
    int hostTaps_ = 0;
};

QPushButton* buttonNamed(const QString& text)
{
    Dialog* top = Dialog::topModal();
    if (!top) return nullptr;
    for (auto* b : top->widget()->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Centre of a Qt child of the screen, in screen coordinates.
Point centreOnScreen(QWidget* w)
{
    const QPoint p = w->mapTo(w->window(), w->rect().center());
    return {p.x(), p.y()};
}

TEST_F(ControlsTest, QuestionBoxAnswersOkOrCancel)
{
    struct Case {
        const char* how;
        int expected;
    };
    const Case cases[] = {
        {"OK", kAnswerOk}, {"Cancel", kAnswerCancel}, {"Escape", kAnswerCancel}, {"Enter", kAnswerOk}};
    for (const auto& c : cases) {
        int answer = 0;
        testing::Script script;
        script.then([&] { answer = askOkCancel(&host_, "Override this file?", "Warning"); })
            .waitFor([] { return buttonNamed("OK") && buttonNamed("OK")->isVisible(); })
            .then([&] {
                const Rect box = Dialog::topModal()->windowRect();
                EXPECT_GE(box.left, 0);
                EXPECT_LE(box.right, 240);
                EXPECT_GE(box.top, 0);
                EXPECT_LE(box.bottom, 320);
                const QImage shot = testing::grabScreen();
                EXPECT_EQ(pixelAt(shot, box.left + 100, box.top + 3), 0x000080u) << "caption bar";
                testing::tap(2, 2);  // the window beneath gets nothing
                const QString how = c.how;
                if (how == "Escape")
                    Dialog::topModal()->send(MsgKeyDown, Qt::Key_Escape);
                else if (how == "Enter")
                    Dialog::topModal()->send(MsgKeyDown, Qt::Key_Return);
                else {
                    const Point p = centreOnScreen(buttonNamed(how));
                    testing::tap(p.x, p.y);
                }
            })
            .waitForNoModal();
        ASSERT_TRUE(script.run()) << c.how;
        EXPECT_EQ(answer, c.expected) << c.how;
    }
    EXPECT_EQ(hostTaps_, 0);
}

// A list of two columns at (10, 20) 140 x 120 on the host.
class ListViewTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        list_.setControlId(1003);
        ASSERT_TRUE(list_.create(&host_, {10, 20, 150, 140}));
        list_.insertColumn(0, "", 80);
        list_.insertColumn(1, "", 80);
    }
    void fill(int rows)
    {
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(list_.insertItem(i, QString("a%1").arg(i)), i);
            list_.setItemText(i, 1, QString("b%1").arg(i));
        }
    }
    ListView list_{ItemBorder};
};

TEST_F(ListViewTest, RowsAndTexts)
{
    fill(3);
    EXPECT_EQ(list_.itemCount(), 3);
    EXPECT_EQ(list_.insertItem(1, "middle"), 1);
    EXPECT_EQ(list_.itemText(1, 0), "middle");
    EXPECT_EQ(list_.itemText(2, 1), "b1");
    EXPECT_EQ(list_.insertItem(99, "last"), 4) << "past the end appends";
    EXPECT_FALSE(list_.setItemText(0, 2, "no such column"));
    EXPECT_FALSE(list_.setItemText(9, 0, "no such row"));
    EXPECT_TRUE(list_.deleteItem(0));
    EXPECT_EQ(list_.itemText(0, 0), "middle");
    list_.deleteAllItems();
    EXPECT_EQ(list_.itemCount(), 0);

    ListView noColumns;
    ASSERT_TRUE(noColumns.create(&host_, {0, 0, 50, 50}));
    EXPECT_EQ(noColumns.insertItem(0, "x"), -1);
}

TEST_F(ListViewTest, ScrollsByRowsVerticallyAndPixelsSideways)
{
    fill(30);
    const int rowHeight = list_.itemRect(0).height();
    ASSERT_GT(rowHeight, 0);
    const int limit = list_.scrollLimit(ScrollAxis::Vertical);
    EXPECT_GT(limit, 20);
    EXPECT_LT(limit, 30);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), 0);

    list_.send(MsgVScroll, ScrollLineForward);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), 1);
    list_.send(MsgVScroll, ScrollPageForward);
    const int page = list_.scrollPosition(ScrollAxis::Vertical) - 1;
    EXPECT_GE(page, 3);
    list_.send(MsgVScroll, ScrollLineBack);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), page);
    list_.scrollBy(0, 3 * rowHeight + rowHeight / 2);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), page + 3);
    list_.scrollBy(0, 1000 * rowHeight);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), limit);
    list_.send(MsgVScroll, ScrollPageBack);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), limit - page);

    // Two 80-pixel columns are wider than the list: it scrolls sideways by pixels.
    EXPECT_GT(list_.scrollLimit(ScrollAxis::Horizontal), 0);
    list_.scrollBy(7, 0);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Horizontal), 7);
    EXPECT_EQ(systemScrollBarWidth(), 13);
}

TEST_F(ListViewTest, FewRowsCannotScroll)
{
    fill(2);
    EXPECT_EQ(list_.scrollLimit(ScrollAxis::Vertical), 0);
    list_.send(MsgVScroll, ScrollLineForward);
    EXPECT_EQ(list_.scrollPosition(ScrollAxis::Vertical), 0);
}

TEST_F(ListViewTest, ColoursHooksAndHeaderPainter)
{
    fill(3);
    const Color skin = rgb(173, 80, 96);
    list_.setBackgroundColor(skin);
    list_.setTextBackgroundColor(skin);
    list_.setTextColor(rgb(222, 222, 222));
    list_.setFullRowSelect(true);
    list_.setRowColorsHook([&](int, bool selected, RowColors& colors) {
        if (selected) colors = {skin, skin};
    });
    list_.setHeaderPainter([](DrawContext& dc, const Rect& r) { dc.fillSolid(r, rgb(255, 0, 0)); });
    int paints = 0;
    list_.setPaintHook([&] { ++paints; });
    list_.setSelected(1, true);
    testing::processEvents(20);

    const Rect header = list_.headerRect();
    ASSERT_FALSE(header.isEmpty());
    const Rect row1 = list_.itemRect(1);
    EXPECT_GE(row1.top, header.bottom);
    const QImage shot = testing::grabScreen();
    const int ox = 10, oy = 20;  // the list's place on the screen
    EXPECT_EQ(pixelAt(shot, ox + header.left + 20, oy + header.top + 2), 0xFF0000u);
    // The selected row is drawn all in the skin colour: no highlight, no visible text.
    for (int x = row1.left + 1; x < row1.left + 60; ++x)
        ASSERT_EQ(pixelAt(shot, ox + x, oy + row1.top + row1.height() / 2), 0xAD5060u) << x;
    EXPECT_TRUE(list_.isSelected(1)) << "still selected after the paint";
    // Below the rows the list shows its background.
    EXPECT_EQ(pixelAt(shot, ox + 40, oy + list_.itemRect(2).bottom + 4), 0xAD5060u);
    EXPECT_GT(paints, 0);

    ListView noHeader(ItemNoHeader);
    ASSERT_TRUE(noHeader.create(&host_, {160, 20, 230, 100}));
    noHeader.insertColumn(0, "Name", 60);
    noHeader.insertItem(0, "x");
    EXPECT_TRUE(noHeader.headerRect().isEmpty());
    EXPECT_EQ(noHeader.itemRect(0).top, 0) << "without a header the rows start at the top";
}

TEST_F(ListViewTest, TapsSelectMarkAndNotify)
{
    fill(5);
    testing::processEvents();
    const Rect row2 = list_.itemRect(2);
    testing::tap(10 + row2.left + 5, 20 + row2.top + 3);
    EXPECT_TRUE(list_.isSelected(2));
    EXPECT_EQ(list_.selectionMark(), 2);
    EXPECT_EQ(list_.firstSelected(), 2);
    EXPECT_NE(std::find(notes_.begin(), notes_.end(), Note{1003, NotifyTapped}), notes_.end());
    EXPECT_NE(std::find(notes_.begin(), notes_.end(), Note{1003, NotifySelectionChanged}), notes_.end());

    list_.tapItem(4);
    EXPECT_EQ(list_.selectionMark(), 4);
    EXPECT_FALSE(list_.isSelected(2)) << "single selection";
    const Rect row3 = list_.itemRect(3);
    EXPECT_EQ(list_.rowAt(row3.left + 5, row3.top + 3), 3);
    EXPECT_EQ(list_.rowAt(row3.left + 5, 1000), -1);

    std::vector<std::pair<int, bool>> keys;
    list_.setKeyHook([&](int key, bool down) { keys.push_back({key, down}); });
    QTest::keyClick(list_.widget(), Qt::Key_Up);
    EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{Qt::Key_Up, true}, {Qt::Key_Up, false}}));
    EXPECT_TRUE(list_.isSelected(3)) << "the list still moves its selection";
}

TEST_F(ControlsTest, TreeItemsDataAndNotifications)
{
    TreeView tree;
    tree.setControlId(1007);
    ASSERT_TRUE(tree.create(&host_, {3, 4, 230, 200}));
    ImageList images(16, 16);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    for (int i = 0; i < 4; ++i) images.addImage(icon);
    tree.setImageList(images);

    TreeItem root = tree.insertItem("My Device", 0, 1);
    tree.setItemData(root, 0);
    TreeItem docs = tree.insertItem("My Documents", 2, 3, root);
    tree.setItemData(docs, 1);
    TreeItem games = tree.insertItem("Games", 2, 3, docs);
    tree.setItemData(games, 1);
    TreeItem saves = tree.insertItem("Saves", 2, 3, root);
    ASSERT_TRUE(root && docs && games && saves);
    tree.expand(root);
    tree.expand(docs);

    EXPECT_EQ(tree.rootItem(), root);
    EXPECT_EQ(tree.childCount(root), 2);
    EXPECT_EQ(tree.childItem(root, 0), docs) << "children stay in insertion order";
    EXPECT_EQ(tree.childItem(root, 1), saves);
    EXPECT_EQ(tree.parentItem(games), docs);
    EXPECT_EQ(tree.parentItem(root), nullptr);
    EXPECT_EQ(tree.itemData(games), 1);
    EXPECT_EQ(tree.itemData(root), 0);
    EXPECT_EQ(tree.itemText(games), "Games");
    EXPECT_TRUE(tree.isExpanded(root));

    tree.selectItem(games);
    EXPECT_EQ(tree.selectedItem(), games);
    ASSERT_FALSE(notes_.empty());
    EXPECT_EQ(notes_.back(), (Note{1007, NotifySelectionChanged}));

    testing::processEvents();
    notes_.clear();
    const Rect r = tree.itemRect(saves);
    ASSERT_FALSE(r.isEmpty());
    testing::tap(3 + r.left + r.width() / 2, 4 + r.top + r.height() / 2);
    EXPECT_EQ(tree.selectedItem(), saves);
    EXPECT_NE(std::find(notes_.begin(), notes_.end(), Note{1007, NotifySelectionChanged}), notes_.end());
    EXPECT_NE(std::find(notes_.begin(), notes_.end(), Note{1007, NotifyTapped}), notes_.end());

    tree.deleteAllItems();
    EXPECT_EQ(tree.rootItem(), nullptr);
}

}  // namespace
}  // namespace platform
