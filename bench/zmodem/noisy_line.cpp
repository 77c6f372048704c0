// SPDX-License-Identifier: GPL-3.0-or-later
// A full channel data file over a noisy line, many times: our sender to rz,
// sz to our receiver, and sz to rz beside them, on the same kind of line (two
// pseudo-terminals joined by a relay that flips bits or loses bytes in both
// directions). Each run is seeded, so a run that goes wrong can be repeated.
// Prints, per line and pair, how many runs ended complete with the right
// file, how many reported a failure, and how many reported completion with a
// wrong or missing file (which must never happen). Complete is what the
// sending side tells its user for a send (our sender, or sz: the receiver
// answered the ZFIN), and our receiver's verdict for a receive; corrupted
// counts a run where either end claimed success and the file differs. Run
// by hand:
//
//   bench_noisy_line [--runs N] [--from R] [--seed S] [--only ours-rz|sz-ours|sz-rz]
//                    [--line flips-1e-4|flips-1e-3|drops-1e-4] [--verbose]

#include "bench/zmodem/message_ui.h"
#include "link/plain_transfer.h"
#include "tests/support/line_noise.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/zm_defs.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace testline;

namespace {

struct Line {
    const char* name;
    double flips; // per byte: one random bit of the byte flipped
    double drops; // per byte: the byte lost
};

constexpr Line kLines[] = {
    {"flips-1e-4", 1e-4, 0},
    {"flips-1e-3", 1e-3, 0},
    {"drops-1e-4", 0, 1e-4},
};

enum Pair { OURS_TO_RZ, SZ_TO_OURS, SZ_TO_RZ };
constexpr const char* kPairNames[] = {"ours-rz", "sz-ours", "sz-rz"};
constexpr const char* kPairTitles[] = {"our sender -> rz", "sz -> our receiver", "sz -> rz"};

// The messages a user would have seen, for --verbose.
MessageUi g_ui;

enum Outcome { SUCCESS, FAILURE, CORRUPTED };

struct Run {
    Outcome outcome;
    double seconds;
    std::uint64_t flips;
    std::uint64_t drops;
    std::string detail;
};

bool Same(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> got;
    return ReadBytes(path, &got) && got == bytes;
}

// complete: the side that tells the user said the file arrived; claimed:
// any side said so.
Outcome Judge(bool complete, bool claimed, bool same) {
    if (claimed && !same) {
        return CORRUPTED;
    }
    return complete && same ? SUCCESS : FAILURE;
}

Run OneRun(Pair pair, const Line& line, std::uint64_t seed, const std::string& src,
           const std::vector<std::uint8_t>& bytes) {
    const auto start = std::chrono::steady_clock::now();
    TempDir dst;
    PtyPair a, b;
    LineNoise noise(line.flips, line.drops, seed);
    Outcome outcome = FAILURE;
    std::string detail;
    g_ui.messages.clear();
    theSerialPort.SetUi(&g_ui);
    {
        LineRelay relay(a, b, noise.Options());
        if (pair == OURS_TO_RZ) {
            PeerProcess rz({"rz", "-q", "-y"}, b.slavePath(), dst.path(), dst.File("rz.log"));
            int state = ZM_FAILED;
            if (StartPlainSend(theSerialPort, a.slavePath(), src)) {
                state = WaitForTransfer(theSerialPort, 30, 120);
            }
            const int rzExit = rz.Wait(state == ZM_DONE ? 10000 : 1000);
            const bool same = Same(dst.File("aci.bin"), bytes);
            outcome = Judge(state == ZM_DONE, state == ZM_DONE || rzExit == 0, same);
            detail = "ours " + std::to_string(state) + " (" +
                     theSerialPort.Session().m_failureText + "), rz " + std::to_string(rzExit);
        } else if (pair == SZ_TO_OURS) {
            int state = ZM_FAILED;
            if (StartPlainReceive(theSerialPort, a.slavePath(), dst.path())) {
                const std::string folder = src.substr(0, src.rfind('/'));
                PeerProcess sz({"sz", "-q", "aci.bin"}, b.slavePath(), folder, dst.File("sz.log"));
                state = WaitForTransfer(theSerialPort, 30, 120);
                const int szExit = sz.Wait(state == ZM_DONE ? 10000 : 1000);
                detail = "sz " + std::to_string(szExit);
            }
            const bool same = Same(dst.File("aci.bin"), bytes);
            outcome = Judge(state == ZM_DONE, state == ZM_DONE, same);
            detail = "ours " + std::to_string(state) + " (" +
                     theSerialPort.Session().m_failureText + " " +
                     std::string(theSerialPort.Session().zmErrorText, 6) + "), " + detail;
        } else {
            const std::string folder = src.substr(0, src.rfind('/'));
            PeerProcess rz({"rz", "-q", "-y"}, a.slavePath(), dst.path(), dst.File("rz.log"));
            PeerProcess sz({"sz", "-q", "aci.bin"}, b.slavePath(), folder, dst.File("sz.log"));
            const int szExit = sz.Wait(120000);
            // sz ends with 0 once rz has answered its ZFIN, that is with the
            // file complete; rz itself may then wait on for an "OO" that sz
            // lost, so its verdict comes late or never.
            const int rzExit = rz.Wait(szExit == 0 ? 2000 : 1000);
            const bool same = Same(dst.File("aci.bin"), bytes);
            outcome = Judge(szExit == 0, rzExit == 0 || szExit == 0, same);
            detail = "sz " + std::to_string(szExit) + ", rz " + std::to_string(rzExit);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {outcome, seconds, noise.flipped(), noise.dropped(), detail + " " + g_ui.messages};
}

} // namespace

int main(int argc, char** argv) {
    int runs = 50;
    int from = 0;
    std::uint64_t seed = 1;
    std::string only, onlyLine;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--from" && i + 1 < argc) {
            from = std::atoi(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (arg == "--line" && i + 1 < argc) {
            onlyLine = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--runs N] [--from R] [--seed S] [--only ours-rz|sz-ours|sz-rz] "
                "[--line flips-1e-4|flips-1e-3|drops-1e-4] [--verbose]\n",
                argv[0]);
            return 2;
        }
    }
    const auto bytes = mkchannels::Generate(mkchannels::FullParams()).bytes;
    TempDir src;
    WriteBytes(src.File("aci.bin"), bytes);
    std::printf("full channel file, %zu bytes, %d runs per line and pair, seed %llu\n",
                bytes.size(), runs, static_cast<unsigned long long>(seed));
    std::printf("%-11s %-20s %8s %8s %10s %8s\n", "line", "pair", "success", "failure", "corrupted",
                "s/run");
    for (const Line& line : kLines) {
        if (!onlyLine.empty() && onlyLine != line.name) {
            continue;
        }
        for (int p = OURS_TO_RZ; p <= SZ_TO_RZ; ++p) {
            if (!only.empty() && only != kPairNames[p]) {
                continue;
            }
            int counts[3] = {0, 0, 0};
            double seconds = 0;
            for (int r = from; r < from + runs; ++r) {
                // The same damage for every pair in a run of the same seed.
                const std::uint64_t runSeed =
                    LineNoise::Mix(seed * 1000003u + static_cast<std::uint64_t>(r));
                const Run run =
                    OneRun(static_cast<Pair>(p), line, runSeed, src.File("aci.bin"), bytes);
                ++counts[run.outcome];
                seconds += run.seconds;
                if (verbose) {
                    std::fprintf(stderr, "%s %s run %d: %s in %.1f s, %llu flips, %llu drops; %s\n",
                                 line.name, kPairNames[p], r,
                                 run.outcome == SUCCESS   ? "success"
                                 : run.outcome == FAILURE ? "failure"
                                                          : "CORRUPTED",
                                 run.seconds, static_cast<unsigned long long>(run.flips),
                                 static_cast<unsigned long long>(run.drops), run.detail.c_str());
                }
            }
            std::printf("%-11s %-20s %8d %8d %10d %8.1f\n", line.name, kPairTitles[p],
                        counts[SUCCESS], counts[FAILURE], counts[CORRUPTED],
                        runs > 0 ? seconds / runs : 0.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
