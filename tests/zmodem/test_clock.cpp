// SPDX-License-Identifier: GPL-3.0-or-later
// The test clock.

#include "tests/zmodem/test_clock.h"

// Waits at most m_realCap real ms; a wait that ends Ok but not ready moves the virtual clock by
// the full ms.
serial::Status TestClock::Wait(serial::Device* device, bool forWrite, int ms, bool* ready) {
    m_waits.fetch_add(1);
    int real = ms < m_realCap ? ms : m_realCap;
    serial::Status st = serial::Wait(device, forWrite, real < 0 ? 0 : real, ready);
    if (st == serial::Status::Ok && !*ready) {
        m_now.fetch_add(ms);
    }
    return st;
}
