// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The box simulator's parts: its console, which answers the editor's
// keystrokes, and the relay that joins the device to lrzsz's sz or rz.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stbsim {

// How the box behaves, misbehaviours included.
struct Options {
    std::string port;
    std::string dir = ".";
    std::string file = "aci.bin";
    bool once = false;
    // Reads everything and answers nothing.
    bool silent = false;
    // The boot menu ends in a partial "Sel" and never says "Select".
    bool noSelect = false;
    // The boot menu says "SSelect".
    bool doubleS = false;
    // The choice of "1" is never answered with the line that says "send".
    bool noReady = false;
    // Stops relaying (both ways) once this many bytes came from the
    // ZMODEM peer; 0: never.
    std::uint64_t stopAfter = 0;
    // Spoils every n-th byte the peer sends; 0: none.
    std::uint64_t noiseEvery = 0;
    // Milliseconds between the reboot command and the boot lines.
    int bootDelayMs = 100;
};

// Writes every byte; false when the device went away.
bool WriteAll(int fd, const void* data, std::size_t size);
bool WriteText(int fd, const std::string& text);

// Runs lrzsz's program (argv[0] "sz" or "rz") in dir on a terminal of its own
// and relays between it and the device fd; `pending` are bytes already read
// from the device that belong to the peer. Returns the program's exit status
// (-1 when it could not run). Once the relay stopped (stopAfter) it never
// returns: the box has hung.
int RunPeer(int fd, const std::vector<std::string>& argv, const Options& options,
            const std::vector<std::uint8_t>& pending);

// Plays the console on fd until the device goes away (or, with once, until
// the first transfer ends, or until the editor cancels: five CANs in a row
// on the console end it with status 4). Returns the exit status.
int RunConsole(int fd, const Options& options);

} // namespace stbsim
