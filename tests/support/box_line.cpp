// SPDX-License-Identifier: GPL-3.0-or-later
// The line to a simulated box.

#include "tests/support/box_line.h"

#include <cstdio>

namespace testline {

// Runs stb-sim behind a relay and keeps a copy of the traffic for tests to read. The constructor
// starts the relay, whose thread appends to m_carried through the spoil hook; StartBox then hands
// the process the slave path of the far pair. Carried copies one direction under the mutex, and
// Text and Shown work on such a copy, so bytes may still be arriving meanwhile.
std::string StbSimPath() {
    return std::string(LUMETRA_BIN_DIR) + "/stb-sim";
}

BoxLine::BoxLine(int bytesPerSecond) {
    LineRelay::Options o;
    o.bytesPerSecond = bytesPerSecond;
    // The hook leaves b unchanged and only records it. It runs on the relay's thread as a byte is
    // read, so on a slowed line the time is that of entry, not of delivery.
    o.spoil = [this](int direction, std::uint64_t, std::uint8_t& b) {
        std::lock_guard lock(m_mutex);
        m_carried[direction].push_back({b, std::chrono::steady_clock::now()});
    };
    m_relay = std::make_unique<LineRelay>(m_ours, m_theirs, o);
}

BoxLine::~BoxLine() {
    // The box first: it must not see the line go before it is told to end.
    m_box.reset();
    m_relay.reset();
}

void BoxLine::StartBox(const std::string& dir, const std::vector<std::string>& options,
                       const std::string& logPath) {
    std::vector<std::string> argv = {StbSimPath(), "--port", m_theirs.slavePath(),
                                     "--dir",      dir,      "--once"};
    argv.insert(argv.end(), options.begin(), options.end());
    m_box = std::make_unique<PeerProcess>(argv, "", dir, logPath, logPath + ".out");
}

int BoxLine::WaitBox(int ms) {
    // Also -1 when no box was started.
    return m_box ? m_box->Wait(ms) : -1;
}

std::vector<BoxLine::Byte> BoxLine::Carried(int direction) const {
    std::lock_guard lock(m_mutex);
    return m_carried[direction];
}

std::string BoxLine::Text(int direction) const {
    std::string s;
    for (const Byte& b : Carried(direction)) {
        s += static_cast<char>(b.value);
    }
    return s;
}

std::string BoxLine::Shown(int direction, std::size_t n) const {
    std::string s;
    std::vector<Byte> bytes = Carried(direction);
    for (std::size_t i = 0; i < bytes.size() && i < n; ++i) {
        std::uint8_t b = bytes[i].value;
        if (b >= 0x20 && b < 0x7F) {
            s += static_cast<char>(b);
        } else {
            char tmp[8];
            std::snprintf(tmp, sizeof tmp, "<%02x>", b);
            s += tmp;
        }
    }
    return s;
}

} // namespace testline
