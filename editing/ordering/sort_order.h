// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sorting into the stored order: the channels at a set of order places, or
// the listed entries of a favourite group, rearranged among their own
// places by a key, so that Save writes the order the user sorted.

#include "db/channel_db.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ordering {

enum class SortKey {
    Name, // stored bytes, ASCII letters without case
    Sid,  // the SID the lists show
    Sat,  // satellite number, then TP frequency, then SID
    Type, // TV before radio, then name
};

struct SortBy {
    SortKey key = SortKey::Name;
    bool descending = false;
};

// "name", "sid", "sat" or "type", with ":desc" for descending.
std::optional<SortBy> ParseSortBy(std::string_view text);

// Byte order of two stored names with ASCII letters compared without case.
int CompareNames(std::string_view a, std::string_view b);

// db's order list with the entries at places (any order; entries that list
// no channel stay where they are) sorted as by asks among those places. Equal
// keys keep their order, either way round.
std::vector<OrderEntry> SortOrder(const ChannelTables& db, std::vector<int> places, SortBy by);

// db's favourite lists with group g's listed entries sorted among their own
// slots, by name or SID only (nullopt for another key or a group outside
// 0..7). Free entries, the entry ending the list and what follows it stay.
std::optional<std::vector<FavEntry>> SortFavGroup(const ChannelTables& db, int g, SortBy by);

} // namespace ordering
