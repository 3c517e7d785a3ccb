/*
 * Opens modal dialogs over a view that fills the 240 x 320 screen and checks where they appear,
 * who gets the input and what runDialog returns. runDialog blocks until its dialog ends, so a test
 * whose dialog stays open starts it as the first step of a Script; the later steps run inside the
 * dialog's own loop, and one of them, or the dialog's handler, must end it. The handlers write to
 * locals captured by reference, which the test reads in a step or after run() has returned. Taps
 * that reach the view land in viewTaps_, which shows whether the dialog kept the input to itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include "platform/combo_box.h"
#include "platform/dialog.h"
#include "platform/draw_context.h"
#include "platform/edit_box.h"
#include "platform/font.h"
#include "platform/push_button.h"
#include "platform/testing/test_driver.h"
#include "platform/window.h"

namespace platform {
namespace {

using testing::Script;

// A view over the whole screen that records its taps and paints itself black.
class DialogTest : public ::testing::Test {
protected:
    // The handler is set before create because create already sends messages, MsgCreate among
    // them. A failed ASSERT here makes googletest skip the test body, so the tests can count on a
    // live view.
    void SetUp() override
    {
        view_.setHandler([this](Window& w, const Message& m) -> std::intptr_t {
            // Recording does not consume the message: it still goes on to defaultHandling, as the
            // paint message does.
            if (m.id == MsgStylusDown) viewTaps_.push_back(stylusPoint(m));
            if (m.id == MsgPaint) m.paint->fillSolid(w.clientRect(), rgb(0, 0, 0));
            return w.defaultHandling(m);
        });
        ASSERT_TRUE(view_.create(nullptr, {0, 0, 240, 320}));
    }

    Window view_;
    // In client coordinates, which equal screen coordinates here because the view starts at (0,
    // 0).
    std::vector<Point> viewTaps_;
};

// 40 x 40 units = 70 x 65 pixels; the handler places it at (50, 60) and paints it green.
DialogTemplate boxTemplate()
{
    // A horizontal unit is 7/4 pixel and a vertical one 13/8, so 40 * 7 / 4 = 70 and 40 * 13 / 8 =
    // 65.
    return DialogTemplate{0, 0, 40, 40, {}, {}};
}

// Both arguments are optional: a null taps and an empty onTap are checked before use. taps is held
// as a raw pointer, so the vector must outlive the dialog, while onTap is copied into the handler.
MessageHandler greenBox(std::vector<Point>* taps, std::function<void(Window&)> onTap = {})
{
    return [taps, onTap](Window& w, const Message& m) -> std::intptr_t {
        switch (m.id) {
            case MsgInitDialog:
                // clientRect already has the size converted from the template's units, so this
                // keeps the size and sets the position.
                w.move(Rect::fromSize(50, 60, w.clientRect().width(), w.clientRect().height()), false);
                return 0;
            case MsgPaint:
                m.paint->fillSolid(w.clientRect(), rgb(0, 255, 0));
                return 0;
            // Acting on the release rather than the press means the whole tap is over when onTap
            // runs, so a dialog opened from there is not sent the leftover release.
            case MsgStylusUp:
                if (taps) taps->push_back(stylusPoint(m));
                // onTap may destroy w, so nothing may use w after this call.
                if (onTap) onTap(w);
                return 0;
            default:
                return w.defaultHandling(m);
        }
    };
}

TEST_F(DialogTest, ModalDialogTakesAllInputAndShowsOnTop)
{
    std::vector<Point> dialogTaps;
    int result = 0;
    Script script;
    script.then([&] { result = runDialog(boxTemplate(), &view_, greenBox(&dialogTaps)); })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .then([&] {
            EXPECT_EQ(Dialog::topModal()->windowRect(), Rect::fromSize(50, 60, 70, 65));
            const QImage shot = testing::grabScreen();
            // The dialog covers x 50 to 119 and y 60 to 124. (119, 124) is therefore its last
            // green pixel, and (120, 124) already shows the black view.
            EXPECT_EQ(testing::pixelAt(shot, 50, 60), 0x00FF00u);
            EXPECT_EQ(testing::pixelAt(shot, 119, 124), 0x00FF00u);
            EXPECT_EQ(testing::pixelAt(shot, 120, 124), 0u);
        })
        .tap(10, 10)  // on the view beneath: ignored
        .tap(200, 300)
        .tap(55, 70)  // on the dialog: client (5, 10)
        .then([&] {
            // The taps at (10, 10) and (200, 300) were made before the one on the dialog, so a
            // view that could still hear them would have recorded them by now.
            EXPECT_TRUE(viewTaps_.empty());
            ASSERT_EQ(dialogTaps.size(), 1u);
            EXPECT_EQ(dialogTaps[0], (Point{5, 10}));
            Dialog::topModal()->end(4);
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(result, 4);

    // The view gets its input again, and the screen shows it where the dialog was.
    testing::tap(55, 70);
    // Exactly one entry also shows that the taps ignored earlier were not kept back and delivered
    // once the dialog had closed.
    ASSERT_EQ(viewTaps_.size(), 1u);
    EXPECT_EQ(viewTaps_[0], (Point{55, 70}));
    EXPECT_EQ(testing::pixelAt(testing::grabScreen(), 60, 70), 0u);
}

// The first dialog destroys itself and opens the second within the same handler call, so the first
// runDialog is still on the stack while the second one runs. The tap on the second ends it with 5,
// and then the two calls unwind from the inside out.
TEST_F(DialogTest, DialogCanCloseItselfAndOpenTheNext)
{
    std::vector<std::string> log;
    int secondResult = 0;
    // Starts at a value that nothing here returns, so the 0 expected below must come from
    // runDialog.
    int firstResult = -9;
    auto second = greenBox(nullptr, [&](Window& w) {
        log.push_back("second tapped");
        endDialog(w, 5);
    });
    auto first = greenBox(nullptr, [&](Window& w) {
        w.destroy();
        log.push_back("first destroyed");
        secondResult = runDialog(boxTemplate(), &view_, second);
        log.push_back("second returned");
    });
    // Tells the two dialogs apart by address. It is asked for exists() while the first handler is
    // still running, after its window has been destroyed.
    const Dialog* firstDialog = nullptr;
    Script script;
    script.then([&] { firstResult = runDialog(boxTemplate(), &view_, first); })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .then([&] { firstDialog = Dialog::topModal(); })
        .tap(60, 70)
        .waitFor([&] { return Dialog::topModal() && Dialog::topModal() != firstDialog; })
        .then([&] { EXPECT_FALSE(firstDialog->exists()); })
        .tap(60, 70)
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(secondResult, 5);
    EXPECT_EQ(firstResult, 0) << "a destroyed dialog answers 0";
    EXPECT_EQ(log, (std::vector<std::string>{"first destroyed", "second tapped", "second returned"}));
    EXPECT_TRUE(viewTaps_.empty());
}

// Ending a dialog during MsgInitDialog still delivers the result: runDialog returns 6 without a
// single paint. No Script is needed, since the call returns without waiting for input.
TEST_F(DialogTest, DestroyedDuringInitNeverShows)
{
    int paints = 0;
    const int result = runDialog(boxTemplate(), &view_, [&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == MsgInitDialog) endDialog(w, 6);
        if (m.id == MsgPaint) ++paints;
        return w.defaultHandling(m);
    });
    EXPECT_EQ(result, 6);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(Dialog::topModal(), nullptr);
    // An unregistered number makes runDialog return -1 straight away, so there is no dialog to
    // close afterwards.
    EXPECT_EQ(runDialog(987654, &view_, greenBox(nullptr)), -1) << "no such template";
}

TEST_F(DialogTest, TemplateControlsArePlacedInPixels)
{
    // Button 1030 passes 0 where button 1040 passes ItemVisible, so it is created hidden.
    registerDialogTemplate(
        7346, DialogTemplate{0,
                             0,
                             103,
                             71,
                             {},
                             {
                                 {1052, ControlKind::ComboBox, 19, 17, 65, 48},
                                 {1030, ControlKind::PushButton, 14, 134, 36, 11, 0},
                                 {1040, ControlKind::PushButton, 60, 50, 30, 11, ItemVisible, "&OK"},
                             }});
    std::vector<int> commands;
    Script script;
    script
        .then([&] {
            runDialog(7346, &view_, [&](Window& w, const Message& m) -> std::intptr_t {
                if (m.id == MsgInitDialog) {
                    // The cast holds because runDialog hands the handler its Dialog as the Window.
                    // The controls exist by the time MsgInitDialog arrives, so they can be looked
                    // up and filled here.
                    auto& dialog = static_cast<Dialog&>(w);
                    auto* combo = dialog.itemAs<ComboBox>(1052);
                    EXPECT_EQ(combo->currentSelection(), -1);
                    combo->addString("Easiest");
                    combo->addString("Easy");
                    EXPECT_EQ(combo->currentSelection(), -1) << "adding entries selects none";
                    // Selecting from code sends no command: the check after the tap finds the
                    // click on OK as the sole entry in commands.
                    combo->setCurrentSelection(1);
                    // The controls move along with the dialog, which is why the screen positions
                    // expected below add 30 and 40 to the converted units.
                    w.move(Rect::fromSize(30, 40, w.clientRect().width(), w.clientRect().height()));
                }
                // Packs the control's number and its notification into one int, so that one
                // comparison covers both.
                if (m.id == MsgCommand) commands.push_back(commandId(m) * 10 + commandNotification(m));
                return w.defaultHandling(m);
            });
        })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .then([&] {
            Dialog& dialog = *Dialog::topModal();
            // 103 * 7 / 4 = 180.25 rounds to 180, and 71 * 13 / 8 = 115.375 rounds to 115.
            EXPECT_EQ(dialog.clientRect(), (Rect{0, 0, 180, 115}));
            Window* combo = dialog.item(1052);
            ASSERT_NE(combo, nullptr);
            // 19 * 7 / 4 = 33.25 gives 33, 17 * 13 / 8 = 27.625 gives 28, and 65 * 7 / 4 = 113.75
            // gives 114. The height is the 20 pixels of the closed box, not the 48 units of the
            // template.
            EXPECT_EQ(combo->windowRect(), Rect::fromSize(30 + 33, 40 + 28, 114, 20));
            EXPECT_EQ(dialog.itemAs<ComboBox>(1052)->currentSelection(), 1);
            EXPECT_EQ(dialog.itemAs<ComboBox>(1052)->text(0), QStringLiteral("Easiest"));
            Window* hidden = dialog.item(1030);
            EXPECT_FALSE(hidden->isVisible());
            // 14 * 7 / 4 = 24.5 rounds up to 25, and 134 * 13 / 8 = 217.75 gives 218. A hidden
            // control is still created and placed, even one that lies below the dialog's 115
            // pixels.
            EXPECT_EQ(hidden->rectInParent(), Rect::fromSize(25, 218, 63, 18));
            EXPECT_TRUE(dialog.item(1040)->isVisible());
            EXPECT_EQ(dialog.item(9999), nullptr);
        })
        .tap(30 + 105 + 5, 40 + 81 + 5)  // the OK button
        .then([&] {
            EXPECT_EQ(commands, (std::vector<int>{1040 * 10 + NotifyClicked}));
            // Unlike setCurrentSelection, pick notifies the dialog, and it does so before it
            // returns, as the next line relies on.
            Dialog::topModal()->itemAs<ComboBox>(1052)->pick(0);
            EXPECT_EQ(commands.back(), 1052 * 10 + NotifySelectionChanged);
            Dialog::topModal()->destroy();
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
}

// The settings dialogs' drop-down lists: four entries in the system font
// show in full in the dropped list, with no need to scroll.
TEST_F(DialogTest, DroppedListShowsFourEntriesInFull)
{
    const DialogTemplate settings{0, 0, 103, 71, {}, {{1052, ControlKind::ComboBox, 19, 17, 65, 48}}};
    ComboBox* combo = nullptr;
    auto handler = [&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == MsgInitDialog) {
            combo = static_cast<Dialog&>(w).itemAs<ComboBox>(1052);
            for (const char* t : {"Easiest", "Easy", "Normal", "Hard"}) combo->addString(t);
            combo->setCurrentSelection(0);
        }
        return w.defaultHandling(m);
    };
    Script script;
    script.then([&] { runDialog(settings, &view_, handler); })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .then([&] {
            // The handler of this test does not move the dialog, so the tap is aimed at the middle
            // of the box's actual rectangle instead of fixed numbers.
            const Rect box = combo->windowRect();
            testing::tap((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        })
        .then([&] {
            ASSERT_TRUE(combo->isDroppedDown());
            QListWidget* dropped = nullptr;
            // Finds the dropped list as the visible QListWidget among all widgets of the
            // application. The last match wins, so no other list may be on the screen at this
            // point.
            for (QWidget* w : QApplication::allWidgets())
                if (auto* l = qobject_cast<QListWidget*>(w); l && l->isVisible()) dropped = l;
            ASSERT_NE(dropped, nullptr);
            ASSERT_EQ(dropped->count(), 4);
            EXPECT_EQ(dropped->font().pixelSize(), systemFont().qfont().pixelSize());
            // visualItemRect answers in viewport coordinates, so the rows are compared with the
            // viewport and not with the list widget, whose frame lies around it.
            const QRect room = dropped->viewport()->rect();
            for (int i = 0; i < 4; ++i) {
                const QRect row = dropped->visualItemRect(dropped->item(i));
                EXPECT_TRUE(room.contains(row))
                    << "entry " << i << " is cut: " << row.top() << ".." << row.bottom() << " in "
                    << room.height() << " rows of list " << dropped->height();
                // A row could fit the list and still be squeezed, so it must also be at least one
                // line of the system font tall.
                EXPECT_GE(row.height(), systemFont().metrics().height) << "entry " << i;
            }
            EXPECT_EQ(dropped->verticalScrollBar()->maximum(), 0) << "the list scrolls";
            Dialog::topModal()->destroy();
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
}

TEST_F(DialogTest, DropDownListOpensInsideTheScreen)
{
    // 48 units are 48 * 13 / 8 = 78 pixels; less the 20 of the closed box, 58 remain for the
    // dropped list.
    const DialogTemplate settings{0, 0, 103, 71, {}, {{1052, ControlKind::ComboBox, 19, 17, 65, 48}}};
    std::vector<int> notes;
    ComboBox* combo = nullptr;
    auto handler = [&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == MsgInitDialog) {
            combo = static_cast<Dialog&>(w).itemAs<ComboBox>(1052);
            for (const char* t : {"Easiest", "Easy", "Normal", "Hard"}) combo->addString(t);
            // Starts on the third entry, so that picking the first one below is a real change.
            combo->setCurrentSelection(2);
            w.move(Rect::fromSize(30, 40, w.clientRect().width(), w.clientRect().height()));
        }
        if (m.id == MsgPaint) m.paint->fillSolid(w.clientRect(), rgb(0, 255, 0));
        if (m.id == MsgCommand) notes.push_back(commandNotification(m));
        return w.defaultHandling(m);
    };
    // The closed box spans (63, 68) to (177, 88); the list drops to y 88 + 58.
    Script script;
    script.then([&] { runDialog(settings, &view_, handler); })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .tap(100, 78)
        .then([&] {
            ASSERT_TRUE(combo->isDroppedDown());
            const QImage shot = testing::grabScreen();
            // The list covers the dialog's green and reaches below the dialog's bottom (155).
            EXPECT_NE(testing::pixelAt(shot, 120, 120), 0x00FF00u);
            // y 150 lies between the list's end at 146 and the dialog's bottom edge at 40 + 115 =
            // 155, so the dialog's own green shows there.
            EXPECT_EQ(testing::pixelAt(shot, 120, 150), 0x00FF00u) << "the list ends at y 146";
        })
        .tap(100, 88 + 3)  // the first entry
        .then([&] {
            EXPECT_FALSE(combo->isDroppedDown());
            EXPECT_EQ(combo->currentSelection(), 0);
            // A single notification: neither the selection made during init nor opening the list
            // has added one.
            EXPECT_EQ(notes, (std::vector<int>{NotifySelectionChanged}));
        })
        .tap(100, 78)
        .tap(200, 300)  // outside: only closes the list
        .then([&] {
            EXPECT_FALSE(combo->isDroppedDown());
            EXPECT_EQ(combo->currentSelection(), 0);
            EXPECT_EQ(notes.size(), 1u);
            Dialog::topModal()->destroy();
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    // The tap at (200, 300) lay over the view, yet it closed the list without being passed on.
    EXPECT_TRUE(viewTaps_.empty());
}

TEST_F(DialogTest, FocusGivenDuringInitArrivesAndKeysReachTheDialog)
{
    const DialogTemplate browser{0, 0, 136, 60, {}, {{1009, ControlKind::Edit, 3, 20, 57, 13}}};
    std::vector<int> notes;
    std::vector<int> keys;
    Script script;
    script
        .then([&] {
            runDialog(browser, &view_, [&](Window& w, const Message& m) -> std::intptr_t {
                if (m.id == MsgInitDialog) static_cast<Dialog&>(w).item(1009)->setFocus();
                if (m.id == MsgCommand) notes.push_back(commandNotification(m));
                if (m.id == MsgKeyDown) keys.push_back(static_cast<int>(m.wParam));
                if (m.id == MsgPaint) m.paint->fillSolid(w.clientRect(), rgb(0, 255, 0));
                return w.defaultHandling(m);
            });
        })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .waitFor([&] { return !notes.empty(); })
        .then([&] {
            // Compared before any typing, so the list holds the focus notification alone. The wait
            // before this step covers the case that the focus arrives after the dialog has become
            // the top one.
            EXPECT_EQ(notes, (std::vector<int>{NotifySetFocus}));
            testing::typeText("abc");
            EXPECT_EQ(Dialog::topModal()->itemAs<EditBox>(1009)->text(), "abc");
            testing::key(Qt::Key_Escape);  // the edit box passes it on to its dialog
            // The letters are absent here: the edit box used them itself, and they did not reach
            // the dialog as key messages.
            EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Escape}));
            Dialog::topModal()->destroy();
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
}

TEST_F(DialogTest, RegisteredDialogsKnowTheirNumber)
{
    registerDialogTemplate(7352, boxTemplate());
    int seen = -1;
    Script script;
    script.then([&] { runDialog(7352, &view_, greenBox(nullptr)); })
        .waitForDialog(7352)
        .then([&] {
            // Has to be read before destroy, because afterwards topModal no longer leads to this
            // dialog.
            seen = Dialog::topModal()->templateNumber();
            Dialog::topModal()->destroy();
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(seen, 7352);
}

}  // namespace
}  // namespace platform
