// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's timers, on Qt's timers of the user-interface thread.

#include "platform/dialog.h"
#include "platform/qt/impl.h"

namespace plat {

void Dialog::SetTimer(int id, int ms) {
    DialogImpl* d = m_impl.get();
    std::unique_ptr<QTimer>& timer = d->timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { OnTimer(id); });
    }
    timer->start(ms < 0 ? 0 : ms);
}

// A stopped timer is kept (and reused by the next SetTimer of its id), so
// that a timer may be killed from its own OnTimer.
void Dialog::KillTimer(int id) {
    auto it = m_impl->timers.find(id);
    if (it != m_impl->timers.end())
        it->second->stop();
}

bool Dialog::HasTimer(int id) const {
    auto it = m_impl->timers.find(id);
    return it != m_impl->timers.end() && it->second->isActive();
}

void Dialog::OnTimer(int) {}

} // namespace plat
