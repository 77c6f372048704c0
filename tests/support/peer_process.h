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
    // argv[0] is looked up in /usr/bin and /bin. stderr goes to logPath.
    PeerProcess(const std::vector<std::string>& argv, const std::string& ttyPath,
                const std::string& workDir, const std::string& logPath);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // Waits up to ms for the exit; kills it when it is still running then.
    // Returns the exit status, or -1 when it had to be killed.
    int Wait(int ms);
    // The program's stderr so far.
    std::string Log() const;

private:
    int m_pid = -1;
    int m_status = -2;
    std::string m_logPath;
};

} // namespace testline
