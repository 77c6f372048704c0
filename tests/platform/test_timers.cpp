// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's timers fire from the event loop until killed, also when killed
// from their own handler.

#include "platform/application.h"
#include "platform/dialog.h"
#include "tests/platform/recording_dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace plattest {
namespace {

class TimerDialog : public RecordingDialog {
public:
    void OnTimer(int id) override {
        ++fired[id];
        if (id == 3 && fired[3] == 2)
            KillTimer(3);
    }
    int fired[8] = {};
};

// Runs the event loop for about ms milliseconds.
void Spin(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        plat::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(Timers, FireUntilKilledAndMayKillThemselves) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    TimerDialog dlg;
    ASSERT_TRUE(dlg.Create(false));
    dlg.SetTimer(2, 10);
    dlg.SetTimer(3, 10);
    EXPECT_TRUE(dlg.HasTimer(2));
    Spin(200);
    EXPECT_GE(dlg.fired[2], 3);
    EXPECT_EQ(dlg.fired[3], 2);
    EXPECT_FALSE(dlg.HasTimer(3));
    dlg.KillTimer(2);
    const int seen = dlg.fired[2];
    Spin(60);
    EXPECT_EQ(dlg.fired[2], seen);
    EXPECT_FALSE(dlg.HasTimer(2));
    EXPECT_FALSE(dlg.HasTimer(5));
    // A timer set again runs again; the window's end stops every timer.
    dlg.SetTimer(2, 10);
    dlg.DestroyWindow();
    Spin(40);
    EXPECT_EQ(dlg.fired[2], seen);
}

} // namespace
} // namespace plattest
