// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/apply_order.h"

#include "editing/ordering/order_rows.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace ordering {

namespace {

// The limit itself still matches: a reference frequency of 11200 accepts 11198 to 11202, and 11203
// is too far.
constexpr int FREQ_TOLERANCE_MHZ = 2;

using Positions = std::unordered_map<std::string, std::vector<int>>;

// The channels a reference can match, indexed for the search. The vectors places, facts and shown
// run in parallel, and the maps hold positions k in them, neither order places nor record numbers.
// satNames is indexed by satellite number instead.
struct Ours {
    std::vector<int> places;
    std::vector<ChannelFacts> facts;
    std::vector<std::string> shown; // names as the lists show them
    std::vector<std::string> satNames;
    std::unordered_map<int, std::vector<int>> bySid;
    Positions byName;
    Positions byShownName;
};

// Each place must hold an entry whose record exists, since the result of db.Channel is
// dereferenced without a test.
Ours ReadOurs(const ChannelTables& db, std::vector<int> places) {
    Ours o;
    o.places = std::move(places);
    o.facts.reserve(o.places.size());
    o.shown.reserve(o.places.size());
    for (int sat = 0; sat < MAX_SATS; ++sat)
        o.satNames.push_back(SatelliteName(db, sat));
    for (std::size_t k = 0; k < o.places.size(); ++k) {
        const int c = ChannelDb::GetOrderField(db.m_order[Idx(o.places[k])], ORD_CHANNEL);
        o.facts.push_back(FactsOf(db, c));
        o.shown.push_back(ShownName(*db.Channel(c)));
        const int pos = static_cast<int>(k);
        // Positions are appended in ascending k, so a search through one of these lists meets
        // channels in the order of places.
        o.bySid[o.facts.back().sid].push_back(pos);
        // Empty names are not indexed, so a nameless channel can be matched by SID but not by
        // name.
        if (!o.facts.back().name.empty())
            o.byName[o.facts.back().name].push_back(pos);
        if (!o.shown.back().empty())
            o.byShownName[o.shown.back()].push_back(pos);
    }
    return o;
}

// The places of channels that can be favourites without being listed: the
// first place of a record in use that the channel list leaves out.
std::vector<int> UnlistedPlaces(const ChannelTables& db) {
    std::vector<int> places;
    const std::vector<int> first = FirstPlaceOfRecords(db, db.m_order);
    const int n = std::min<int>(db.m_capacity, static_cast<int>(db.m_order.size()));
    for (int s = 0; s < n; ++s) {
        const int c = ChannelDb::GetOrderField(db.m_order[Idx(s)], ORD_CHANNEL);
        // The capacity test comes first because c indexes first and is passed to Channel. A later
        // place of a record is skipped, so that a record is offered once.
        if (c >= db.m_capacity || first[Idx(c)] != s || !db.Channel(c) ||
            db.Channel(c)->tpNumber == 0)
            continue;
        // The final place of the range counts as unlisted without asking ListedChannel.
        if (s + 1 == n || ListedChannel(db, s) < 0)
            places.push_back(s);
    }
    return places;
}

// Checks just what the row gives: a satellite number, a satellite name, both or neither. A row
// with neither fits a channel of any satellite.
bool SameSatellite(const Ours& o, int k, const RefRow& r) {
    const ChannelFacts& f = o.facts[Idx(k)];
    if (r.sat && f.sat != *r.sat)
        return false;
    // The range test guards the index into satNames; a channel with a satellite number outside it
    // cannot match a row that names its satellite.
    if (r.satName && (f.sat < 0 || f.sat >= MAX_SATS || o.satNames[Idx(f.sat)] != *r.satName))
        return false;
    return true;
}

// A criterion the row lacks is passed over, so a row without frequency, polarization and TP number
// fits any channel here.
bool SameTp(const Ours& o, int k, const RefRow& r) {
    const ChannelFacts& f = o.facts[Idx(k)];
    if (r.freq && std::abs(f.freq - *r.freq) > FREQ_TOLERANCE_MHZ)
        return false;
    if (r.pol && f.pol != *r.pol)
        return false;
    // The TP number counts only when the row has no frequency. A row with 11200 MHz and TP 7
    // therefore still fits a channel at 11201 MHz on TP 9, if the polarization agrees.
    if (r.tp && !r.freq && f.tp != *r.tp)
        return false;
    return true;
}

// The row says whether its name is in the shown or the stored form, and the same form of the
// channel's name is compared. A row without a name gives false.
bool SameName(const Ours& o, int k, const RefRow& r) {
    return r.name && (r.shownName ? o.shown[Idx(k)] : o.facts[Idx(k)].name) == *r.name;
}

// Returns a position in o, or -1. A channel must be free and agree in SID, satellite and TP; the
// name merely chooses between several such channels.
int MatchBySid(const Ours& o, const RefRow& r, const std::vector<bool>& taken) {
    if (!r.sid)
        return -1;
    const auto it = o.bySid.find(*r.sid);
    if (it == o.bySid.end())
        return -1;
    // Twins (one TP, one SID) are told apart by their names where they can be.
    int first = -1;
    // If positions 4 and 9 both fit and the row's name is that of 9, then 9 is returned although 4
    // came first. If neither has the name, the answer is 4.
    for (int k : it->second) {
        if (taken[Idx(k)] || !SameSatellite(o, k, r) || !SameTp(o, k, r))
            continue;
        if (SameName(o, k, r))
            return k;
        if (first < 0)
            first = k;
    }
    return first;
}

// Neither SID nor TP is looked at here, so a channel whose SID or TP differs from the reference
// can still be found by its name on the same satellite. The first free one wins.
int MatchByName(const Ours& o, const RefRow& r, const std::vector<bool>& taken) {
    if (!r.name || r.name->empty())
        return -1;
    const Positions& names = r.shownName ? o.byShownName : o.byName;
    const auto it = names.find(*r.name);
    if (it == names.end())
        return -1;
    for (int k : it->second)
        if (!taken[Idx(k)] && SameSatellite(o, k, r))
            return k;
    return -1;
}

// Each row's match among o, exact matches first, so that a match by name
// never takes a channel that a later row names exactly; -1 for none.
std::vector<int> MatchRows(const Ours& o, const std::vector<RefRow>& rows) {
    // Both passes share taken, so no channel is given to two rows. OrderWithFirst relies on this:
    // a position listed twice would put one entry into the order twice.
    std::vector<bool> taken(o.places.size(), false);
    std::vector<int> matchOfRow(rows.size(), -1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (const int k = MatchBySid(o, rows[r], taken); k >= 0) {
            matchOfRow[r] = k;
            taken[Idx(k)] = true;
        }
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (matchOfRow[r] < 0)
            if (const int k = MatchByName(o, rows[r], taken); k >= 0) {
                matchOfRow[r] = k;
                taken[Idx(k)] = true;
            }
    return matchOfRow;
}

// Rebuilds the slots of every group from the reference, then brings the masks in out.order into
// line. The numbers in ref.groups index recordOfRow. out.order must already be the rearranged
// order, because records are looked up by their places in it.
void TakeGroups(const ChannelTables& db, const Reference& ref, const std::vector<int>& recordOfRow,
                ApplyResult& out) {
    // With a table too short for all groups nothing is taken. favouritesTaken stays false, and so
    // ApplyOrder leaves the groups alone.
    if (out.favs.size() < Idx(FAV_GROUPS * FAV_PER_GROUP))
        return;
    // Copied by value before the loop starts to overwrite the table.
    const FavEntry blank = out.favs.size() > Idx(FAV_BLANK_INDEX) ? out.favs[Idx(FAV_BLANK_INDEX)]
                                                                  : ChannelDb::Swap32(FAV_EMPTY);
    // Computed once for all groups. It stays valid because the loop changes mask bits in the order
    // entries, not the channels they stand for.
    const std::vector<int> first = FirstPlaceOfRecords(db, out.order);
    const std::vector<OrderEntry> before = out.order;
    for (int g = 0; g < FAV_GROUPS; ++g) {
        const int low = g * FAV_PER_GROUP;
        const int high = low + FAV_PER_GROUP;
        // A group whose list the box ended with an entry keeps such an end.
        std::optional<FavEntry> end;
        // Looks for the first entry that is in use but has no channel. It has to be saved now, as
        // the slots are overwritten below.
        for (int s = low; s < high && !end; ++s) {
            const FavEntry fav = out.favs[Idx(s)];
            if (ChannelDb::GetFavField(fav, FAV_IN_USE) == 1 &&
                ChannelDb::GetFavField(fav, FAV_CHANNEL) == ORD_EMPTY_CHANNEL)
                end = fav;
        }
        std::vector<int> members;
        // The max keeps a negative capacity from turning into a huge unsigned size.
        std::vector<bool> seen(Idx(std::max(db.m_capacity, 0)), false);
        for (int row : ref.groups[Idx(g)]) {
            // Counted before the tests below, so that entries dropped for lack of a match, as
            // duplicates or because the group is full still count as asked. Five entries with one
            // unmatched and one duplicate give "3 of its 5".
            ++out.favouritesAsked;
            const int c = recordOfRow[Idx(row)];
            // c is tested for -1 first, since it then indexes first and seen.
            if (c < 0 || first[Idx(c)] < 0 || seen[Idx(c)] ||
                static_cast<int>(members.size()) == FAV_PER_GROUP)
                continue;
            seen[Idx(c)] = true;
            members.push_back(c);
            ++out.favouritesFound;
        }
        int s = low;
        for (int c : members) {
            // Built on the blank entry, so fields not set here keep the blank's values.
            FavEntry fav = ChannelDb::SetFavField(blank, FAV_CHANNEL, c);
            fav = ChannelDb::SetFavField(fav, FAV_IN_USE, 1);
            fav = ChannelDb::SetFavField(fav, FAV_BIT18, 1);
            out.favs[Idx(s++)] = ChannelDb::SetFavField(fav, FAV_MARK, 1);
        }
        // The group is written as members, then the saved end, then blanks. A full group has no
        // slot left for the end and goes without it.
        if (end && s < high)
            out.favs[Idx(s++)] = *end;
        while (s < high)
            out.favs[Idx(s++)] = blank;

        // Bit g is cleared in the entries of all records, later places of a record included,
        // before the members get it back. For g = 2 a mask of 5 becomes 1, and other groups' bits
        // stay.
        for (OrderEntry& entry : out.order) {
            if (ChannelDb::GetOrderField(entry, ORD_CHANNEL) >= db.m_capacity)
                continue;
            const int mask = ChannelDb::GetOrderField(entry, ORD_FAV_MASK);
            if (mask & (1 << g))
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK, mask & ~(1 << g));
        }
        // Only the first place of a member's record gets the bit.
        for (int c : members) {
            OrderEntry& entry = out.order[Idx(first[Idx(c)])];
            entry = ChannelDb::SetOrderField(
                entry, ORD_FAV_MASK, ChannelDb::GetOrderField(entry, ORD_FAV_MASK) | (1 << g));
        }
    }
    // The two "in some group" bits follow the mask where it changed.
    for (std::size_t s = 0; s < out.order.size(); ++s) {
        OrderEntry& entry = out.order[s];
        // Done after all groups, when the masks are final. A mask going from 0 to 4 sets both
        // bits, and from 4 to 0 clears both; an entry with an unchanged mask keeps its bits as
        // they were.
        const int mask = ChannelDb::GetOrderField(entry, ORD_FAV_MASK);
        if (mask == ChannelDb::GetOrderField(before[s], ORD_FAV_MASK))
            continue;
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, mask != 0);
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, mask != 0);
    }
    // Names of a different total size are not taken, so the name table keeps its length and the
    // present names stay.
    if (ref.groupNames.size() == out.favNames.size())
        out.favNames = ref.groupNames;
    out.favouritesTaken = true;
}

} // namespace

// Builds the list of source places that the ascending places are filled from. With places 10, 11,
// 12, 13 and first 2, 0 the sources are 12, 10, 11, 13; with restBefore they are 11, 13, 12, 10.
std::vector<OrderEntry> OrderWithFirst(const std::vector<OrderEntry>& order,
                                       const std::vector<int>& places,
                                       const std::vector<int>& first, bool restBefore) {
    // The indices in first must be in range and free of repeats; then from holds each place
    // exactly once and no entry is lost.
    std::vector<bool> isFirst(places.size(), false);
    for (int k : first)
        isFirst[Idx(k)] = true;
    std::vector<int> from;
    from.reserve(places.size());
    auto addRest = [&] {
        for (std::size_t k = 0; k < places.size(); ++k)
            if (!isFirst[k])
                from.push_back(places[k]);
    };
    if (restBefore)
        addRest();
    for (int k : first)
        from.push_back(places[Idx(k)]);
    if (!restBefore)
        addRest();
    return Rearranged(order, places, from);
}

// Matches the rows, arranges the order and last takes the groups. db stays as it is; the caller
// moves the result in.
bool ApplyReference(const ChannelTables& db, const Reference& ref, const ApplyOptions& options,
                    ApplyResult& result, std::string& error) {
    result = ApplyResult{};
    if (options.favourites && !ref.hasGroups) {
        error = "A CSV holds no favourite groups: only a channel data file can give them.";
        return false;
    }
    const Ours o = ReadOurs(db, AllChannelsPlaces(db));
    const std::vector<int> matchOfRow = MatchRows(o, ref.rows);
    std::vector<int> first;
    // The rows of the order come first, the group-only rows behind them, and -1 marks a row
    // without a match. TakeGroups needs this layout.
    std::vector<int> recordOfRow(ref.rows.size() + ref.groupOnlyRows.size(), -1);
    for (std::size_t r = 0; r < ref.rows.size(); ++r) {
        if (matchOfRow[r] < 0) {
            result.notFound.push_back(ref.rows[r].label);
            continue;
        }
        first.push_back(matchOfRow[r]);
        recordOfRow[r] = o.facts[Idx(matchOfRow[r])].record;
    }
    result.order = OrderWithFirst(db.m_order, o.places, first, options.unmatchedFirst);
    result.matched = static_cast<int>(first.size());
    result.kept = static_cast<int>(o.places.size()) - result.matched;
    result.unmatchedFirst = options.unmatchedFirst;
    // Copies of the present groups, which TakeGroups then edits in place. Without the option they
    // go out unchanged.
    result.favs = db.m_favs;
    result.favNames = db.m_favNames;
    if (options.favourites) {
        // Group-only rows are matched against the unlisted channels alone, so they cannot take a
        // channel of the list. Positions in matchOfHidden belong to hidden, not to o.
        const Ours hidden = ReadOurs(db, UnlistedPlaces(db));
        const std::vector<int> matchOfHidden = MatchRows(hidden, ref.groupOnlyRows);
        for (std::size_t r = 0; r < matchOfHidden.size(); ++r)
            if (matchOfHidden[r] >= 0)
                recordOfRow[ref.rows.size() + r] = hidden.facts[Idx(matchOfHidden[r])].record;
        TakeGroups(db, ref, recordOfRow, result);
    }
    return true;
}

std::string SummaryText(const ApplyResult& r, std::size_t maxRows) {
    auto count = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // With 1 matched and 4 kept this reads "1 channel matched the reference and took its order; 4
    // kept their order after it."
    std::string text = count(Idx(r.matched), "channel", "channels") +
                       " matched the reference and took its order; " + std::to_string(r.kept) +
                       " kept their order " + (r.unmatchedFirst ? "before" : "after") +
                       (r.matched == 1 ? " it.\n" : " them.\n");
    if (r.favouritesTaken)
        text += "Favourite groups taken from the reference: " + std::to_string(r.favouritesFound) +
                " of its " + std::to_string(r.favouritesAsked) + " entries found their channel.\n";
    if (r.notFound.empty()) {
        text += "Every reference row found its channel.\n";
        return text;
    }
    text += count(r.notFound.size(), "reference row", "reference rows") + " found nothing:\n";
    // With 12 rows unfound and maxRows 10, ten are named and the last line says "... and 2 more."
    const std::size_t shown =
        maxRows == 0 ? r.notFound.size() : std::min(maxRows, r.notFound.size());
    for (std::size_t k = 0; k < shown; ++k)
        text += "  " + r.notFound[k] + "\n";
    if (shown < r.notFound.size())
        text += "  ... and " + std::to_string(r.notFound.size() - shown) + " more.\n";
    return text;
}

} // namespace ordering
