// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/order_rows.h"

#include <algorithm>
#include <cstring>

namespace ordering {

namespace {

// Decides which order places show a channel and collects the facts that sorting, matching and
// duplicate search compare. The view functions put each place through ListedChannel, which goes
// from order entry to record, to TP, to satellite name, and gives up at the first step that fails.
// GroupMembers takes another way, from favourite slot to record to that record's first order
// place, so it can yield channels that no view lists. The tables are only read; Rearranged builds
// a new list.
int PlacesListed(const ChannelTables& db) {
    // With a capacity of 5000 and 4000 entries this is 3999, so callers visit places 0 to 3998. It
    // can be -1 for an empty table: the loops then do nothing, but a reserve needs the clamp to 0.
    return std::min<int>(db.m_capacity, static_cast<int>(db.m_order.size())) - 1;
}

int SatOfTp(const ChannelTables& db, int tp) {
    // TP numbers count from 1, so TP 1 is m_tps[0]. A table shorter than MAX_TPS is not used at
    // all.
    if (tp < 1 || tp > MAX_TPS || db.m_tps.size() < Idx(MAX_TPS))
        return -1;
    return db.m_tps[Idx(tp - 1)].satIndex;
}

} // namespace

int ListedChannel(const ChannelTables& db, int s, bool skipBigSids) {
    if (s < 0 || Idx(s) >= db.m_order.size())
        return -1;
    const int c = ChannelDb::GetOrderField(db.m_order[Idx(s)], ORD_CHANNEL);
    if (c >= db.m_capacity)
        return -1;
    const ChannelRecord* r = db.Channel(c);
    if (!r)
        return -1;
    // Compares the stored SID, before SidOffset is added; 60000 itself still passes.
    if (skipBigSids && ChannelDb::Swap16(r->serviceId) > 60000)
        return -1;
    const int sat = SatOfTp(db, ChannelDb::Swap16(r->tpNumber));
    const std::uint8_t* name = db.SatName(sat);
    if (!name || name[0] == 0)
        return -1;
    return c;
}

std::vector<int> AllChannelsPlaces(const ChannelTables& db) {
    std::vector<int> places;
    const int n = PlacesListed(db);
    places.reserve(Idx(std::max(n, 0)));
    for (int s = 0; s < n; ++s)
        if (ListedChannel(db, s) >= 0)
            places.push_back(s);
    return places;
}

std::vector<int> SatellitePlaces(const ChannelTables& db, int sat) {
    std::vector<int> places;
    const int n = PlacesListed(db);
    for (int s = 0; s < n; ++s) {
        const int c = ListedChannel(db, s, true);
        // Channel(c) needs no null check, as ListedChannel returned c only after finding its
        // record.
        if (c >= 0 && SatOfTp(db, ChannelDb::Swap16(db.Channel(c)->tpNumber)) == sat)
            places.push_back(s);
    }
    return places;
}

// SIDs above 60000 stay in, unlike in SatellitePlaces.
std::vector<int> TpPlaces(const ChannelTables& db, int tp) {
    std::vector<int> places;
    const int n = PlacesListed(db);
    for (int s = 0; s < n; ++s) {
        const int c = ListedChannel(db, s);
        if (c >= 0 && ChannelDb::Swap16(db.Channel(c)->tpNumber) == tp)
            places.push_back(s);
    }
    return places;
}

// A stored SID of 100 is shown as 2100 on satellite 7 and as 1100 on satellite 8.
int SidOffset(int sat) {
    if (sat == 7)
        return 2000;
    if (sat == 8 || sat == 9)
        return 1000;
    return 0;
}

std::string StoredName(const ChannelRecord& rec) {
    // A name that fills the whole field has no NUL, hence the bounded length.
    return std::string(rec.name, strnlen(rec.name, CHANNEL_NAME_LEN));
}

std::string ShownName(const ChannelRecord& rec) {
    return ShownName(rec.name);
}

// The 14 places are counted in the text as it shrinks: each removed byte draws the next one in,
// which is tested in turn. Such bytes that end up behind the 14th place stay.
std::string ShownName(const char* name) {
    std::string text(name, strnlen(name, CHANNEL_NAME_LEN));
    // Bytes with the top bit set are the box's control codes (colours,
    // emphasis); the box shows none of them in the first 14 places.
    for (std::size_t i = 0; i < 14 && i < text.size(); ++i)
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0x80))
            text.erase(i, 1);
    return text;
}

std::string SatelliteName(const ChannelTables& db, int sat) {
    const std::uint8_t* slot = db.SatName(sat);
    if (!slot)
        return {};
    const char* p = reinterpret_cast<const char*>(slot);
    return std::string(p, strnlen(p, SAT_NAME_LEN));
}

ChannelFacts FactsOf(const ChannelTables& db, int record) {
    ChannelFacts f;
    const ChannelRecord* r = db.Channel(record);
    if (!r)
        return f;
    f.record = record;
    f.tp = ChannelDb::Swap16(r->tpNumber);
    f.sat = SatOfTp(db, f.tp);
    // A satellite found means that SatOfTp has checked the TP number, so the index below is within
    // the table.
    if (f.sat >= 0) {
        const TpRecord& t = db.m_tps[Idx(f.tp - 1)];
        f.freq = ChannelDb::Swap16(t.frequency);
        f.pol = ChannelDb::GetTpPolarization(t.ModeWord());
        if (f.pol == 3)
            f.pol = 1;
    }
    f.sid = ChannelDb::Swap16(r->serviceId) + SidOffset(f.sat);
    f.tv = ChannelDb::GetChannelFlag(r->flags, CHF_SERVICE_TYPE) == 1;
    f.name = StoredName(*r);
    return f;
}

std::vector<int> FirstPlaceOfRecords(const ChannelTables& db,
                                     const std::vector<OrderEntry>& order) {
    std::vector<int> first(Idx(std::max(db.m_capacity, 0)), -1);
    const int n = std::min<int>(db.m_capacity, static_cast<int>(order.size()));
    for (int s = 0; s < n; ++s) {
        const int c = ChannelDb::GetOrderField(order[Idx(s)], ORD_CHANNEL);
        // Later places naming the same record must not overwrite the first.
        if (c < db.m_capacity && first[Idx(c)] < 0)
            first[Idx(c)] = s;
    }
    return first;
}

std::vector<GroupMember> GroupMembers(const ChannelTables& db, int g) {
    std::vector<GroupMember> members;
    if (g < 0 || g >= FAV_GROUPS || db.m_favs.size() < Idx(FAV_GROUPS * FAV_PER_GROUP))
        return members;
    const std::vector<int> first = FirstPlaceOfRecords(db, db.m_order);
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = db.m_favs[Idx(s)];
        // Tested before the end mark, so that a slot out of use is skipped and cannot end the
        // list, whatever channel it holds.
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1)
            continue;
        const int c = ChannelDb::GetFavField(fav, FAV_CHANNEL);
        if (c == ORD_EMPTY_CHANNEL)
            break;
        if (c >= db.m_capacity || first[Idx(c)] < 0)
            continue;
        const OrderEntry entry = db.m_order[Idx(first[Idx(c)])];
        // Only the record's first order place is asked. For group 3 the bit tested is 8.
        if (!(ChannelDb::GetOrderField(entry, ORD_FAV_MASK) & (1 << g)))
            continue;
        members.push_back({s, c});
    }
    return members;
}

std::vector<OrderEntry> Rearranged(const std::vector<OrderEntry>& order,
                                   const std::vector<int>& places, const std::vector<int>& from) {
    std::vector<OrderEntry> out = order;
    // Reads from order, not out, whose entries may be overwritten already: places {2, 5} with from
    // {5, 2} swaps the two. from must hold the same places as places, or entries are lost or
    // doubled.
    for (std::size_t k = 0; k < places.size() && k < from.size(); ++k)
        out[Idx(places[k])] = order[Idx(from[k])];
    return out;
}

} // namespace ordering
