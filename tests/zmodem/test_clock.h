// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock for the port's waits in tests: a wait that sees no byte lets its
// whole time pass at once on a virtual scale, after at most realCapMs of
// real waiting (0: none at all), so that silent-line budgets take
// milliseconds while a peer thread can still answer.

#include "link/link_clock.h"

#include <atomic>

class TestClock final : public LinkClock {
public:
    explicit TestClock(int realCapMs) : m_realCap(realCapMs) {}
    std::int64_t NowMs() override { return m_now.load(); }
    serial::Status Wait(serial::Device* device, bool forWrite, int ms, bool* ready) override;
    void SleepMs(int ms) override { m_now.fetch_add(ms); }
    std::int64_t Waits() const { return m_waits.load(); }

private:
    int m_realCap;
    std::atomic<std::int64_t> m_now{1};
    std::atomic<std::int64_t> m_waits{0};
};
