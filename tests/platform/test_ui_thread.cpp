// SPDX-License-Identifier: GPL-3.0-or-later
// Work handed to the user-interface thread by a worker: it runs there, in
// the order it was handed over, a blocking hand-over returns only once its
// work has run, and what either side wrote before a hand-over is what the
// other reads after it (the ThreadSanitizer build checks the last).

#include "platform/application.h"
#include "platform/ui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace plattest {
namespace {

class UiThreadTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::EnsureApplication();
    }
    // Serves the event loop until the worker has ended (false when that
    // takes longer than a minute), then joins it and runs what it left.
    bool ServeUntilDone(std::thread& worker) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done.load()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            plat::ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        worker.join();
        plat::ProcessEvents();
        return true;
    }

    std::atomic<bool> done{false};
};

TEST_F(UiThreadTest, WorkFromAWorkerRunsOnTheUiThreadInOrder) {
    constexpr int kPieces = 300;
    // Plain data: the hand-overs alone order the two threads' accesses.
    std::vector<std::string> made(kPieces);
    std::vector<std::string> seen;
    std::vector<int> seenBeforeBlocking;
    std::size_t countSeenByWorker = 0;
    bool allOnUi = true;
    bool workerSawItsCount = true;
    std::thread worker([&] {
        for (int i = 0; i < kPieces; ++i) {
            made[i] = "piece " + std::to_string(i);
            plat::PostToUiThread([&, i] {
                allOnUi = allOnUi && plat::IsUiThread();
                seen.push_back(made[i]);
            });
            if (i % 10 == 9) {
                plat::RunOnUiThread([&] {
                    allOnUi = allOnUi && plat::IsUiThread();
                    seenBeforeBlocking.push_back(static_cast<int>(seen.size()));
                    countSeenByWorker = seen.size();
                });
                // Everything posted before it has run, and its write shows.
                workerSawItsCount = workerSawItsCount && countSeenByWorker == std::size_t(i) + 1;
            }
        }
        done.store(true);
    });
    ASSERT_TRUE(ServeUntilDone(worker));

    ASSERT_EQ(seen.size(), std::size_t(kPieces));
    for (int i = 0; i < kPieces; ++i) {
        EXPECT_EQ(seen[i], "piece " + std::to_string(i));
    }
    ASSERT_EQ(seenBeforeBlocking.size(), std::size_t(kPieces / 10));
    for (std::size_t k = 0; k < seenBeforeBlocking.size(); ++k) {
        EXPECT_EQ(seenBeforeBlocking[k], static_cast<int>(10 * (k + 1)));
    }
    EXPECT_TRUE(allOnUi);
    EXPECT_TRUE(workerSawItsCount);
    EXPECT_TRUE(plat::IsUiThread());
}

TEST_F(UiThreadTest, BlockingWorkMayUseTheWorkersOwnStack) {
    // As a worker's message box does: the text lives on the worker's stack,
    // the user-interface thread reads it, the worker changes it right after.
    std::vector<std::string> shown;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            std::string text(100 + i, static_cast<char>('a' + i % 26));
            plat::RunOnUiThread([&] { shown.push_back(text); });
            text.assign(3, '-');
        }
        done.store(true);
    });
    ASSERT_TRUE(ServeUntilDone(worker));
    ASSERT_EQ(shown.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(shown[i], std::string(100 + i, static_cast<char>('a' + i % 26)));
    }
}

TEST_F(UiThreadTest, OnTheUiThreadPostedWorkWaitsAndBlockingWorkRunsAtOnce) {
    std::vector<std::string> ran;
    plat::PostToUiThread([&] { ran.push_back("posted"); });
    plat::RunOnUiThread([&] { ran.push_back("at once"); });
    EXPECT_EQ(ran, std::vector<std::string>{"at once"});
    plat::ProcessEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"at once", "posted"}));
}

} // namespace
} // namespace plattest
