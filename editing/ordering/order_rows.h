// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the ordering tools read the tables: which order places list a channel
// (as the channel list's views do), a favourite group's listed entries, and
// the facts of a channel that sorting and matching compare.

#include "db/channel_db.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ordering {

inline std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

// The channel record order place s lists, or -1: an empty entry, a free
// record, a TP outside the table or a satellite without a name. The
// satellite view also leaves out SIDs above 60000 (skipBigSids).
int ListedChannel(const ChannelTables& db, int s, bool skipBigSids = false);

// The order places of the All Channels view, of satellite sat's view and of
// TP tp's view, ascending. The last place is never listed.
std::vector<int> AllChannelsPlaces(const ChannelTables& db);
std::vector<int> SatellitePlaces(const ChannelTables& db, int sat);
std::vector<int> TpPlaces(const ChannelTables& db, int tp);

struct ChannelFacts {
    int record = -1;
    int tp = 0;
    int sat = -1;
    int freq = 0;
    int pol = 0; // 0 V, 1 H, 2 AUTO (a stored 3 shows as H and counts as H)
    int sid = 0; // as the lists show it (the satellite's offset added)
    bool tv = false;
    std::string name; // stored bytes up to the NUL
};
ChannelFacts FactsOf(const ChannelTables& db, int record);

// A stored channel name up to its NUL, and as the lists show it (the box's
// control codes, bytes of 0x80 and more, left out of its first 14 places).
std::string StoredName(const ChannelRecord& rec);
std::string ShownName(const ChannelRecord& rec);
std::string ShownName(const char* name); // a stored name field
std::string SatelliteName(const ChannelTables& db, int sat);
int SidOffset(int sat);

// The listed entries of favourite group g, in list order: the favourite
// slot and the channel it names. The list ends at the first entry in use
// whose channel is 0xFFF; entries out of use, or whose channel has no order
// place with the group's bit, are not listed.
struct GroupMember {
    int slot;
    int record;
};
std::vector<GroupMember> GroupMembers(const ChannelTables& db, int g);
// The first order place naming each channel record (-1: none).
std::vector<int> FirstPlaceOfRecords(const ChannelTables& db, const std::vector<OrderEntry>& order);

// order with the entries of places (ascending) replaced, in turn, by the
// entries that were at from[0], from[1], ...: a permutation among places.
std::vector<OrderEntry> Rearranged(const std::vector<OrderEntry>& order,
                                   const std::vector<int>& places, const std::vector<int>& from);

} // namespace ordering
