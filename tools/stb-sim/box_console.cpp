// SPDX-License-Identifier: GPL-3.0-or-later
// The box's console: boot lines and the boot menu after the reboot command,
// a shell that starts rz, and the keyword answers of the box's own sending.

#include "tools/stb-sim/stb_sim.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace stbsim {

namespace {

// None of these lines may hold "Select" or "send" before their time, nor
// "Press".
constexpr std::string_view kBootLines = "\r\n\r\nU-Boot 1.1.3 (STB-7100)\r\n"
                                        "DRAM:  64 MB\r\n"
                                        "Flash:  8 MB\r\n"
                                        "Hit z to stop autoboot:  3 ";
// Stops short of the word the other side waits for. RunConsole adds the "Select" part separately,
// so that the options can cut it or double its S.
constexpr std::string_view kMenuHead = "\r\n\r\n  Boot menu\r\n"
                                       "  1. Download the channel data (ZMODEM)\r\n"
                                       "  2. Boot the receiver\r\n";
// Holds "send", the word that --no-ready keeps back.
constexpr std::string_view kReady = "\r\nReady to receive: send the file with ZMODEM\r\n";
constexpr std::string_view kPrompt = "# ";

// REBOOT leads to Booting from every state but Shell, 'z' then to Menu and '1' to Shell. A
// finished rz or a cancel leads back to Idle, the one state in which Press, Select and send are
// answered.
enum class State { Idle, Booting, Menu, Shell };

// CANs in a row that tell the console the editor gave up (a ZMODEM cancel
// sequence typed at it): the box says so and, with --once, ends.
constexpr int kCancelRun = 5;
constexpr int kCancelledStatus = 4;

} // namespace

// write may take only part of the data: of 10 bytes it takes 4, p moves on by 4 and 6 remain for
// the next turn. A result of 0 counts as failure, so the loop cannot spin without progress.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteText(int fd, const std::string& text) {
    return WriteAll(fd, text.data(), text.size());
}

int RunConsole(int fd, const Options& o) {
    State state = State::Idle;
    // The last bytes seen outside the shell, where the keywords are looked for.
    std::string tail;
    std::string line;
    // The size is compared first because the subtraction is unsigned and would wrap on a tail
    // shorter than the word.
    auto endsWith = [&tail](std::string_view word) {
        return tail.size() >= word.size() &&
               std::string_view(tail).substr(tail.size() - word.size()) == word;
    };
    auto say = [fd](std::string_view text) { return WriteAll(fd, text.data(), text.size()); };
    // Kept across reads, so a run split over two of them still counts: 3 CANs ending one read and
    // 2 starting the next make 5.
    int cans = 0;
    std::uint8_t buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The line went away.
            return 0;
        }
        // The whole read is searched before a byte of it is acted on, so a cancel also drops
        // keywords that came in the same read.
        bool cancelled = false;
        for (ssize_t i = 0; i < n && !cancelled; ++i) {
            cans = buf[i] == 0x18 ? cans + 1 : 0;
            cancelled = cans >= kCancelRun;
        }
        if (cancelled) {
            std::fprintf(stderr, "stb-sim: the editor cancelled\n");
            cans = 0;
            if (o.once) {
                return kCancelledStatus;
            }
            state = State::Idle;
            tail.clear();
            line.clear();
            continue;
        }
        // Tested after the cancel, which therefore still ends a silent box under --once.
        if (o.silent) {
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const std::uint8_t c = buf[i];
            // What came after the byte that starts a transfer is the peer's.
            auto rest = [&buf, i, n] { return std::vector<std::uint8_t>(buf + i + 1, buf + n); };
            if (state == State::Shell) {
                // Either byte ends a line, so "ls\r\n" gives the error and then an empty line with
                // just a new prompt. After "rz\r" the "\n" goes to rz through rest().
                if (c == '\r' || c == '\n') {
                    say("\r\n");
                    if (line == "rz") {
                        std::fprintf(stderr, "stb-sim: receiving with rz\n");
                        int status = RunPeer(fd, {"rz", "-q", "-y"}, o, rest());
                        std::fprintf(stderr, "stb-sim: rz ended with %d\n", status);
                        if (o.once) {
                            return status;
                        }
                        state = State::Idle;
                        line.clear();
                        tail.clear();
                        // The remaining bytes were handed to rz; going on with the loop would read
                        // them a second time as console input.
                        break;
                    }
                    if (!line.empty()) {
                        say("sh: " + line + ": not found\r\n");
                    }
                    line.clear();
                    say(kPrompt);
                } else if (c >= 0x20 && c < 0x7F) {
                    line += static_cast<char>(c);
                    say(std::string(1, static_cast<char>(c)));
                }
                continue;
            }
            tail += static_cast<char>(c);
            // Eight bytes are enough for the longest keyword, REBOOT with six, and let a keyword
            // arrive in pieces over several reads.
            if (tail.size() > 8) {
                tail.erase(0, tail.size() - 8);
            }
            if (endsWith("REBOOT")) {
                std::fprintf(stderr, "stb-sim: rebooting\n");
                std::this_thread::sleep_for(std::chrono::milliseconds(o.bootDelayMs));
                say(kBootLines);
                state = State::Booting;
            } else if (state == State::Booting && c == 'z') {
                say(kMenuHead);
                // noSelect wins when both options are set. "SSelect" still contains "Select", but
                // a matcher that throws away the second S after its mismatch misses it.
                say(o.noSelect ? "Sel" : o.doubleS ? "SSelect: " : "Select: ");
                state = State::Menu;
            } else if (state == State::Menu && c == '1' && o.noReady) {
                // Takes the choice and says nothing more.
                say("1");
                state = State::Idle;
            } else if (state == State::Menu && c == '1') {
                say("1");
                say(kReady);
                say(kPrompt);
                state = State::Shell;
                line.clear();
            } else if (state == State::Idle && endsWith("Press")) {
                say("z");
            } else if (state == State::Idle && endsWith("Select")) {
                // Only the end of the tail is compared, so "SSelect" matches too, and the answer
                // goes out at the "t" without waiting for what follows.
                say("1");
            } else if (state == State::Idle && endsWith("send")) {
                std::fprintf(stderr, "stb-sim: sending %s with sz\n", o.file.c_str());
                int status = RunPeer(fd, {"sz", "-q", o.file}, o, rest());
                std::fprintf(stderr, "stb-sim: sz ended with %d\n", status);
                if (o.once) {
                    return status;
                }
                tail.clear();
                break;
            }
        }
    }
}

} // namespace stbsim
