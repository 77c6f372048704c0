// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One seeded run of the reliability campaign: a full channel file over a
// spoiled line between two ends, judged as a user would see it.

#include "tests/support/line_noise.h"

#include <cstdint>
#include <string>
#include <vector>

namespace campaign {

// The two ends: our engine and lrzsz directly, or lumetra-cli (with the
// box's console handshake) and stb-sim.
enum class Pair { OursToRz, SzToOurs, CliToBox, BoxToCli };
inline constexpr Pair kPairs[] = {Pair::OursToRz, Pair::SzToOurs, Pair::CliToBox, Pair::BoxToCli};
const char* PairName(Pair pair);
// True when the file goes from our side to the peer.
bool WeSend(Pair pair);

struct LineSpec {
    testline::LineNoise::Rates rates;
    // Both masters closed once this many bytes went one way; 0: never.
    std::uint64_t cutAfter = 0;
    // Counted in the replies' direction instead of the file's.
    bool cutReplies = false;
};

enum class Outcome {
    Identical, // reported complete, and the file is the one sent
    Reported,  // reported failed with a reason; the old file, or the whole new
               // one, and nothing else left behind
    Wrong,     // reported complete with another file, a damaged file kept where
               // one was, a leftover, or a failure without a reason
};

struct Result {
    Outcome outcome = Outcome::Reported;
    double seconds = 0;
    std::string detail;
};

// The file sent in every run, and the one already in our receiving folder.
struct Files {
    std::vector<std::uint8_t> sent;
    std::vector<std::uint8_t> existing;
    // When set, the file a wrong run left is copied here as wrong-<seed>.bin.
    std::string keepDir;
};

Result RunOnce(Pair pair, const LineSpec& line, std::uint64_t seed, const Files& files);

} // namespace campaign
