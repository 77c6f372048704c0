// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time source of the port's waits. The system clock waits on the device
// with poll(); a test clock can make a silent line's whole budget pass at once.

#include "serial/serial_device.h"

#include <atomic>
#include <cstdint>

class LinkClock {
public:
    virtual ~LinkClock() = default;
    // Milliseconds on a monotonic scale.
    virtual std::int64_t NowMs() = 0;
    // Waits at most ms until the device is ready to read (or write).
    virtual serial::Status Wait(serial::Device* device, bool forWrite, int ms, bool* ready) = 0;
    // A plain pause.
    virtual void SleepMs(int ms) = 0;
    // The same pause, ending early once stop is set (looked at every 20 ms
    // or so); otherwise it ends when SleepMs(ms) would.
    virtual void SleepMsUnless(int ms, const std::atomic<bool>& stop);
};

// The real clock (steady clock, poll(), nanosleep).
LinkClock& SystemClock();
