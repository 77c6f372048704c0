// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ZmLine in memory for tests: the engine's side on one thread, the test
// playing the peer on another. Time is virtual, as with the test clock: a wait
// that sees no byte lets its whole time pass at once after at most 2 ms of
// real waiting. Like a terminal, it holds only so much that the peer has not
// read (by default about what a pseudo-terminal takes); the engine's writes
// wait for room.

#include "zmodem/zm_line.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

class MemoryLine final : public ZmLine {
public:
    using Bytes = std::vector<std::uint8_t>;

    explicit MemoryLine(std::size_t capacity = 16384) : m_capacity(capacity) {}

    // The engine's side.
    std::int64_t NowMs() override { return m_now.load(); }
    int ReadByteBefore(std::int64_t deadline) override;
    std::span<const std::uint8_t> Buffered() override {
        return {m_in.data() + m_inHead, m_in.size() - m_inHead};
    }
    void Consume(std::size_t n) override { m_inHead += n; }
    bool InputArrived() override { return m_inHead < m_in.size() || Fill(); }
    void WriteAll(const std::uint8_t* bytes, std::size_t length) override;
    void Purge() override;
    bool Gone() const override { return m_aborted.load(); }

    // The peer's side.
    void PeerWrite(const Bytes& bytes);
    // What the engine wrote within ms of real time, stopping early once
    // `want` bytes are there (0: all of ms).
    Bytes PeerReadFor(int ms, std::size_t want = 0);
    // At most `max` bytes the engine wrote, without waiting.
    std::size_t PeerReadSome(std::uint8_t* out, std::size_t max);

    // Makes every wait end at once, as on a line that is gone.
    void Abort();
    // A fresh line for the engine's side: nothing buffered, not gone.
    void Reopen();

private:
    // Moves what the peer wrote into the engine's buffer; false when nothing came.
    bool Fill();
    int TakeBuffered();

    const std::size_t m_capacity;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::uint8_t> m_toEngine;
    std::deque<std::uint8_t> m_fromEngine;
    // The engine's own buffer, touched by the engine's thread only.
    Bytes m_in;
    std::size_t m_inHead = 0;
    std::atomic<std::int64_t> m_now{1};
    std::atomic<bool> m_aborted{false};
};
