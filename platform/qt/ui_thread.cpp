// SPDX-License-Identifier: GPL-3.0-or-later
// Handing work to the user-interface thread. The work waits in a queue of
// our own, under a lock of our own; a queued call to the application object
// only tells the event loop to take the next piece. Qt's event queue and its
// blocking calls synchronise inside Qt, where ThreadSanitizer (Qt is not
// built with it) cannot see them; the lock and the wait below it can see, so
// every hand-over is ordered for it as it is on the machine.

#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace plat {

namespace {

std::mutex g_handLock;
std::deque<std::function<void()>> g_handed;

// Runs the oldest piece of work handed over, on the user-interface thread.
void RunNextHanded() {
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> lock(g_handLock);
        if (g_handed.empty())
            return;
        fn = std::move(g_handed.front());
        g_handed.pop_front();
    }
    fn();
}

void Hand(QCoreApplication* app, std::function<void()> fn) {
    // The lock is held until Qt has the call: what the call's own object
    // holds is then written before the user-interface thread takes the lock
    // to run it, and one call stands for one piece, in order.
    std::lock_guard<std::mutex> lock(g_handLock);
    g_handed.push_back(std::move(fn));
    QMetaObject::invokeMethod(
        app, [] { RunNextHanded(); }, Qt::QueuedConnection);
}

// Where a caller of RunOnUiThread waits for its work to have run.
class RunDone {
public:
    // Notifies under the lock: the waiter may end, and take this object
    // with it, the moment it sees m_done.
    void Mark() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_done = true;
        m_ran.notify_one();
    }
    void Wait() {
        std::unique_lock<std::mutex> lock(m_lock);
        m_ran.wait(lock, [this] { return m_done; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_ran;
    bool m_done = false;
};

} // namespace

bool IsUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void PostToUiThread(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        fn();
        return;
    }
    Hand(app, std::move(fn));
}

void RunOnUiThread(std::function<void()> fn) {
    if (IsUiThread()) {
        fn();
        return;
    }
    // Both live here until the work has run: the caller waits.
    RunDone done;
    Hand(QCoreApplication::instance(), [&fn, &done] {
        fn();
        done.Mark();
    });
    done.Wait();
}

void ProcessPaintEvents() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace plat
