// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One transfer between two whole programs over two pseudo-terminals joined
// by a relay (fast, or slowed to a serial line's pace): lrzsz's sz and rz and
// our lumetra-cli send and receive (without the console handshake), in any
// pairing. Times, bytes on the wire and the time to the first byte of each
// end, for the benchmarks that compare our programs with lrzsz's.

#include <cstdint>
#include <string>
#include <vector>

namespace benchline {

enum class End { Sz, Rz, OurSend, OurReceive };

struct Pair {
    End sender;
    End receiver;
    const char* title;
};

struct Transfer {
    bool ok = false;
    // From the receiver's start until the sender ended (it ends once the
    // receiver has answered its ZFIN: the file is complete).
    double seconds = 0;
    // Until both had ended (rz waits on for an "OO" that sz lost).
    double bothSeconds = 0;
    // From each program's start to its first byte at the far end.
    double senderFirstByteMs = 0;
    double receiverFirstByteMs = 0;
    // Where the time went: from the receiver's start until the sender's
    // first byte reached the far end, from then until its last byte did,
    // and from then until the sender ended.
    double openingMs = 0;
    double streamMs = 0;
    double closingMs = 0;
    // Processor time both programs used, in ms: what the machine's load
    // does not change.
    double cpuMs = 0;
    std::uint64_t senderBytes = 0;
    std::uint64_t receiverBytes = 0;
    std::string detail;
};

// Sends `srcDir`/`name` (holding `bytes`) with the pair; bytesPerSecond 0
// for a line as fast as the terminals go.
Transfer RunTransfer(const Pair& pair, const std::string& srcDir, const std::string& name,
                     const std::vector<std::uint8_t>& bytes, int bytesPerSecond);

double Median(std::vector<double> values);

// Median wall time in ms of `runs` runs of each program (taking turns), with
// their output thrown away.
std::vector<double> MedianRunsMs(const std::vector<std::vector<std::string>>& programs, int runs);

// Where lumetra-cli was built, unless the environment's LUMETRA_CLI names
// another program.
std::string OurCli();

} // namespace benchline
