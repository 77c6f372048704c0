// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for a condition.

#include "tests/support/wait_until.h"

#include <chrono>
#include <thread>

namespace testline {

// Polls done() on the calling thread against a steady-clock deadline, testing it before the time,
// so a condition that already holds succeeds even with 0 seconds.
bool WaitUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace testline
