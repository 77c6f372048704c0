// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial line to a simulated box: two pseudo-terminal pairs joined by a
// relay that records every byte with the time it went by, and stb-sim on the
// far end. The near end's device path is what the editor's port opens.

#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testline {

class BoxLine {
public:
    struct Byte {
        std::uint8_t value;
        std::chrono::steady_clock::time_point at;
    };

    // bytesPerSecond > 0 slows the line to that rate in each direction, so
    // that a transfer lasts long enough to be cancelled half-way.
    explicit BoxLine(int bytesPerSecond = 0);
    ~BoxLine();
    BoxLine(const BoxLine&) = delete;
    BoxLine& operator=(const BoxLine&) = delete;

    // Starts stb-sim on the far end, once (it ends after one transfer), with
    // dir as the box's folder and extra options; its stderr goes to logPath.
    void StartBox(const std::string& dir, const std::vector<std::string>& options,
                  const std::string& logPath);
    // Waits up to ms for the box to end; its exit status, -1 when killed.
    int WaitBox(int ms);
    std::string BoxLog() const { return m_box ? m_box->Log() : std::string(); }

    const std::string& Device() const { return m_ours.slavePath(); }
    // What went from the editor to the box (direction 0) and back (1), in order.
    std::vector<Byte> Carried(int direction) const;
    std::string Text(int direction) const;
    // The first n bytes of a direction, non-printing bytes as <xx>.
    std::string Shown(int direction, std::size_t n = 400) const;

private:
    PtyPair m_ours;
    PtyPair m_theirs;
    mutable std::mutex m_mutex;
    std::vector<Byte> m_carried[2];
    std::unique_ptr<LineRelay> m_relay;
    std::unique_ptr<PeerProcess> m_box;
};

// The stb-sim program under test.
std::string StbSimPath();

} // namespace testline
