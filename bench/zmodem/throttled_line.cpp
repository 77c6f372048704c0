// SPDX-License-Identifier: GPL-3.0-or-later
// A full channel data file over a line paced as a 115200-baud 8N1 cable
// (11 520 bytes/s each way), between whole programs: our sender to rz, sz to
// our receiver, sz to rz beside them, and our sender to our receiver. Each
// time is shown against the line's physical minimum (the file's bytes at
// 11 520 bytes/s) and against lrzsz's own pair; the bytes each sender put on
// the wire show how much of a time is the sender's bytes and how much is
// waiting. A plain program, run by hand:
//
//   bench_throttled_line [--runs N] [--rate BYTES_PER_SECOND]

#include "bench/zmodem/whole_transfer.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace benchline;

int main(int argc, char** argv) {
    int runs = 3;
    int rate = 11520;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--rate" && i + 1 < argc) {
            rate = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--rate BYTES_PER_SECOND]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 1 || rate < 1) {
        return 2;
    }
    const Pair pairs[] = {
        {End::Sz, End::Rz, "sz -> rz"},
        {End::OurSend, End::Rz, "our sender -> rz"},
        {End::Sz, End::OurReceive, "sz -> our receiver"},
        {End::OurSend, End::OurReceive, "our sender -> our receiver"},
    };
    constexpr int kPairs = sizeof pairs / sizeof pairs[0];
    const auto bytes = mkchannels::Generate(mkchannels::FullParams()).bytes;
    testline::TempDir src;
    testline::WriteBytes(src.File("aci.bin"), bytes);
    const double minimum = static_cast<double>(bytes.size()) / rate;
    std::printf("full channel file, %zu bytes; line %d bytes/s each way: minimum %.3f s; "
                "median of %d\n",
                bytes.size(), rate, minimum, runs);
    std::vector<double> seconds[kPairs], both[kPairs];
    std::vector<double> wire[kPairs], back[kPairs];
    int failed[kPairs] = {};
    // Round by round, so that a change in the machine's load falls on every
    // pair alike.
    for (int r = 0; r < runs; ++r) {
        for (int p = 0; p < kPairs; ++p) {
            const Transfer t = RunTransfer(pairs[p], src.path(), "aci.bin", bytes, rate);
            if (!t.ok) {
                ++failed[p];
                std::fprintf(stderr, "%s run %d failed: %s\n", pairs[p].title, r, t.detail.c_str());
                continue;
            }
            seconds[p].push_back(t.seconds);
            both[p].push_back(t.bothSeconds);
            wire[p].push_back(static_cast<double>(t.senderBytes));
            back[p].push_back(static_cast<double>(t.receiverBytes));
        }
    }
    const double lrzsz = Median(seconds[0]);
    std::printf("%-27s %10s %7s %9s %9s %8s %9s %7s %6s\n", "pair", "wire bytes", "x file", "back",
                "time s", "x min", "x sz->rz", "both s", "failed");
    for (int p = 0; p < kPairs; ++p) {
        const double s = Median(seconds[p]);
        const double w = Median(wire[p]);
        std::printf("%-27s %10.0f %7.4f %9.0f %9.3f %8.4f %9.4f %7.3f %6d\n", pairs[p].title, w,
                    w / static_cast<double>(bytes.size()), Median(back[p]), s, s / minimum,
                    lrzsz > 0 ? s / lrzsz : 0.0, Median(both[p]), failed[p]);
    }
    return 0;
}
