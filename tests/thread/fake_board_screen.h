// A board screen for the thinking thread's tests. It records every call. In
// queued mode a call from the thinking thread waits, as the view's does, until
// the test's UI thread has served it with serveUiOnce; calls made on the UI
// thread run at once. The end notice is always queued and answered with
// ThinkingThread::threadEnded.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/board_screen_link.h"
#include "engine/thinking_thread.h"

namespace torvex::test {

class FakeBoardScreen : public BoardScreenLink {
public:
    enum class Mode { Direct, Queued };

    explicit FakeBoardScreen(Mode callMode) : mode(callMode), uiThread(std::this_thread::get_id()) {}

    void attach(ThinkingThread& thread) { thinker = &thread; }

    // Runs on the UI thread when the requested popup opens.
    std::function<void()> onPanel;

    void redrawSquare(Square square) override { call("redraw " + std::to_string(square)); }
    void showMessage(const char* text) override { call(std::string("message ") + text); }
    void openRequestedPanel() override
    {
        call("panel");
        if (std::this_thread::get_id() == uiThread && onPanel) onPanel();
    }
    void playWinSound() override { call("sound"); }
    void pauseClocks() override { call("pause"); }
    void showHint(Square from, Square to) override
    {
        call("hint " + std::to_string(from) + " " + std::to_string(to));
    }
    void notifyThinkingEnded() override
    {
        std::lock_guard lock(mutex);
        queue.push_back([this] {
            record("ended");
            thinker->threadEnded();
            std::lock_guard served(mutex);
            ++endNoticesServed;
        });
        changed.notify_all();
    }

    // Serves one queued call, waiting a little for one to arrive.
    void serveUiOnce()
    {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex);
            if (!changed.wait_for(lock, std::chrono::milliseconds(5), [this] { return !queue.empty(); }))
                return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        task();
    }

    // Serves the UI until `notices` end notices have been answered.
    void serveUntilEnded(int notices = 1)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (endNotices() < notices) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the thinking thread did not end";
            serveUiOnce();
        }
    }

    // Waits until the thinking thread waits in a queued call.
    void waitForQueuedCall()
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [this] { return !queue.empty(); }));
    }

    std::vector<std::string> events()
    {
        std::lock_guard lock(mutex);
        return log;
    }

    int endNotices()
    {
        std::lock_guard lock(mutex);
        return endNoticesServed;
    }

    // Whether every call but the end notice ran on the UI thread.
    bool panelOpenedOnUiThread()
    {
        std::lock_guard lock(mutex);
        return panelOnUi;
    }

private:
    void record(const std::string& event)
    {
        std::lock_guard lock(mutex);
        log.push_back(event);
        if (event == "panel") panelOnUi = std::this_thread::get_id() == uiThread;
    }

    void call(const std::string& event)
    {
        if (mode == Mode::Direct || std::this_thread::get_id() == uiThread) {
            record(event);
            return;
        }
        bool served = false;
        std::unique_lock lock(mutex);
        queue.push_back([this, event, &served] {
            record(event);
            std::lock_guard servedLock(mutex);
            served = true;
            changed.notify_all();
        });
        changed.notify_all();
        changed.wait(lock, [&served] { return served; });
    }

    const Mode mode;
    const std::thread::id uiThread;
    ThinkingThread* thinker = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::vector<std::string> log;
    int endNoticesServed = 0;
    bool panelOnUi = false;
};

}  // namespace torvex::test
