// SPDX-License-Identifier: GPL-3.0-or-later
// Limits of the generator's parameters and the two ready-made parameter sets.

#include "tools/mkchannels/parts.h"

#include <algorithm>
#include <string>

namespace mkchannels {
namespace {

// Both bounds are allowed, and an empty string means the value fits. 1500 TPs give "The number of
// TPs must be 0 to 1400, not 1500."
std::string Range(const char* what, int value, int lo, int hi) {
    if (value >= lo && value <= hi) {
        return {};
    }
    return std::string(what) + " must be " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not " + std::to_string(value) + ".";
}

// TPs and channels the flagged satellites need so that each carries a channel.
int CornerSatellites(const Params& params) {
    // With the three flags on this is 5: satellites 7, 8, 9, the one with the empty name and 1.
    // TpSatellites puts the same ones first, so the two must change together.
    return (params.satellites7to9 ? 3 : 0) + (params.emptyNames ? 1 : 0) +
           (params.hiddenSatellites ? 1 : 0);
}

// The corners of names, satellites and favourites that both corner sets hold.
void EnableRecordCorners(Params& params) {
    // Order gaps, twins, end entries and stale favourites are left to the callers.
    params.hiddenSatellites = true;
    params.emptyNames = true;
    params.highBytes = true;
    params.bigSids = true;
    params.satellites7to9 = true;
    params.favouriteGaps = true;
}

} // namespace

// Reports the first problem found. Ranges come before the checks that combine fields, and the
// writers rely on both for their indices.
std::string CheckParams(const Params& params) {
    const int cap = Capacity(params);
    std::string why = Range("The number of satellites", params.satellites, 0, kMaxSats);
    if (why.empty()) {
        why = Range("The number of TPs", params.tps, 0, kMaxTps);
    }
    if (why.empty()) {
        // One record stays free even in a full file, hence 3271 or, with r1a, 1637 at most.
        why = Range("The number of channels", params.channels, 0, cap - 1);
    }
    if (why.empty()) {
        why = Range("The number of sections", params.sectionCount, kMinSections, kMaxSections);
    }
    // A group's members are distinct channels, so it can't outgrow the channel count: with 60
    // channels, a size of 61 is refused.
    for (int g = 0; g < kFavGroups && why.empty(); ++g) {
        const std::string what = "Favourite group " + std::to_string(g) + "'s size";
        why = Range(what.c_str(), params.favourites[g], 0, std::min(kFavPerGroup, params.channels));
    }
    if (!why.empty()) {
        return why;
    }
    // The record writer takes the channel's number modulo tps, which would divide by zero.
    if (params.channels > 0 && params.tps == 0) {
        return "Channels need at least one TP.";
    }
    if (params.satellites7to9 && params.satellites < 10) {
        return "Channels on satellites 7 to 9 need at least 10 satellites.";
    }
    if (params.emptyNames && params.satellites <= kEmptyNameSatellite) {
        return "An empty satellite name needs at least 3 satellites.";
    }
    if (params.hiddenSatellites && params.satellites < 2) {
        return "Hidden satellites need at least 2 satellites.";
    }
    const int corners = CornerSatellites(params);
    // The k-th channel sits on TP slot k % tps, so with fewer of either a flagged satellite would
    // end up without a channel.
    if (params.tps < corners || params.channels < corners) {
        return "The corner cases asked for need at least " + std::to_string(corners) +
               " TPs and channels.";
    }
    // The twin is channel 1 of the order list, copied from channel 0.
    if (params.twins && params.channels < 2) {
        return "Twins need at least 2 channels.";
    }
    // The first large service ID goes to channel 1 of the order list.
    if (params.bigSids && params.channels < 2) {
        return "Service IDs above 60000 need at least 2 channels.";
    }
    return {};
}

// Groups of 200 leave no room for gaps, end entries or stale entries, so those flags change
// nothing in this set.
Params FullParams(std::uint32_t seed) {
    Params params;
    params.seed = seed;
    params.satellites = kMaxSats;
    params.tps = kMaxTps;
    params.channels = kCapDefault - 1;
    params.favourites.fill(kFavPerGroup);
    return params;
}

Params CornersParams(std::uint32_t seed) {
    Params params;
    params.seed = seed;
    params.satellites = 12;
    params.tps = 40;
    params.channels = 150;
    // Group 0 gets a blank after its third member; group 1 gets none, as nothing follows its
    // third.
    params.favourites = {5, 3, 0, 0, 0, 0, 0, 2};
    EnableRecordCorners(params);
    return params;
}

void EnableAllCorners(Params& params) {
    EnableRecordCorners(params);
    params.orderGaps = true;
    params.satellites = std::max(params.satellites, 10);
    params.tps = std::max(params.tps, 10);
    params.channels = std::max(params.channels, 20);
    // Seven members give two blanks, after the third and the sixth.
    for (int g = 0; g < 3; ++g) {
        params.favourites[g] = std::max(params.favourites[g], 7);
    }
}

} // namespace mkchannels
