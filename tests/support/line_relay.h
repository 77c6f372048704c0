// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line between two pseudo-terminal pairs: a thread carries what one
// master reads to the other master, and can slow the line, spoil bytes, cut
// it after a number of bytes, and count what each side put on it.

#include "tests/support/pty_pair.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace testline {

class LineRelay {
public:
    // Direction 0 carries bytes from a's slave side to b's, direction 1 back.
    struct Options {
        // 0: as fast as the terminals go; else bytes per second per direction
        // (11520 for 115200 baud, 8N1), paced as a UART sends them.
        int bytesPerSecond = 0;
        // Called for every byte with its direction and offset; may change it.
        std::function<void(int direction, std::uint64_t offset, std::uint8_t& byte)> spoil;
        // Called for every byte read, before spoil; false loses the byte on
        // the line.
        std::function<bool(int direction)> keep;
        // Called for every byte kept, after spoil: bytes the line adds right
        // behind it (a repeat, a stray XON), appended to extra.
        std::function<void(int direction, std::uint8_t byte, std::vector<std::uint8_t>& extra)> add;
        // Closes both masters once this many bytes went in cutDirection (0: never).
        std::uint64_t cutAfter = 0;
        int cutDirection = 0;
    };

    LineRelay(PtyPair& a, PtyPair& b, Options options);
    LineRelay(PtyPair& a, PtyPair& b) : LineRelay(a, b, Options{}) {}
    ~LineRelay();
    LineRelay(const LineRelay&) = delete;
    LineRelay& operator=(const LineRelay&) = delete;

    std::uint64_t Carried(int direction) const { return m_carried[direction].load(); }
    // When the first and the last byte of a direction reached the far end,
    // in nanoseconds on the steady clock (NowNs); 0 while none has.
    std::int64_t FirstByteNs(int direction) const { return m_firstNs[direction].load(); }
    std::int64_t LastByteNs(int direction) const { return m_lastNs[direction].load(); }
    static std::int64_t NowNs();
    bool Cut() const { return m_cut.load(); }
    // Closes both masters now.
    void CutNow() { m_cutRequest.store(true); }
    void Stop();

private:
    void Run();

    PtyPair& m_a;
    PtyPair& m_b;
    Options m_options;
    std::atomic<std::uint64_t> m_carried[2];
    std::atomic<std::int64_t> m_firstNs[2];
    std::atomic<std::int64_t> m_lastNs[2];
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_cutRequest{false};
    std::thread m_thread;
};

} // namespace testline
