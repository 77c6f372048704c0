// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting into the stored order: every key both ways on a file with every
// corner, a part of the list only, and a favourite group with gaps and an
// end entry; the sorted file saved and loaded again.

#include "editing/ordering/order_rows.h"
#include "editing/ordering/sort_order.h"
#include "tests/ordering/ordering_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <tuple>

namespace {

using ordering::SortBy;
using ordering::SortKey;

// The key of each tool, written out here on its own.
int Fold(unsigned char c) {
    // Only ASCII letters are folded; a byte from 0x80 up stays as it is, whatever the locale would
    // make of it.
    return c < 0x80 ? std::tolower(c) : c;
}
// Asks for "less" in both directions and gives -1, 1 or 0. For "abc" and "ABC" neither is less, so
// the result is 0; "ab" is less than "abc" because it ends first.
int NameCmp(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            // Without the cast a byte such as 0xE4 would be
                                            // negative where char is signed, and would sort before
                                            // the letters instead of after them.
                                            return Fold(static_cast<unsigned char>(x)) <
                                                   Fold(static_cast<unsigned char>(y));
                                        })
               ? -1
           : std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                          [](char x, char y) {
                                              return Fold(static_cast<unsigned char>(x)) <
                                                     Fold(static_cast<unsigned char>(y));
                                          })
               ? 1
               : 0;
}

// Compares two channels by record number, always in ascending sense. A result of 0 means the key
// does not tell them apart; the caller handles descending order and ties.
int KeyCmp(const ChannelDb& db, int a, int b, SortKey key) {
    const ChannelRecord& ra = *db.Channel(a);
    const ChannelRecord& rb = *db.Channel(b);
    auto tpOf = [&](const ChannelRecord& r) {
        // TP numbers count from 1, so the record is one place lower in m_tps. Every channel
        // compared by satellite must have a TP.
        return db.m_tps[static_cast<std::size_t>(ChannelDb::Swap16(r.tpNumber) - 1)];
    };
    auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (key) {
    case SortKey::Name:
        return NameCmp(ordtest::Name(db, a), ordtest::Name(db, b));
    case SortKey::Sid:
        return three(ordtest::ShownSid(db, a), ordtest::ShownSid(db, b));
    case SortKey::Sat:
        // Tuples compare from left to right: the satellite index decides first, then the
        // frequency, and the SID only when both are equal.
        return three(std::tuple(tpOf(ra).satIndex, ChannelDb::Swap16(tpOf(ra).frequency),
                                ordtest::ShownSid(db, a)),
                     std::tuple(tpOf(rb).satIndex, ChannelDb::Swap16(tpOf(rb).frequency),
                                ordtest::ShownSid(db, b)));
    case SortKey::Type: {
        const bool tva = ChannelDb::GetChannelFlag(ra.flags, CHF_SERVICE_TYPE) == 1;
        const bool tvb = ChannelDb::GetChannelFlag(rb.flags, CHF_SERVICE_TYPE) == 1;
        // Channels with service type 1 come before all others; within each of the two groups the
        // name decides. Descending turns both round, so those channels then come last.
        if (tva != tvb)
            return tva ? -1 : 1;
        return NameCmp(ordtest::Name(db, a), ordtest::Name(db, b));
    }
    }
    return 0;
}

// seq is sorted as by asks, and records with equal keys keep their order in before.
void ExpectSortedStably(const ChannelDb& db, const std::vector<int>& seq,
                        const std::vector<int>& before, SortBy by) {
    // The place a channel had before the sort, used to tell whether equal keys were swapped.
    auto rank = [&](int c) { return std::find(before.begin(), before.end(), c) - before.begin(); };
    for (std::size_t k = 1; k < seq.size(); ++k) {
        // Checking neighbours is enough, since the order carries over from pair to pair. Turning
        // the sign for a descending sort leaves 0 as 0, so equal keys must keep their old order in
        // that direction too, not the reverse of it.
        int c = KeyCmp(db, seq[k - 1], seq[k], by.key);
        if (by.descending)
            c = -c;
        // A failed ASSERT leaves only this helper; the calling test goes on with its other checks.
        ASSERT_LE(c, 0) << "places " << k - 1 << " and " << k;
        if (c == 0) {
            ASSERT_LT(rank(seq[k - 1]), rank(seq[k])) << "equal keys swapped at " << k;
        }
    }
}

// The sort as its text form, so each case goes through ParseSortBy as well as the sort.
struct SortCase {
    const char* by;
};

class SortEveryKey : public testing::TestWithParam<SortCase> {};

// Takes the listed channels, the unlisted entries and the raw order before the sort, then checks
// that the sort only moved the listed entries among their own places, and that the new order
// survives saving and loading.
TEST_P(SortEveryKey, SortsTheListedChannelsAndLeavesEverythingElse) {
    testline::TempDir dir;
    ChannelDb db;
    ordtest::LoadGenerated(ordtest::CornerFile(), dir.File("a.bin"), db);
    const auto by = ordering::ParseSortBy(GetParam().by);
    ASSERT_TRUE(by);
    const std::vector<int> before = ordtest::ListedRecords(db);
    const auto unlisted = ordtest::UnlistedEntries(db);
    const std::vector<OrderEntry> oldOrder = db.m_order;

    // SortOrder returns a complete new order, so the result replaces m_order as a whole.
    db.m_order = ordering::SortOrder(db, ordering::AllChannelsPlaces(db), *by);

    const std::vector<int> after = ordtest::ListedRecords(db);
    // Sorting copies compares which channels are listed without regard to order; after itself must
    // stay as it is for the stability check below.
    std::vector<int> a = before, b = after;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "the same channels are listed";
    EXPECT_EQ(ordtest::UnlistedEntries(db), unlisted) << "gaps and unlisted places stay";
    ExpectSortedStably(db, after, before, *by);
    // Entries move whole, with their favourite bits.
    std::vector<OrderEntry> x = oldOrder, y = db.m_order;
    // Comparing whole entries shows that none was rebuilt from its channel number alone, which the
    // check of the listed channels would miss.
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    EXPECT_EQ(x, y);

    ChannelDb reloaded;
    ordtest::SaveAndReload(db, reloaded);
    EXPECT_EQ(ordtest::ListedRecords(reloaded), after);
}

INSTANTIATE_TEST_SUITE_P(Keys, SortEveryKey,
                         testing::Values(SortCase{"name"}, SortCase{"name:desc"}, SortCase{"sid"},
                                         SortCase{"sid:desc"}, SortCase{"sat"},
                                         SortCase{"sat:desc"}, SortCase{"type"},
                                         SortCase{"type:desc"}),
                         [](const auto& info) {
                             std::string n = info.param.by;
                             // A colon is not allowed in a test's name, so "name:desc" becomes
                             // "name_desc".
                             std::replace(n.begin(), n.end(), ':', '_');
                             return n;
                         });

TEST(SortBy, RefusesWhatIsNoKey) {
    // Ascending has no suffix of its own, so "name:asc" is refused as well. A colon with nothing
    // after it and a direction without a key are no keys either.
    for (const char* bad : {"", "names", "name:asc", "sid:", ":desc", "fav"})
        EXPECT_FALSE(ordering::ParseSortBy(bad)) << bad;
}

TEST(SortNames, ComparesStoredBytesWithAsciiLettersWithoutCase) {
    // The result must be exactly -1, 0 or 1. "_x" before "ax" fixes the folding to lower case: '_'
    // is 0x5F, below 'a' (0x61) but above 'A' (0x41). 0xE4 and 0xC4 stay different, as only ASCII
    // is folded. The literal after \x86 is split because the A would otherwise be read as another
    // hex digit.
    struct {
        const char* a;
        const char* b;
        int want;
    } cases[] = {
        {"abc", "ABC", 0},
        {"abc", "ABD", -1},
        {"Zed", "alpha", 1},
        {"ab", "abc", -1},
        {"_x", "ax", -1},
        {"\x86"
         "A",
         "Z", 1},
        {"a\xC4", "A\xC5", -1},
        {"\xE4", "\xC4", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ordering::CompareNames(c.a, c.b), c.want) << c.a << " / " << c.b;
}

// Every third listed place is sorted by SID, descending. The other places must keep their entries,
// though channels there would fall between the sorted ones.
TEST(SortOrder, SelectedPlacesSortAmongThemselvesOnly) {
    testline::TempDir dir;
    ChannelDb db;
    ordtest::LoadGenerated(ordtest::CornerFile(), dir.File("a.bin"), db);
    const std::vector<int> all = ordering::AllChannelsPlaces(db);
    std::vector<int> chosen;
    for (std::size_t k = 0; k < all.size(); k += 3)
        chosen.push_back(all[k]);
    const std::vector<OrderEntry> old = db.m_order;
    const auto sorted = ordering::SortOrder(db, chosen, {SortKey::Sid, true});

    std::vector<int> sids;
    for (std::size_t s = 0; s < old.size(); ++s) {
        const bool isChosen = std::find(chosen.begin(), chosen.end(), s) != chosen.end();
        if (!isChosen) {
            EXPECT_EQ(sorted[s], old[s]) << "place " << s;
            continue;
        }
        // Walking the places upwards collects the SIDs in the order the list now shows them.
        sids.push_back(ordtest::ShownSid(db, ChannelDb::GetOrderField(sorted[s], ORD_CHANNEL)));
    }
    // Read backwards the SIDs must rise, which is a descending order that still allows equal SIDs
    // next to each other.
    EXPECT_TRUE(std::is_sorted(sids.rbegin(), sids.rend()));
}

// A satellite's view and a TP's view: only their own places change, and
// only to hold their own channels, sorted.
TEST(SortOrder, AViewSortsItsOwnPlaces) {
    testline::TempDir dir;
    ChannelDb db;
    ordtest::LoadGenerated(ordtest::CornerFile(), dir.File("a.bin"), db);
    auto tpOf = [&](int c) { return ChannelDb::Swap16(db.Channel(c)->tpNumber); };
    auto satOf = [&](int c) { return static_cast<int>(db.m_tps[tpOf(c) - 1u].satIndex); };
    // The TP is taken from a listed channel, so its view cannot be empty.
    const int tp = tpOf(ordtest::ListedRecords(db)[5]);
    struct View {
        const char* name;
        std::vector<int> places;
        // Tells whether a channel belongs to the view, worked out from the records and not from
        // the places under test.
        std::function<bool(int)> holds;
    } views[] = {
        {"satellite 8", ordering::SatellitePlaces(db, 8), [&](int c) { return satOf(c) == 8; }},
        {"tp", ordering::TpPlaces(db, tp), [&](int c) { return tpOf(c) == tp; }},
    };
    for (const View& v : views) {
        // With one place or none, any result would count as sorted and the view would prove
        // nothing.
        ASSERT_GT(v.places.size(), 1u) << v.name;
        const auto sorted = ordering::SortOrder(db, v.places, {SortKey::Name, false});
        std::vector<std::string> names;
        for (std::size_t s = 0; s < sorted.size(); ++s) {
            if (std::find(v.places.begin(), v.places.end(), s) == v.places.end()) {
                EXPECT_EQ(sorted[s], db.m_order[s]) << v.name << " place " << s;
                continue;
            }
            const int c = ChannelDb::GetOrderField(sorted[s], ORD_CHANNEL);
            EXPECT_TRUE(v.holds(c)) << v.name << " place " << s;
            names.push_back(ordtest::Name(db, c));
        }
        // The comparison has to be a strict "less", so equal names next to each other pass.
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& x, const auto& y) {
            return NameCmp(x, y) < 0;
        })) << v.name;
    }
}

// Group 0 of the corners file has gaps and ends with an entry in use without
// a channel; a stale entry after it still names a channel.
TEST(SortFavGroup, SortsTheListedEntriesInTheirSlots) {
    testline::TempDir dir;
    ChannelDb db;
    mkchannels::Params p = ordtest::CornerFile();
    p.staleFavourites = true;
    ordtest::LoadGenerated(p, dir.File("a.bin"), db);
    const auto members = ordering::GroupMembers(db, 0);
    // Only entries before the end entry are members; the stale one after it must not be counted,
    // or it would be sorted into the group.
    ASSERT_EQ(members.size(), 12u);
    for (const char* by : {"name", "sid:desc"}) {
        const auto favs = ordering::SortFavGroup(db, 0, *ordering::ParseSortBy(by));
        ASSERT_TRUE(favs);
        std::vector<int> listed;
        for (int s = 0; s < FAV_PER_GROUP; ++s) {
            // Slots count within a group. For group 0 the slot is also the index into m_favs,
            // which is why s serves for both here.
            const bool member = std::any_of(members.begin(), members.end(),
                                            [&](const auto& m) { return m.slot == s; });
            if (!member) {
                // Gaps, the end entry and the stale entry are no members and have to stay in their
                // slots bit for bit.
                EXPECT_EQ((*favs)[s], db.m_favs[s]) << by << " slot " << s;
            } else {
                listed.push_back(ChannelDb::GetFavField((*favs)[s], FAV_CHANNEL));
            }
        }
        std::vector<int> before;
        for (const auto& m : members)
            before.push_back(m.record);
        ExpectSortedStably(db, listed, before, *ordering::ParseSortBy(by));
        // The result holds the favourites of all groups, so the entries after group 0 must come
        // back unchanged.
        for (std::size_t s = FAV_PER_GROUP; s < favs->size(); ++s)
            ASSERT_EQ((*favs)[s], db.m_favs[s]);
    }
    // A group cannot be sorted by satellite, and there is no group 8; both give an empty result
    // instead of an unsorted copy.
    EXPECT_FALSE(ordering::SortFavGroup(db, 0, {SortKey::Sat, false}));
    EXPECT_FALSE(ordering::SortFavGroup(db, 8, {SortKey::Name, false}));
}

} // namespace
