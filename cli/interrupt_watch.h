// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+C (SIGINT) and SIGTERM during a transfer: held back from their
// default action, which would leave the box in the middle of a transfer and
// a half file behind, and taken instead as the user's Cancel.

#include <csignal>

namespace cli {

class InterruptWatch {
public:
    // Blocks both signals; made before the worker starts, which inherits it.
    InterruptWatch();
    // Restores the signal mask as it was.
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // True once either signal arrived (it is taken, not left pending).
    bool Arrived();

private:
    sigset_t m_signals;
    sigset_t m_old;
    bool m_arrived = false;
};

} // namespace cli
