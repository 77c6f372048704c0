// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ScriptedLine: a ZmLine whose whole input is one byte stream, arriving in
// chunks of a chosen size, with the line's time on a virtual clock. Once the
// stream is used up the line is gone, as a peer that hung up. What the engine
// writes is kept (up to a limit) or dropped.

#include "zmodem/zm_line.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ScriptedLine final : public ZmLine {
public:
    // chunk: bytes that arrive at a time (at least 1).
    ScriptedLine(std::span<const std::uint8_t> stream, std::size_t chunk);

    std::int64_t NowMs() override { return m_now; }
    int ReadByteBefore(std::int64_t deadline) override;
    std::span<const std::uint8_t> Buffered() override {
        return m_stream.subspan(m_taken, m_arrived - m_taken);
    }
    void Consume(std::size_t n) override;
    bool InputArrived() override;
    void WriteAll(const std::uint8_t* bytes, std::size_t length) override;
    void Purge() override { m_taken = m_arrived; }
    bool Gone() const override { return m_taken == m_stream.size(); }

    std::size_t Taken() const { return m_taken; }
    std::size_t Written() const { return m_written; }
    // What the engine wrote, as far as the line kept it.
    const std::vector<std::uint8_t>& Output() const { return m_output; }
    void KeepOutput(std::size_t limit) { m_keepLimit = limit; }

private:
    // Lets the next chunk arrive; false when the stream is used up.
    bool Arrive();

    std::span<const std::uint8_t> m_stream;
    std::size_t m_chunk;
    std::size_t m_arrived = 0;
    std::size_t m_taken = 0;
    std::int64_t m_now = 1;
    std::size_t m_written = 0;
    std::size_t m_keepLimit = 0;
    std::vector<std::uint8_t> m_output;
};

// A ZmLine that only collects what is written, for making seeds.
class CollectingLine final : public ZmLine {
public:
    std::int64_t NowMs() override { return 1; }
    int ReadByteBefore(std::int64_t) override { return -1; }
    std::span<const std::uint8_t> Buffered() override { return {}; }
    void Consume(std::size_t) override {}
    bool InputArrived() override { return false; }
    void WriteAll(const std::uint8_t* bytes, std::size_t length) override {
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    }
    void Purge() override {}
    bool Gone() const override { return false; }

    std::vector<std::uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};
