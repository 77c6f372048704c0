// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted line.

#include "fuzz/fuzz_line.h"

#include <algorithm>
#include <cstdlib>

namespace {

// As on the serial port: a wait for one byte that sees none lasts this long.
constexpr std::int64_t kByteWaitMs = 500;

} // namespace

ScriptedLine::ScriptedLine(std::span<const std::uint8_t> stream, std::size_t chunk)
    : m_stream(stream), m_chunk(std::max<std::size_t>(chunk, 1)) {}

bool ScriptedLine::Arrive() {
    if (m_arrived == m_stream.size()) {
        return false;
    }
    m_arrived = std::min(m_stream.size(), m_arrived + m_chunk);
    return true;
}

int ScriptedLine::ReadByteBefore(std::int64_t deadline) {
    if (m_taken == m_arrived && !Arrive()) {
        // Nothing will come: the wait runs out, up to the deadline.
        std::int64_t end = m_now + kByteWaitMs;
        if (deadline > 0 && deadline < end) {
            end = std::max(deadline, m_now);
        }
        m_now = end;
        return -1;
    }
    return m_stream[m_taken++];
}

void ScriptedLine::Consume(std::size_t n) {
    // Taking more than Buffered() holds is the engine's mistake: stop here
    // so that the fuzzer keeps the input.
    if (n > m_arrived - m_taken) {
        std::abort();
    }
    m_taken += n;
}

bool ScriptedLine::InputArrived() {
    return m_taken < m_arrived || Arrive();
}

void ScriptedLine::WriteAll(const std::uint8_t* bytes, std::size_t length) {
    m_written += length;
    if (m_output.size() < m_keepLimit) {
        const std::size_t keep = std::min(length, m_keepLimit - m_output.size());
        m_output.insert(m_output.end(), bytes, bytes + keep);
    }
}
