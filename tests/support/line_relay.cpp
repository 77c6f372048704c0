// The relay thread: non-blocking in both directions, so that neither side
// can stall the other by not reading.

#include "tests/support/line_relay.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace testline {

LineRelay::LineRelay(PtyPair& a, PtyPair& b, Options options)
    : m_a(a), m_b(b), m_options(std::move(options)) {
    m_carried[0].store(0);
    m_carried[1].store(0);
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

void LineRelay::Run() {
    using Clock = std::chrono::steady_clock;
    int from[2] = {m_a.master(), m_b.master()};
    int to[2] = {m_b.master(), m_a.master()};
    std::vector<std::uint8_t> pending[2];
    std::size_t sent[2] = {0, 0};
    const auto start = Clock::now();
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
        pollfd p[4];
        int n = 0;
        int idx[4];
        for (int d = 0; d < 2; ++d) {
            bool room = pending[d].size() - sent[d] < 65536;
            if (room) {
                p[n] = {from[d], POLLIN, 0};
                idx[n++] = d;
            }
            if (sent[d] < pending[d].size()) {
                p[n] = {to[d], POLLOUT, 0};
                idx[n++] = 2 + d;
            }
        }
        ::poll(p, static_cast<nfds_t>(n), 10);
        for (int i = 0; i < n; ++i) {
            int d = idx[i] & 1;
            if (idx[i] < 2 && (p[i].revents & POLLIN)) {
                std::size_t take = sizeof buf;
                if (m_options.bytesPerSecond > 0) {
                    double secs = std::chrono::duration<double>(Clock::now() - start).count();
                    auto allowed = static_cast<std::uint64_t>(secs * m_options.bytesPerSecond) + 64;
                    std::uint64_t done = m_carried[d].load() + (pending[d].size() - sent[d]);
                    take = allowed > done ? static_cast<std::size_t>(allowed - done) : 0;
                    if (take > sizeof buf) {
                        take = sizeof buf;
                    }
                }
                if (take == 0) {
                    continue;
                }
                ssize_t r = ::read(from[d], buf, take);
                for (ssize_t k = 0; k < r; ++k) {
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
            }
            if (idx[i] >= 2 && (p[i].revents & POLLOUT)) {
                ssize_t w =
                    ::write(to[d], pending[d].data() + sent[d], pending[d].size() - sent[d]);
                if (w > 0) {
                    sent[d] += static_cast<std::size_t>(w);
                    m_carried[d].fetch_add(static_cast<std::uint64_t>(w));
                    if (sent[d] == pending[d].size()) {
                        pending[d].clear();
                        sent[d] = 0;
                    }
                }
            }
        }
        if (m_options.bytesPerSecond > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

} // namespace testline
