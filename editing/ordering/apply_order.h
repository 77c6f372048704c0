// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applying a reference order: channels are matched to the reference's rows
// (satellite, TP frequency within 2 MHz, polarization and SID first, then
// the name on the same satellite), the matched take the reference's order
// and the others keep theirs after (or before) them; the reference's
// favourite groups can be taken by the same match.

#include "db/channel_db.h"
#include "editing/ordering/reference.h"

#include <string>
#include <vector>

namespace ordering {

struct ApplyOptions {
    bool unmatchedFirst = false; // the channels the reference lacks go before
    bool favourites = false;     // take the reference's groups and their names
};

struct ApplyResult {
    std::vector<OrderEntry> order;
    std::vector<FavEntry> favs;         // db's unless favourites were taken
    std::vector<std::uint8_t> favNames; // the same
    int matched = 0;                    // channels that took the reference's order
    int kept = 0;                       // channels that kept their own
    bool unmatchedFirst = false;
    std::vector<std::string> notFound; // reference rows no channel matched
    bool favouritesTaken = false;
    int favouritesFound = 0; // group entries that found their channel
    int favouritesAsked = 0; // group entries of the reference
};

// false, with the sentence that says why, when options ask what ref cannot
// give (the favourite groups of a CSV).
bool ApplyReference(const ChannelTables& db, const Reference& ref, const ApplyOptions& options,
                    ApplyResult& result, std::string& error);

// The lines that tell the user what applying did; at most maxRows of the
// rows that found nothing are named (0: all of them).
std::string SummaryText(const ApplyResult& result, std::size_t maxRows = 0);

// order with the entries at places (ascending) rearranged: those at the
// positions of first (indices into places), in that order, then the rest in
// their order; or the rest before them.
std::vector<OrderEntry> OrderWithFirst(const std::vector<OrderEntry>& order,
                                       const std::vector<int>& places,
                                       const std::vector<int>& first, bool restBefore);

} // namespace ordering
