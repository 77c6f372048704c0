// SPDX-License-Identifier: GPL-3.0-or-later
// Signals taken synchronously: no handler, nothing global.

#include "cli/interrupt_watch.h"

#include <ctime>
#include <pthread.h>

namespace cli {

// Keeps SIGINT and SIGTERM blocked for the object's lifetime, while Arrived() polls for them and
// remembers the first one taken.
InterruptWatch::InterruptWatch() {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_old);
}

InterruptWatch::~InterruptWatch() {
    pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
}

bool InterruptWatch::Arrived() {
    if (!m_arrived) {
        // With a zero timeout sigtimedwait returns at once, giving -1 when neither signal is
        // pending.
        const timespec now{0, 0};
        m_arrived = sigtimedwait(&m_signals, nullptr, &now) > 0;
    }
    return m_arrived;
}

} // namespace cli
