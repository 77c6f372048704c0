// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_run.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace clirun {

namespace {

// The environment variable wins over the path compiled in, so the same test binary can be pointed
// at another build. An empty value counts as unset.
std::string BinDir() {
    const char* env = std::getenv("LUMETRA_BIN_DIR");
    return env != nullptr && *env != '\0' ? env : LUMETRA_BIN_DIR;
}

} // namespace

Run RunCli(const std::vector<std::string>& args) {
    return RunProgram("lumetra-cli", args);
}

Run RunProgram(const std::string& name, const std::vector<std::string>& args,
               const std::string& stdoutTo) {
    Run run;
    int out[2];
    int err[2];
    // Without its pipes nothing is started, and the caller gets the default Run with exitCode -1.
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return run;
    }
    const std::string program = BinDir() + "/" + name;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The target is opened without O_CREAT, so it has to exist already. When the open fails,
        // output goes to the pipe instead.
        const int to = stdoutTo.empty() ? out[1] : ::open(stdoutTo.c_str(), O_WRONLY);
        ::dup2(to < 0 ? out[1] : to, STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        ::close(out[1]);
        ::close(err[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // execv finds the end of the arguments by this null pointer. If it fails, the child leaves
        // with 127.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // Both pipes are polled together, so a child that fills one cannot block while the parent
    // waits on the other. End of file shows only because the parent has closed its own write ends.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        // The 30 seconds run anew with each poll, so they limit silence and not the whole run.
        if (::poll(fds, 2, 30000) <= 0) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, which lets the other pipe go on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& p : fds) {
        if (p.fd >= 0) {
            ::close(p.fd);
        }
    }
    int status = 0;
    // A child ended by a signal fails WIFEXITED, and exitCode stays -1.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

} // namespace clirun
