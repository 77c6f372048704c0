// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A peer program (lrzsz's sz or rz) run with its standard input and output
// on a terminal device, in its own session with that terminal as its
// controlling terminal, from a given working directory. It is killed when
// its time is up and at the latest when this object goes.

#include <string>
#include <vector>

namespace testline {

class PeerProcess {
public:
    // argv[0] is looked up in /usr/bin and /bin unless it is a path. stderr
    // goes to logPath. With an empty ttyPath the program runs without a
    // terminal: stdin from /dev/null, stdout to outPath.
    PeerProcess(const std::vector<std::string>& argv, const std::string& ttyPath,
                const std::string& workDir, const std::string& logPath,
                const std::string& outPath = "", const std::vector<std::string>& env = {});
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Sends it a signal while it runs.
    void Signal(int sig);
    // True once it has ended (Wait then returns its status at once).
    bool Ended();
    // Waits up to ms for the exit; kills it when it is still running then.
    // Returns the exit status, or -1 when it had to be killed.
    int Wait(int ms);
    // Processor time (user and system) the program used, in seconds; known
    // once Wait has seen it end.
    double CpuSeconds() const { return m_cpuSeconds; }
    // The program's stderr so far.
    std::string Log() const;
    // Its stdout so far (runs without a terminal only).
    std::string Out() const;

private:
    int m_pid = -1;
    // Readable once the process has ended (-1 where the kernel has none).
    int m_pidfd = -1;
    int m_status = -2;
    double m_cpuSeconds = 0;
    std::string m_logPath;
    std::string m_outPath;
};

} // namespace testline
