// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory line.

#include "tests/zmodem/memory_line.h"

#include <algorithm>
#include <chrono>

namespace {

// Real waiting per wait that sees nothing; the rest of its time passes on
// the virtual scale.
constexpr auto kRealWait = std::chrono::milliseconds(2);
// The wait for one byte, and how long a write may find no room, as on the
// serial port.
constexpr std::int64_t kByteWaitMs = 500;
constexpr std::int64_t kWriteStallMs = 5000;
constexpr std::int64_t kWritePollMs = 50;

} // namespace

// Called without m_mutex held, since it locks the mutex itself. It may clear or grow m_in, so a
// span taken earlier from Buffered() must not be used after it.
bool MemoryLine::Fill() {
    std::lock_guard lock(m_mutex);
    if (m_toEngine.empty()) {
        return false;
    }
    // The storage starts afresh only once every byte was taken; otherwise the new bytes go behind
    // the unread ones and keep their order.
    if (m_inHead == m_in.size()) {
        m_in.clear();
        m_inHead = 0;
    }
    m_in.insert(m_in.end(), m_toEngine.begin(), m_toEngine.end());
    m_toEngine.clear();
    return true;
}

int MemoryLine::TakeBuffered() {
    if (m_inHead == m_in.size() && !Fill()) {
        return -1;
    }
    return m_in[m_inHead++];
}

// A byte that is already there is returned even on an aborted line. Otherwise the wait ends at 500
// virtual ms or at the deadline, whichever comes first; a deadline of 0 or less sets no limit of
// its own.
int MemoryLine::ReadByteBefore(std::int64_t deadline) {
    int c = TakeBuffered();
    if (c >= 0 || Gone()) {
        return c;
    }
    const std::int64_t end = NowMs() + kByteWaitMs;
    for (;;) {
        std::int64_t now = NowMs();
        std::int64_t left = end - now;
        // With the clock at 1 and a deadline of 201, left drops from 500 to 200.
        if (deadline > 0 && deadline - now < left) {
            left = deadline - now;
        }
        if (left <= 0 || Gone()) {
            return -1;
        }
        {
            // The lock lives in a block of its own because TakeBuffered() below may call Fill(),
            // which takes the same non-recursive mutex.
            std::unique_lock lock(m_mutex);
            if (!m_changed.wait_for(
                    lock,
                    std::min<std::chrono::milliseconds>(kRealWait, std::chrono::milliseconds(left)),
                    [this] { return !m_toEngine.empty() || Gone(); })) {
                // Silence uses up all that was left in one step, so the next round finds left at 0
                // and returns -1. Bytes or an abort end the wait without moving the clock.
                m_now.fetch_add(left);
            }
        }
        c = TakeBuffered();
        if (c >= 0) {
            return c;
        }
    }
}

// Goes out in pieces as room appears: with 16000 of 16384 bytes unread, a write of 1000 puts in
// 384 and waits for the peer. The waits release the mutex, or the peer could never make that room.
void MemoryLine::WriteAll(const std::uint8_t* bytes, std::size_t length) {
    std::unique_lock lock(m_mutex);
    std::int64_t stallSince = -1;
    while (length > 0 && !Gone()) {
        if (m_fromEngine.size() < m_capacity) {
            std::size_t n = std::min(length, m_capacity - m_fromEngine.size());
            m_fromEngine.insert(m_fromEngine.end(), bytes, bytes + n);
            bytes += n;
            length -= n;
            // Progress resets the stall, so the limit counts one stretch without room and not the
            // whole write.
            stallSince = -1;
            m_changed.notify_all();
            continue;
        }
        if (stallSince < 0) {
            stallSince = NowMs();
        } else if (NowMs() - stallSince >= kWriteStallMs) {
            // The bytes that remain are dropped and the caller is not told. At 50 virtual ms for
            // each empty wait of 2 real ms, 5000 is reached after about 100 waits.
            break;
        }
        if (!m_changed.wait_for(lock, kRealWait,
                                [this] { return m_fromEngine.size() < m_capacity || Gone(); })) {
            m_now.fetch_add(kWritePollMs);
        }
    }
}

// Drops input on both sides of Fill(); what the engine wrote stays for the peer.
void MemoryLine::Purge() {
    std::lock_guard lock(m_mutex);
    m_toEngine.clear();
    m_in.clear();
    m_inHead = 0;
}

void MemoryLine::PeerWrite(const Bytes& bytes) {
    std::lock_guard lock(m_mutex);
    m_toEngine.insert(m_toEngine.end(), bytes.begin(), bytes.end());
    m_changed.notify_all();
}

MemoryLine::Bytes MemoryLine::PeerReadFor(int ms, std::size_t want) {
    Bytes out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Collecting comes before the deadline check, so even ms of 0 returns what is already
        // there. All of it is taken, which can be more than `want`.
        out.insert(out.end(), m_fromEngine.begin(), m_fromEngine.end());
        if (!m_fromEngine.empty()) {
            m_fromEngine.clear();
            // Wakes a WriteAll() that waits for room.
            m_changed.notify_all();
        }
        if ((want > 0 && out.size() >= want) || std::chrono::steady_clock::now() >= deadline ||
            !m_changed.wait_until(lock, deadline, [this] { return !m_fromEngine.empty(); })) {
            return out;
        }
    }
}

std::size_t MemoryLine::PeerReadSome(std::uint8_t* out, std::size_t max) {
    std::lock_guard lock(m_mutex);
    std::size_t n = std::min(max, m_fromEngine.size());
    std::copy_n(m_fromEngine.begin(), n, out);
    m_fromEngine.erase(m_fromEngine.begin(), m_fromEngine.begin() + static_cast<std::ptrdiff_t>(n));
    if (n > 0) {
        m_changed.notify_all();
    }
    return n;
}

void MemoryLine::Abort() {
    // Changing the flag under the mutex keeps a waiter from missing the wake-up between its check
    // of Gone() and its sleep.
    std::lock_guard lock(m_mutex);
    m_aborted.store(true);
    m_changed.notify_all();
}

void MemoryLine::Reopen() {
    std::lock_guard lock(m_mutex);
    m_in.clear();
    m_inHead = 0;
    m_aborted.store(false);
}
