// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pseudo-terminal pair for tests: the master stays with the test, the
// slave is a device path a port (or a peer process) opens. The pair keeps a
// slave descriptor of its own, so the master never sees a hang-up because the
// port closed; closing the master is how a test cuts the line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testline {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return m_master >= 0 && m_slave >= 0; }
    int master() const { return m_master; }
    const std::string& slavePath() const { return m_slavePath; }
    // Closes the master: whoever holds the slave sees the line hang up.
    void CloseMaster();

    // Writes every byte to the master (looping over partial writes).
    bool WriteAll(const void* data, std::size_t size);
    bool WriteAll(const std::vector<std::uint8_t>& bytes) {
        return WriteAll(bytes.data(), bytes.size());
    }
    // Reads from the master what arrives within ms, stopping early once
    // `want` bytes are there (0: read until ms pass in silence).
    std::vector<std::uint8_t> ReadFor(int ms, std::size_t want = 0);

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};

// Raw mode for a terminal descriptor: no echo, no line editing, no CR/LF
// changes, no flow control, 8 bits.
bool MakeRaw(int fd);

} // namespace testline
