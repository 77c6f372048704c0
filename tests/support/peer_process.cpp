// SPDX-License-Identifier: GPL-3.0-or-later
// Peer processes for line tests.

#include "tests/support/peer_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Forks and execs a program with its streams on a terminal or on files, then reaps it and reads
// back what it wrote. Ended and Wait share one state: m_pid is above 0 until one of them reaps the
// child, then it becomes -1 and m_status holds the result. Only Wait records processor time, so an
// exit picked up by Ended leaves m_cpuSeconds at 0.
extern char** environ;

namespace testline {

namespace {

// Whole seconds and microseconds are summed apart: 1.7 s user and 0.6 s system give 1 + 1300000 /
// 1e6 = 2.3.
double CpuSecondsOf(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& argv, const std::string& ttyPath,
                         const std::string& workDir, const std::string& logPath,
                         const std::string& outPath, const std::vector<std::string>& env)
    : m_logPath(logPath), m_outPath(outPath) {
    if (argv.empty()) {
        return;
    }
    std::string program = argv[0];
    if (program.find('/') == std::string::npos) {
        // /bin is taken without a check; a program missing there too shows as exit status 127.
        program = (::access(("/usr/bin/" + program).c_str(), X_OK) == 0 ? "/usr/bin/" : "/bin/") +
                  program;
    }
    // Everything the child needs is prepared before the fork: after it only
    // async-signal-safe calls run.
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    // The given variables come first, so that they win over inherited ones.
    std::vector<char*> envp;
    for (const auto& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    for (char** e = environ; *e != nullptr; ++e) {
        envp.push_back(*e);
    }
    envp.push_back(nullptr);
    const bool withTty = !ttyPath.empty();
    const char* out = outPath.empty() ? "/dev/null" : outPath.c_str();
    const char* tty = ttyPath.c_str();
    const char* dir = workDir.c_str();
    const char* log = logPath.c_str();
    const char* path = program.c_str();
    pid_t pid = ::fork();
    // setsid comes first because only a session leader without a controlling terminal can take one
    // with TIOCSCTTY. Failures leave through _exit, which skips the exit handlers and stream
    // buffers copied from the test.
    if (pid == 0) {
        ::setsid();
        if (withTty) {
            int fd = ::open(tty, O_RDWR);
            if (fd < 0) {
                ::_exit(126);
            }
            ::ioctl(fd, TIOCSCTTY, 0);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
        } else {
            int in = ::open("/dev/null", O_RDONLY);
            int o = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || o < 0) {
                ::_exit(126);
            }
            ::dup2(in, 0);
            ::dup2(o, 1);
        }
        // Opened before chdir, so a relative path counts from the test's directory, not from
        // workDir.
        int e = ::open(log, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (e >= 0) {
            ::dup2(e, 2);
        }
        // Drops the originals of the descriptors duplicated above and what the test had open,
        // which could otherwise hold a line open.
        for (int i = 3; i < 256; ++i) {
            ::close(i);
        }
        if (::chdir(dir) != 0) {
            ::_exit(126);
        }
        ::execve(path, args.data(), envp.data());
        ::_exit(127);
    }
    m_pid = pid;
#ifdef SYS_pidfd_open
    // Without a pidfd m_pidfd stays -1 and Wait falls back to looking every millisecond.
    if (pid > 0) {
        m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    }
#endif
}

PeerProcess::~PeerProcess() {
    // A child that has already ended is just reaped; one still running is killed, so no zombie
    // stays behind.
    Wait(0);
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
    }
}

void PeerProcess::Signal(int sig) {
    // The guard matters after reaping: kill with pid -1 would signal every process the test may
    // signal.
    if (m_pid > 0) {
        ::kill(m_pid, sig);
    }
}

bool PeerProcess::Ended() {
    if (m_pid <= 0) {
        return true;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
        return false;
    }
    m_pid = -1;
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int PeerProcess::Wait(int ms) {
    if (m_pid <= 0) {
        // -2 means no status was ever stored, as after a failed start; later calls get the stored
        // status again.
        return m_status == -2 ? -1 : m_status;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        rusage usage{};
        // Tried before the deadline is checked, so Wait(0) still gets the real status of a
        // finished process.
        pid_t r = ::wait4(m_pid, &status, WNOHANG, &usage);
        if (r == m_pid) {
            m_cpuSeconds = CpuSecondsOf(usage);
            m_pid = -1;
            // Exit code 3 gives 3; death by a signal gives -1.
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return m_status;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            ::kill(m_pid, SIGKILL);
            // What it used until then counts too (an rz still waiting for
            // an "OO" that never came).
            ::wait4(m_pid, &status, 0, &usage);
            m_cpuSeconds = CpuSecondsOf(usage);
            m_pid = -1;
            m_status = -1;
            return -1;
        }
        if (m_pidfd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // Wakes the moment it ends: the benchmarks time the end to a
        // fraction of a millisecond.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        // Rounding up turns 0.4 ms left into a 1 ms poll instead of a busy loop. The poll's result
        // is not needed: wait4 decides on the next round.
        pollfd p{m_pidfd, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
    }
}

std::string PeerProcess::Out() const {
    std::ifstream f(m_outPath);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string PeerProcess::Log() const {
    std::ifstream f(m_logPath);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace testline
