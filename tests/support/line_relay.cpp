// SPDX-License-Identifier: GPL-3.0-or-later
// The relay thread: non-blocking in both directions, so that neither side
// can stall the other by not reading. A slowed line behaves as a UART does:
// each direction carries one byte per 1/bytesPerSecond, a byte that finds the
// line idle leaves at once, an idle line earns no credit for later, and only
// a small queue (that of a serial driver) is taken from the writer ahead of
// the line, so the writer feels the line's pace. What went through the line
// waits for the far end's terminal in a queue of its own: a far end that
// closed its port, or reads late, never holds the writer back, just as a
// real line goes on carrying into nothing.

#include "tests/support/line_relay.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace testline {

namespace {

using Clock = std::chrono::steady_clock;

// What a serial driver holds ahead of a slowed line, and what the relay
// holds for the far end's terminal.
constexpr std::size_t kSlowQueue = 4096;
constexpr std::size_t kFastQueue = 65536;

// Bytes that entered a slowed line together: the first of them leaves the
// line `start` seconds after the relay began, each one later by a byte time.
struct Burst {
    double start;
    std::size_t count;
};

// When the bytes of one direction leave a slowed line.
class LinePace {
public:
    explicit LinePace(int bytesPerSecond) : m_rate(bytesPerSecond) {}

    // n bytes entered the line at `now`.
    void Enter(double now, std::size_t n) {
        if (n == 0) {
            return;
        }
        const double start = std::max(now, m_busyUntil);
        m_bursts.push_back({start, n});
        m_busyUntil = start + static_cast<double>(n) / m_rate;
    }
    // How many of the bytes still on the line have gone through it by `now`,
    // taking them off the line.
    std::size_t Leave(double now) {
        std::size_t done = 0;
        while (!m_bursts.empty()) {
            Burst& b = m_bursts.front();
            const double through = std::floor((now - b.start) * m_rate);
            if (through <= 0) {
                break;
            }
            const std::size_t n = through >= static_cast<double>(b.count)
                                      ? b.count
                                      : static_cast<std::size_t>(through);
            done += n;
            b.count -= n;
            b.start += static_cast<double>(n) / m_rate;
            if (b.count > 0) {
                break;
            }
            m_bursts.pop_front();
        }
        return done;
    }
    // Seconds from `now` until the next byte has gone through (a negative
    // number when none is on the line).
    double NextIn(double now) const {
        if (m_bursts.empty()) {
            return -1;
        }
        return m_bursts.front().start + 1.0 / m_rate - now;
    }

private:
    double m_rate;
    double m_busyUntil = 0;
    std::deque<Burst> m_bursts;
};

} // namespace

LineRelay::LineRelay(PtyPair& a, PtyPair& b, Options options)
    : m_a(a), m_b(b), m_options(std::move(options)) {
    for (int d = 0; d < 2; ++d) {
        m_carried[d].store(0);
        m_firstNs[d].store(0);
        m_lastNs[d].store(0);
    }
    m_thread = std::thread([this] { Run(); });
}

LineRelay::~LineRelay() {
    Stop();
}

void LineRelay::Stop() {
    m_stop.store(true);
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::int64_t LineRelay::NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

void LineRelay::Run() {
    int from[2] = {m_a.master(), m_b.master()};
    int to[2] = {m_b.master(), m_a.master()};
    const bool slow = m_options.bytesPerSecond > 0;
    const bool plain =
        !m_options.keep && !m_options.spoil && !m_options.add && m_options.cutAfter == 0;

    LinePace pace[2] = {LinePace(slow ? m_options.bytesPerSecond : 1),
                        LinePace(slow ? m_options.bytesPerSecond : 1)};
    // pending[d][sent[d]..through[d]) has gone through the line and waits
    // for the far end's terminal; the rest is still on the line.
    std::vector<std::uint8_t> pending[2];
    std::size_t sent[2] = {0, 0};
    std::size_t through[2] = {0, 0};
    // How much more the relay takes from a writer: on a slowed line, as long
    // as the line holds less than a driver's queue and the far end's less
    // than the relay holds; on a fast one, as long as the far end's does.
    auto Room = [slow](std::size_t all, std::size_t gone, std::size_t delivered) -> std::size_t {
        const std::size_t waiting = gone - delivered;
        if (waiting >= kFastQueue)
            return 0;
        if (!slow)
            return kFastQueue - (all - delivered);
        const std::size_t onLine = all - gone;
        return onLine >= kSlowQueue ? 0 : kSlowQueue - onLine;
    };
    const auto start = Clock::now();
    auto seconds = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::uint8_t buf[16384];
    std::vector<std::uint8_t> extra;
    while (!m_stop.load()) {
        if (m_cutRequest.load()) {
            // Known as cut before either end can see it: a test that checks
            // Cut() once its peer has noticed the hang-up must find it set.
            m_cut.store(true);
            m_a.CloseMaster();
            m_b.CloseMaster();
            return;
        }
        int timeoutMs = 10;
        for (int d = 0; d < 2; ++d) {
            if (!slow) {
                through[d] = pending[d].size();
                continue;
            }
            through[d] += pace[d].Leave(seconds());
            const double next = pace[d].NextIn(seconds());
            if (next >= 0) {
                const int ms = static_cast<int>(std::ceil(next * 1000.0));
                timeoutMs = std::min(timeoutMs, std::max(ms, 1));
            }
        }
        pollfd p[4];
        int n = 0;
        int idx[4];
        for (int d = 0; d < 2; ++d) {
            if (Room(pending[d].size(), through[d], sent[d]) > 0) {
                p[n] = {from[d], POLLIN, 0};
                idx[n++] = d;
            }
            if (sent[d] < through[d]) {
                p[n] = {to[d], POLLOUT, 0};
                idx[n++] = 2 + d;
            }
        }
        ::poll(p, static_cast<nfds_t>(n), timeoutMs);
        for (int i = 0; i < n; ++i) {
            int d = idx[i] & 1;
            if (idx[i] < 2 && (p[i].revents & POLLIN)) {
                const std::size_t room = Room(pending[d].size(), through[d], sent[d]);
                ssize_t r = ::read(from[d], buf, std::min(room, sizeof buf));
                const std::size_t before = pending[d].size();
                if (plain && r > 0) {
                    // Nothing looks at the bytes one by one: carried as read.
                    pending[d].insert(pending[d].end(), buf, buf + r);
                }
                for (ssize_t k = 0; !plain && k < r; ++k) {
                    if (m_options.keep && !m_options.keep(d)) {
                        continue;
                    }
                    std::uint64_t offset = m_carried[d].load() + (pending[d].size() - sent[d]);
                    if (m_options.spoil) {
                        m_options.spoil(d, offset, buf[k]);
                    }
                    if (m_options.cutAfter > 0 && d == m_options.cutDirection &&
                        offset >= m_options.cutAfter) {
                        m_cutRequest.store(true);
                        break;
                    }
                    pending[d].push_back(buf[k]);
                    if (m_options.add) {
                        extra.clear();
                        m_options.add(d, buf[k], extra);
                        pending[d].insert(pending[d].end(), extra.begin(), extra.end());
                    }
                }
                if (slow) {
                    pace[d].Enter(seconds(), pending[d].size() - before);
                }
            }
            if (idx[i] >= 2 && (p[i].revents & POLLOUT)) {
                ssize_t w = ::write(to[d], pending[d].data() + sent[d], through[d] - sent[d]);
                if (w > 0) {
                    const std::int64_t now = NowNs();
                    if (m_firstNs[d].load() == 0) {
                        m_firstNs[d].store(now);
                    }
                    m_lastNs[d].store(now);
                    sent[d] += static_cast<std::size_t>(w);
                    m_carried[d].fetch_add(static_cast<std::uint64_t>(w));
                    if (sent[d] == pending[d].size()) {
                        pending[d].clear();
                        sent[d] = 0;
                        through[d] = 0;
                    }
                }
            }
        }
    }
}

} // namespace testline
