// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/sort_order.h"

#include "editing/ordering/order_rows.h"

#include <algorithm>
#include <tuple>

namespace ordering {

namespace {

// Sorts channels or favourites among the places they already hold, so that everything else stays
// put. SortOrder and SortFavGroup work alike: they gather the facts of the listed entries, have
// SortedPositions rank them through CompareFacts, and copy whole entries from the unchanged table
// into a new one. The caller gets that new table; db is not written.
unsigned char Folded(char ch) {
    // As unsigned, bytes of 0x80 and more sort behind ASCII, whether or not char is signed.
    const auto u = static_cast<unsigned char>(ch);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

int CompareFacts(const ChannelFacts& a, const ChannelFacts& b, SortKey key) {
    auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (key) {
    case SortKey::Name:
        return CompareNames(a.name, b.name);
    case SortKey::Sid:
        return three(a.sid, b.sid);
    case SortKey::Sat:
        // Satellite first, then frequency, then SID: on one satellite, 11000 with SID 900 comes
        // before 11200 with SID 5.
        return three(std::tie(a.sat, a.freq, a.sid), std::tie(b.sat, b.freq, b.sid));
    case SortKey::Type:
        // TV comes first, and names decide within a type. Descending turns both round.
        if (a.tv != b.tv)
            return a.tv ? -1 : 1;
        return CompareNames(a.name, b.name);
    }
    return 0;
}

// Positions 0..n-1 ordered by facts, stable either way round.
std::vector<int> SortedPositions(const std::vector<ChannelFacts>& facts, SortBy by) {
    std::vector<int> pos(facts.size());
    for (std::size_t k = 0; k < pos.size(); ++k)
        pos[k] = static_cast<int>(k);
    std::stable_sort(pos.begin(), pos.end(), [&](int x, int y) {
        const int c = CompareFacts(facts[Idx(x)], facts[Idx(y)], by.key);
        // Equal channels must give false both ways: stable_sort requires it, and it keeps their
        // old order when descending too.
        return by.descending ? c > 0 : c < 0;
    });
    return pos;
}

} // namespace

// Only ":desc" may follow the key: "name:" and "name:asc" are refused, as is a key in capitals.
std::optional<SortBy> ParseSortBy(std::string_view text) {
    SortBy by;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        if (text.substr(colon + 1) != "desc")
            return std::nullopt;
        by.descending = true;
        text = text.substr(0, colon);
    }
    if (text == "name")
        by.key = SortKey::Name;
    else if (text == "sid")
        by.key = SortKey::Sid;
    else if (text == "sat")
        by.key = SortKey::Sat;
    else if (text == "type")
        by.key = SortKey::Type;
    else
        return std::nullopt;
    return by;
}

int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Folded(a[i]);
        const unsigned char y = Folded(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With a common start the shorter name comes first: "News" before "News 2".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::vector<OrderEntry> SortOrder(const ChannelTables& db, std::vector<int> places, SortBy by) {
    // Rearranged wants places ascending and without repeats; unique drops only neighbours, so the
    // sort must come first.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // A place that lists nothing leaves the selection and so keeps its entry.
    std::erase_if(places, [&](int s) { return ListedChannel(db, s) < 0; });
    std::vector<ChannelFacts> facts;
    facts.reserve(places.size());
    for (int s : places)
        facts.push_back(FactsOf(db, ListedChannel(db, s)));
    std::vector<int> from;
    from.reserve(places.size());
    // With places {2, 5, 9} and ranks {2, 0, 1}, from is {9, 2, 5}: place 2 receives the entry of
    // place 9.
    for (int k : SortedPositions(facts, by))
        from.push_back(places[Idx(k)]);
    return Rearranged(db.m_order, places, from);
}

std::optional<std::vector<FavEntry>> SortFavGroup(const ChannelTables& db, int g, SortBy by) {
    if (g < 0 || g >= FAV_GROUPS || (by.key != SortKey::Name && by.key != SortKey::Sid))
        return std::nullopt;
    std::vector<FavEntry> favs = db.m_favs;
    const std::vector<GroupMember> members = GroupMembers(db, g);
    std::vector<ChannelFacts> facts;
    facts.reserve(members.size());
    for (const GroupMember& m : members)
        facts.push_back(FactsOf(db, m.record));
    const std::vector<int> pos = SortedPositions(facts, by);
    // Reads db.m_favs because favs is being overwritten. Slots that GroupMembers leaves out keep
    // their entries.
    for (std::size_t k = 0; k < members.size(); ++k)
        favs[Idx(members[k].slot)] = db.m_favs[Idx(members[Idx(pos[k])].slot)];
    return favs;
}

} // namespace ordering
