/*
 * Checks how messages reach a Window's handler: sent and waited for, posted to a queue, or raised
 * by a timer, the stylus or the window's own creation and end. The handlers run on the thread that
 * runs the test, the UI thread, and it can serve other threads only while it handles events. The
 * tests therefore wait with waitUntil, a Script, processEvents or pumpOneMessage before they join
 * a thread that is blocked in send. Data shared with a worker is atomic or is read after the join.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <QThread>

#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/testing/test_driver.h"
#include "platform/window.h"

namespace platform {
namespace {

// kProbe + 1 and kProbe + 2 are used as well, and one test counts every id from kProbe up as its
// own, so this range must stay clear of the platform's messages.
constexpr int kProbe = 2000;  // a private message of the test

DialogTemplate smallDialog()
{
    return DialogTemplate{0, 0, 40, 40, {}, {}};
}

TEST(Messaging, SendFromAThreadRunsOnTheUiThreadAndWaits)
{
    const QThread* uiThread = QThread::currentThread();
    std::atomic<bool> handlerOnUiThread{false};
    std::atomic<int> handled{0};
    Window view([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id != kProbe) return w.defaultHandling(m);
        handlerOnUiThread = QThread::currentThread() == uiThread;
        // Slow on purpose: a send that did not wait would return before this ends.
        QThread::msleep(30);
        ++handled;
        return static_cast<std::intptr_t>(m.wParam * 2);
    });
    ASSERT_TRUE(view.create(nullptr, {0, 0, 240, 320}));

    std::atomic<bool> done{false};
    // This and handledWhenReturned can be plain variables: the worker writes them before it sets
    // done, and the test reads them after join.
    std::intptr_t answer = 0;
    int handledWhenReturned = -1;
    std::thread worker([&] {
        answer = view.send(kProbe, 21);
        // Taken right after send: 1 proves that the slow handler had finished, while 0 would mean
        // that send had returned early.
        handledWhenReturned = handled;
        done = true;
    });
    // The UI thread has to keep handling events here. Joining first would deadlock, since the
    // worker waits for a handler that must run on the very thread blocked in join.
    ASSERT_TRUE(testing::waitUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_TRUE(handlerOnUiThread);
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(handledWhenReturned, 1);

    // On the UI thread the handler runs at once, without a queue.
    EXPECT_EQ(view.send(kProbe, 5), 10);
    EXPECT_EQ(handled, 2);
}

TEST(Messaging, ModalLoopOpenedBySentMessageKeepsServingTheThread)
{
    // The worker's first send opens a dialog (the handler blocks in its loop); its second send, made
    // by another thread meanwhile, must be served inside that loop.
    std::atomic<bool> secondServed{false};
    std::atomic<bool> firstReturned{false};
    Window view([&](Window& w, const Message& m) -> std::intptr_t {
        // The sender gets its answer when the dialog ends, so the first thread stays inside send
        // for as long as the dialog is up.
        if (m.id == kProbe)
            return runDialog(smallDialog(), &w,
                             [](Window& d, const Message& dm) { return d.defaultHandling(dm); });
        if (m.id == kProbe + 1) {
            secondServed = true;
            return 7;
        }
        return w.defaultHandling(m);
    });
    ASSERT_TRUE(view.create(nullptr, {0, 0, 240, 320}));

    std::thread first;
    std::thread second;
    std::intptr_t secondAnswer = 0;
    testing::Script script;
    script
        .then([&] {
            first = std::thread([&] {
                view.send(kProbe);
                firstReturned = true;
            });
        })
        .waitFor([] { return Dialog::topModal() != nullptr; })
        .then([&] { second = std::thread([&] { secondAnswer = view.send(kProbe + 1); }); })
        .waitFor([&] { return secondServed.load(); })
        .then([&] {
            EXPECT_FALSE(firstReturned) << "the first send waits while its dialog is up";
            // Ending the dialog lets the handler return and so releases the first thread, which
            // the next step waits for.
            Dialog::topModal()->end(3);
        })
        .waitFor([&] { return firstReturned.load(); });
    // EXPECT rather than ASSERT: leaving the test here would destroy threads that are still
    // joinable, and that terminates the program.
    EXPECT_TRUE(script.run(5000)) << script.stepsLeft();
    first.join();
    second.join();
    EXPECT_EQ(secondAnswer, 7);
}

TEST(Messaging, PostQueuesAndDropsForAGoneWindow)
{
    std::vector<int> seen;
    auto view = std::make_unique<Window>([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id >= kProbe) seen.push_back(m.id);
        return w.defaultHandling(m);
    });
    ASSERT_TRUE(view->create(nullptr, {0, 0, 10, 10}));
    view->post(kProbe);
    // Joining at once is possible with post, which does not wait for the handler. It also fixes
    // the order: kProbe is queued before kProbe + 1.
    std::thread([&] { view->post(kProbe + 1); }).join();
    EXPECT_TRUE(seen.empty()) << "post never runs the handler at once";
    testing::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{kProbe, kProbe + 1}));

    // Still queued when the window is deleted on the next line; a delivery would show up as a
    // third entry in seen.
    view->post(kProbe + 2);
    view.reset();
    testing::processEvents();  // must not reach the deleted window
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Messaging, TimersDeliverTheirIdUntilKilled)
{
    std::vector<std::uintptr_t> ticks;
    Window view([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == MsgTimer) {
            ticks.push_back(m.wParam);
            // Killing the timer whose tick is being handled is allowed.
            if (m.wParam == 9) w.killTimer(9);
        }
        return w.defaultHandling(m);
    });
    ASSERT_TRUE(view.create(nullptr, {0, 0, 10, 10}));
    view.setTimer(7, 10);
    view.setTimer(9, 10);
    // Three ticks show that timer 7 repeats. Timer 9 has the same interval but kills itself in its
    // first tick, so it is counted once.
    ASSERT_TRUE(testing::waitUntil([&] { return std::count(ticks.begin(), ticks.end(), 7u) >= 3; }));
    view.killTimer(7);
    // Lets events run before the baseline is taken, so a tick of 7 already under way when it was
    // killed is counted in sevens and cannot upset the last comparison.
    testing::processEvents(50);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 9u), 1);
    const auto sevens = std::count(ticks.begin(), ticks.end(), 7u);
    testing::processEvents(50);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 7u), sevens);
    EXPECT_TRUE(std::all_of(ticks.begin(), ticks.end(), [](auto id) { return id == 7u || id == 9u; }));
}

TEST(Messaging, DestroyFromOwnHandlerReachesChildrenOnce)
{
    std::vector<std::string> log;
    Window parent([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == MsgDestroy) log.push_back("parent destroyed");
        if (m.id == MsgStylusUp) {
            // Destruction is finished when this call returns: parent and child have both logged
            // their MsgDestroy, the parent first, before the handler goes on.
            w.destroy();
            w.destroy();  // a second call changes nothing
            log.push_back(w.exists() ? "still there" : "gone in handler");
        }
        return w.defaultHandling(m);
    });
    // Destroying the parent ends the child's window but not this object, a local of the test that
    // can still be asked exists().
    Window child([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == MsgDestroy) log.push_back("child destroyed");
        return w.defaultHandling(m);
    });
    ASSERT_TRUE(parent.create(nullptr, {0, 0, 100, 100}));
    ASSERT_TRUE(child.create(&parent, {10, 10, 20, 20}));
    testing::tap(50, 50);
    testing::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"parent destroyed", "child destroyed", "gone in handler"}));
    EXPECT_FALSE(child.exists());
    EXPECT_EQ(parent.send(kProbe), 0) << "a destroyed window answers nothing";
}

TEST(Messaging, PressCapturesTheStylusUntilRelease)
{
    std::vector<std::pair<int, Point>> seen;
    int otherSaw = 0;
    Window other([&](Window& w, const Message& m) -> std::intptr_t {
        // Relies on the ids of press, move and release lying together in this range.
        if (m.id >= MsgStylusDown && m.id <= MsgStylusUp) ++otherSaw;
        return w.defaultHandling(m);
    });
    Window bar([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id >= MsgStylusDown && m.id <= MsgStylusUp) seen.push_back({m.id, stylusPoint(m)});
        return w.defaultHandling(m);
    });
    // The bar is created second and lies on top of this window, so the press at (25, 40) goes to
    // the bar.
    ASSERT_TRUE(other.create(nullptr, {0, 0, 240, 320}));
    ASSERT_TRUE(bar.create(nullptr, {20, 30, 32, 130}));
    // Down on the bar, then out of it: moves and the release still go to the bar, in its coordinates.
    testing::drag(25, 40, 125, 90, 2);
    // The two moves go in steps of (50, 25) to the screen points (75, 65) and (125, 90). Less the
    // bar's corner at (20, 30) they become (55, 35) and (105, 60), both outside a bar that is 12
    // wide.
    const std::vector<std::pair<int, Point>> expected{{MsgStylusDown, {5, 10}},
                                                      {MsgStylusMove, {55, 35}},
                                                      {MsgStylusMove, {105, 60}},
                                                      {MsgStylusUp, {105, 60}}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(otherSaw, 0);
    testing::tap(0, 0);
    // Press and release make 2. They reach this window because the bar's capture ended with its
    // release.
    EXPECT_EQ(otherSaw, 2) << "(0, 0) is a corner, not the centre";
}

TEST(Messaging, CreateCanBeRefused)
{
    Window refused([](Window& w, const Message& m) -> std::intptr_t {
        // Answering MsgCreate with -1 refuses the window: create returns false and nothing is left
        // to destroy.
        return m.id == MsgCreate ? -1 : w.defaultHandling(m);
    });
    EXPECT_FALSE(refused.create(nullptr, {0, 0, 10, 10}));
    EXPECT_FALSE(refused.exists());
}

TEST(Messaging, StylusPointsArePackedUnsigned)
{
    EXPECT_EQ(unpackPoint(packPoint(239, 319)), (Point{239, 319}));
    EXPECT_EQ(unpackPoint(packPoint(0, 0)), (Point{0, 0}));
    // x takes the low 16 bits and y the 16 above them: 2 * 65536 + 3 = 0x20003.
    EXPECT_EQ(packPoint(3, 2), 0x20003);
}

TEST(Messaging, PumpDispatchesWhatArrives)
{
    // A plain bool is enough, because the handler that sets it runs on the same thread as the loop
    // that reads it.
    bool seen = false;
    Window view([&](Window& w, const Message& m) -> std::intptr_t {
        if (m.id == kProbe) seen = true;
        return w.defaultHandling(m);
    });
    ASSERT_TRUE(view.create(nullptr, {0, 0, 10, 10}));
    // The delay lets the loop below start pumping before the message arrives. The loop repeats
    // because other messages may be dispatched first.
    std::thread worker([&] {
        QThread::msleep(20);
        view.post(kProbe);
    });
    while (!seen) ASSERT_TRUE(pumpOneMessage());
    worker.join();
}

}  // namespace
}  // namespace platform
