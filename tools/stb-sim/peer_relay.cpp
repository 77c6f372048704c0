// SPDX-License-Identifier: GPL-3.0-or-later
// lrzsz as the box's ZMODEM side: the program runs on a pseudo-terminal of
// its own, and every byte between it and the device goes through here, so
// that the box can spoil the line or hang.

#include "tools/stb-sim/stb_sim.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace stbsim {

namespace {

int ExitStatus(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Bytes on their way to one descriptor, written as it takes them.
struct Outbox {
    std::vector<std::uint8_t> bytes;
    std::size_t head = 0;
    bool Empty() const { return head == bytes.size(); }
    void Add(const std::uint8_t* p, std::size_t n) {
        if (Empty()) {
            bytes.clear();
            head = 0;
        }
        bytes.insert(bytes.end(), p, p + n);
    }
    // False when the descriptor went away.
    bool Flush(int fd) {
        while (!Empty()) {
            ssize_t n = ::write(fd, bytes.data() + head, bytes.size() - head);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno == EAGAIN) {
                return true;
            }
            if (n <= 0) {
                return false;
            }
            head += static_cast<std::size_t>(n);
        }
        return true;
    }
};

[[noreturn]] void Hang() {
    for (;;) {
        ::pause();
    }
}

} // namespace

int RunPeer(int fd, const std::vector<std::string>& argv, const Options& o,
            const std::vector<std::uint8_t>& pending) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (master >= 0) {
            ::close(master);
        }
        return -1;
    }
    const char* name = ::ptsname(master);
    int slave = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (slave < 0) {
        ::close(master);
        return -1;
    }
    // Raw before the program starts, so that bytes that arrive before it set
    // up its terminal are neither echoed nor held for a line end.
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(slave);
        ::close(master);
        return -1;
    }
    if (pid == 0) {
        // The program goes with the box.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        if (::chdir(o.dir.c_str()) != 0) {
            ::_exit(126);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    // Never with a pid of its own gone: kill(-1) would reach every process.
    auto stop = [&pid] {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
        }
    };
    Outbox toPeer;
    Outbox toLine;
    toPeer.Add(pending.data(), pending.size());
    std::uint64_t fromPeer = 0;
    bool peerGone = false;
    int status = 0;
    std::uint8_t buf[4096];
    for (;;) {
        if (!toPeer.Flush(master)) {
            peerGone = true;
        }
        if (!toLine.Flush(fd)) {
            // The line went away: the box's side ends.
            stop();
        }
        if (peerGone && toLine.Empty()) {
            break;
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {master, POLLIN, 0}};
        if (!toPeer.Empty()) {
            p[1].events |= POLLOUT;
        }
        if (!toLine.Empty()) {
            p[0].events |= POLLOUT;
        }
        int ready = ::poll(p, peerGone ? 1 : 2, 100);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (p[0].revents & POLLIN) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                toPeer.Add(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                stop();
            }
        }
        if (!peerGone && (p[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) {
                std::size_t take = static_cast<std::size_t>(n);
                bool hang = false;
                if (o.stopAfter > 0 && fromPeer + take >= o.stopAfter) {
                    take = static_cast<std::size_t>(o.stopAfter - fromPeer);
                    hang = true;
                }
                for (std::size_t i = 0; i < take; ++i) {
                    if (o.noiseEvery > 0 && (fromPeer + i + 1) % o.noiseEvery == 0) {
                        buf[i] ^= 0x5A;
                    }
                }
                fromPeer += take;
                toLine.Add(buf, take);
                if (hang) {
                    // The box hangs: what it sent so far goes out, then
                    // nothing more either way.
                    if (pid > 0) {
                        ::kill(pid, SIGSTOP);
                    }
                    toLine.Flush(fd);
                    Hang();
                }
            } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
                // EIO: the program closed its terminal.
                peerGone = true;
            }
        }
        int ws = 0;
        if (::waitpid(pid, &ws, WNOHANG) == pid) {
            status = ExitStatus(ws);
            pid = -1;
            // Whatever it wrote last is still to be read.
            while (true) {
                ssize_t n = ::read(master, buf, sizeof buf);
                if (n <= 0) {
                    break;
                }
                toLine.Add(buf, static_cast<std::size_t>(n));
            }
            peerGone = true;
        }
    }
    if (pid > 0) {
        int ws = 0;
        ::waitpid(pid, &ws, 0);
        status = ExitStatus(ws);
    }
    ::close(master);
    return status;
}

} // namespace stbsim
