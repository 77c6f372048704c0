// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock behind LinkClock.

#include "link/link_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The longest sleep between two looks at a stop flag.
constexpr int kStopLookMs = 20;

class SteadyClock final : public LinkClock {
public:
    // The steady clock's starting point is arbitrary, so only differences between two readings
    // mean anything.
    std::int64_t NowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    serial::Status Wait(serial::Device* device, bool forWrite, int ms, bool* ready) override {
        // A negative time becomes zero instead of being passed on.
        return serial::Wait(device, forWrite, ms < 0 ? 0 : ms, ready);
    }
    void SleepMs(int ms) override {
        if (ms > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }
    void SleepMsUnless(int ms, const std::atomic<bool>& stop) override {
        // Slices up to one deadline: the pause ends when one sleep of ms would.
        using Steady = std::chrono::steady_clock;
        const Steady::time_point end = Steady::now() + std::chrono::milliseconds(ms);
        for (Steady::time_point now = Steady::now(); now < end && !stop.load();
             now = Steady::now()) {
            // For 50 ms the wake-ups are near 20, 40 and 50. A late one does not lengthen the
            // whole.
            std::this_thread::sleep_until(
                std::min(end, now + std::chrono::milliseconds(kStopLookMs)));
        }
    }
};

} // namespace

// Built on SleepMs alone, for clocks that do not override it: 50 ms become sleeps of 20, 20 and
// 10.
void LinkClock::SleepMsUnless(int ms, const std::atomic<bool>& stop) {
    for (int left = ms; left > 0 && !stop.load(); left -= kStopLookMs) {
        SleepMs(left < kStopLookMs ? left : kStopLookMs);
    }
}

LinkClock& SystemClock() {
    // Made on the first call and shared by all callers, who must not delete it.
    static SteadyClock clock;
    return clock;
}
