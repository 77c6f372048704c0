// SPDX-License-Identifier: GPL-3.0-or-later
// The reliability campaign: a full channel file, many seeded runs per pair
// of ends and kind of spoiled line, counted as identical (complete, the right
// file), reported (failed with a reason, the old file kept, nothing left
// behind) or wrong (anything else: a damaged file reported complete, a
// damaged or partial file where the old one was, a silent failure). Wrong
// must stay 0. Each wrong run is printed with its seed, so that it can be
// repeated with --from and --runs 1. Run by hand, or sharded by
// scripts/benchmarks/line_campaign.sh:
//
//   bench_line_campaign [--runs N] [--cut-runs N] [--from R] [--seed S]
//                       [--only ours-rz|sz-ours|cli-box|box-cli]
//                       [--line flips-1e-4|mixed|cut-data|cut-replies] [--keep DIR]
//                       [--verbose]
//
// --keep DIR copies the file each wrong run left into DIR.

#include "bench/reliability/campaign_run.h"

#include "tests/support/line_noise.h"
#include "tools/mkchannels/mkchannels.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace campaign;

namespace {

struct LineKind {
    const char* name;
    testline::LineNoise::Rates rates;
    // Cut runs: the offset is drawn from the run's seed, below this bound
    // plus the file's length (cutInFile) or below it alone.
    std::uint64_t cutBound;
    bool cutInFile;
    bool cutReplies;
};

constexpr LineKind kLines[] = {
    {"flips-1e-4", {1e-4, 0, 0, 0}, 0, false, false},
    {"mixed", {1e-4, 2e-5, 2e-5, 2e-5}, 0, false, false},
    {"cut-data", {}, 4096, true, false},
    {"cut-replies", {}, 200, false, true},
};

const char* OutcomeName(Outcome o) {
    return o == Outcome::Identical ? "identical" : o == Outcome::Reported ? "reported" : "WRONG";
}

} // namespace

int main(int argc, char** argv) {
    int runs = 200;
    int cutRuns = 40;
    int from = 0;
    std::uint64_t seed = 1;
    std::string only, onlyLine;
    bool verbose = false;
    std::string keepDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--runs" && more) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--cut-runs" && more) {
            cutRuns = std::atoi(argv[++i]);
        } else if (arg == "--from" && more) {
            from = std::atoi(argv[++i]);
        } else if (arg == "--seed" && more) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--only" && more) {
            only = argv[++i];
        } else if (arg == "--line" && more) {
            onlyLine = argv[++i];
        } else if (arg == "--keep" && more) {
            keepDir = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--runs N] [--cut-runs N] [--from R] [--seed S] "
                "[--only ours-rz|sz-ours|cli-box|box-cli] "
                "[--line flips-1e-4|mixed|cut-data|cut-replies] [--keep DIR] [--verbose]\n",
                argv[0]);
            return 2;
        }
    }
    Files files;
    files.sent = mkchannels::Generate(mkchannels::FullParams()).bytes;
    files.existing = mkchannels::Generate(mkchannels::FullParams(2)).bytes;
    files.keepDir = keepDir;
    std::printf("full channel file, %zu bytes, seed %llu\n", files.sent.size(),
                static_cast<unsigned long long>(seed));
    std::printf("%-6s %-11s %-8s %9s %9s %6s %7s\n", "result", "line", "pair", "identical",
                "reported", "wrong", "s/run");
    int wrongTotal = 0;
    for (const LineKind& kind : kLines) {
        if (!onlyLine.empty() && onlyLine != kind.name) {
            continue;
        }
        const int n = kind.cutBound > 0 ? cutRuns : runs;
        for (Pair pair : kPairs) {
            if (!only.empty() && only != PairName(pair)) {
                continue;
            }
            int counts[3] = {0, 0, 0};
            double seconds = 0;
            for (int r = from; r < from + n; ++r) {
                // The same damage for every pair in a run of the same seed.
                const std::uint64_t runSeed =
                    testline::LineNoise::Mix(seed * 1000003u + static_cast<std::uint64_t>(r));
                LineSpec line{kind.rates, 0, kind.cutReplies};
                if (kind.cutBound > 0) {
                    const std::uint64_t bound =
                        kind.cutBound + (kind.cutInFile ? files.sent.size() : 0);
                    line.cutAfter = 1 + testline::LineNoise::Mix(runSeed) % bound;
                }
                const Result res = RunOnce(pair, line, runSeed, files);
                ++counts[static_cast<int>(res.outcome)];
                seconds += res.seconds;
                if (verbose || res.outcome == Outcome::Wrong) {
                    std::fprintf(stderr, "%s %s run %d (seed %llu, cut %llu): %s in %.1f s; %s\n",
                                 kind.name, PairName(pair), r,
                                 static_cast<unsigned long long>(seed),
                                 static_cast<unsigned long long>(line.cutAfter),
                                 OutcomeName(res.outcome), res.seconds, res.detail.c_str());
                }
            }
            wrongTotal += counts[2];
            std::printf("%-6s %-11s %-8s %9d %9d %6d %7.1f\n", "result", kind.name, PairName(pair),
                        counts[0], counts[1], counts[2], n > 0 ? seconds / n : 0.0);
            std::fflush(stdout);
        }
    }
    return wrongTotal == 0 ? 0 : 1;
}
