// SPDX-License-Identifier: GPL-3.0-or-later
// Pseudo-terminal pairs.

#include "tests/support/pty_pair.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace testline {

// Opens a pseudo-terminal pair, makes its slave raw, and moves bytes through the non-blocking
// master under a deadline. The constructor stops at the first step that fails, leaving a
// descriptor at -1 or the slave unopened, which ok() reports. WriteAll and ReadFor share m_master
// with CloseMaster and stop once it is -1.
bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    // cfmakeraw clears IXON but not the other two.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

PtyPair::PtyPair() {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave cannot be opened until the master has been unlocked.
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        return;
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        return;
    }
    m_slavePath = name;
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave >= 0) {
        MakeRaw(m_slave);
    }
    // WriteAll and ReadFor rely on this: a blocking call would run past their deadlines.
    int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
}

PtyPair::~PtyPair() {
    CloseMaster();
    if (m_slave >= 0) {
        ::close(m_slave);
    }
}

void PtyPair::CloseMaster() {
    if (m_master >= 0) {
        ::close(m_master);
        // Keeps a second call, or the destructor, from closing a number that has since been
        // reused.
        m_master = -1;
    }
}

bool PtyPair::WriteAll(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    // One limit for the whole call, not for each chunk; on false, part of the data may already be
    // written.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (size > 0) {
        if (m_master < 0 || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        ssize_t n = ::write(m_master, p, size);
        if (n > 0) {
            p += n;
            size -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        // The terminal's buffer is full; waiting at most 50 ms lets the deadline be checked again.
        pollfd pf{m_master, POLLOUT, 0};
        ::poll(&pf, 1, 50);
    }
    return true;
}

std::vector<std::uint8_t> PtyPair::ReadFor(int ms, std::size_t want) {
    std::vector<std::uint8_t> out;
    // Set once: arriving bytes do not extend it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::uint8_t buf[65536];
    while (m_master >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // Checked between reads, so more than want can come back: with want 10, a read of 25
        // returns all 25.
        if (left <= 0 || (want > 0 && out.size() >= want)) {
            break;
        }
        pollfd pf{m_master, POLLIN, 0};
        if (::poll(&pf, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            out.insert(out.end(), buf, buf + n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // A hard error ends the reading, but what came before it is still returned.
            break;
        }
    }
    return out;
}

} // namespace testline
