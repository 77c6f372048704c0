// SPDX-License-Identifier: GPL-3.0-or-later
// The generated files under fuzz_channel_table's bytes.

#include "fuzz/channel_round_trip.h"
#include "tools/mkchannels/mkchannels.h"

// Builds five parameter sets from one reused Params: the third keeps r1a from the second and turns
// wrapping off, while p = {} restores the defaults before each of the last two.
std::vector<mkchannels::Params> ChannelTableBases() {
    std::vector<mkchannels::Params> all;
    mkchannels::Params p;
    all.push_back(p);
    p.r1a = true;
    all.push_back(p);
    p.wrapChannelTable = false;
    all.push_back(p);
    p = {};
    p.sectionCount = 9;
    p.numbers = mkchannels::NumberStyle::Mixed;
    all.push_back(p);
    p = {};
    p.r1a = true;
    p.sectionCount = 6;
    p.numbers = mkchannels::NumberStyle::ZeroX;
    all.push_back(p);
    return all;
}
