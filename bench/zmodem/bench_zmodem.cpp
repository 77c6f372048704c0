// SPDX-License-Identifier: GPL-3.0-or-later
// Our programs against lrzsz's, whole processes: lumetra-cli send and
// receive (without the console handshake) and sz and rz, in each pairing,
// over two pseudo-terminals joined by a relay as fast as the terminals go.
// A 2 MB file of random bytes and a full channel data file; the time from
// the receiver's start until the sender ended (the file complete), the
// processor time both programs used (which a loaded machine does not
// change), and each program's time to its first byte at the far end; median
// of 5, each also against lrzsz's pair: the ratio of the medians, and the
// median of the ratios within each round (the pairs run one after the other,
// so a load that comes and goes falls on all of a round alike). Then where
// the time went (the opening exchange, the stream, the closing one), and
// start-up alone: lumetra-cli --help against sz --help. A plain program, run
// by hand:
//
//   bench_zmodem [--runs N]

#include "bench/zmodem/whole_transfer.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace benchline;

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(gen() >> 24);
    }
    return bytes;
}

void Compare(const char* title, const std::vector<std::uint8_t>& bytes, int runs) {
    const Pair pairs[] = {
        {End::Sz, End::Rz, "sz -> rz"},
        {End::OurSend, End::OurReceive, "lumetra-cli send -> receive"},
        {End::OurSend, End::Rz, "lumetra-cli send -> rz"},
        {End::Sz, End::OurReceive, "sz -> lumetra-cli receive"},
    };
    constexpr int kPairs = sizeof pairs / sizeof pairs[0];
    testline::TempDir src;
    testline::WriteBytes(src.File("file.bin"), bytes);
    std::vector<double> ms[kPairs], cpu[kPairs], senderFirst[kPairs], receiverFirst[kPairs],
        wire[kPairs], paired[kPairs], opening[kPairs], stream[kPairs], closing[kPairs];
    int failed[kPairs] = {};
    for (int r = 0; r < runs; ++r) {
        // Each pair's time against lrzsz's in the same round, a moment apart:
        // the machine's load, which comes and goes over seconds, falls on
        // both alike.
        double lrzszThisRound = 0;
        for (int p = 0; p < kPairs; ++p) {
            const Transfer t = RunTransfer(pairs[p], src.path(), "file.bin", bytes, 0);
            if (!t.ok) {
                ++failed[p];
                std::fprintf(stderr, "%s run %d failed: %s\n", pairs[p].title, r, t.detail.c_str());
                continue;
            }
            if (p == 0) {
                lrzszThisRound = t.seconds;
            }
            if (lrzszThisRound > 0) {
                paired[p].push_back(t.seconds / lrzszThisRound);
            }
            ms[p].push_back(1000.0 * t.seconds);
            cpu[p].push_back(t.cpuMs);
            senderFirst[p].push_back(t.senderFirstByteMs);
            receiverFirst[p].push_back(t.receiverFirstByteMs);
            wire[p].push_back(static_cast<double>(t.senderBytes));
            opening[p].push_back(t.openingMs);
            stream[p].push_back(t.streamMs);
            closing[p].push_back(t.closingMs);
        }
    }
    std::printf("\n%s, %zu bytes, fast line, median of %d\n", title, bytes.size(), runs);
    std::printf("%-28s %9s %9s %9s %8s %9s %14s %16s %10s %6s\n", "pair", "total ms", "x sz->rz",
                "x paired", "cpu ms", "x sz->rz", "sender 1st ms", "receiver 1st ms", "wire bytes",
                "failed");
    const double lrzsz = Median(ms[0]);
    const double lrzszCpu = Median(cpu[0]);
    for (int p = 0; p < kPairs; ++p) {
        const double m = Median(ms[p]);
        const double c = Median(cpu[p]);
        std::printf("%-28s %9.1f %9.3f %9.3f %8.1f %9.3f %14.2f %16.2f %10.0f %6d\n",
                    pairs[p].title, m, lrzsz > 0 ? m / lrzsz : 0.0, Median(paired[p]), c,
                    lrzszCpu > 0 ? c / lrzszCpu : 0.0, Median(senderFirst[p]),
                    Median(receiverFirst[p]), Median(wire[p]), failed[p]);
    }
    std::printf("%-28s %9s %9s %9s\n", "where the time went, ms", "opening", "stream", "closing");
    for (int p = 0; p < kPairs; ++p) {
        std::printf("%-28s %9.2f %9.2f %9.2f\n", pairs[p].title, Median(opening[p]),
                    Median(stream[p]), Median(closing[p]));
    }
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 1) {
        return 2;
    }
    Compare("2 MB random", RandomBytes(2 * 1024 * 1024, 5), runs);
    Compare("full channel file", mkchannels::Generate(mkchannels::FullParams()).bytes, runs);
    constexpr int kStarts = 200;
    const auto starts = MedianRunsMs({{"sz", "--help"}, {OurCli(), "--help"}}, kStarts);
    const double sz = starts[0];
    const double ours = starts[1];
    std::printf("\nstart-up, median of %d\n%-28s %9.3f ms\n%-28s %9.3f ms  (x %.2f)\n", kStarts,
                "sz --help", sz, "lumetra-cli --help", ours, sz > 0 ? ours / sz : 0.0);
    return 0;
}
