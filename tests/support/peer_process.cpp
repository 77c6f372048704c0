// Peer processes for line tests.

#include "tests/support/peer_process.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testline {

PeerProcess::PeerProcess(const std::vector<std::string>& argv, const std::string& ttyPath,
                         const std::string& workDir, const std::string& logPath,
                         const std::string& outPath, const std::vector<std::string>& env)
    : m_logPath(logPath), m_outPath(outPath) {
    if (argv.empty()) {
        return;
    }
    std::string program = argv[0];
    if (program.find('/') == std::string::npos) {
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
        int e = ::open(log, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (e >= 0) {
            ::dup2(e, 2);
        }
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
}

PeerProcess::~PeerProcess() {
    Wait(0);
}

void PeerProcess::Signal(int sig) {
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
        return m_status == -2 ? -1 : m_status;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        int status = 0;
        rusage usage{};
        pid_t r = ::wait4(m_pid, &status, WNOHANG, &usage);
        if (r == m_pid) {
            m_cpuSeconds =
                static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            m_pid = -1;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return m_status;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
            m_status = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
