// SPDX-License-Identifier: GPL-3.0-or-later
// The content of generated files: counts, the list rules they follow and the
// corner cases each flag produces.

#include "tests/mkchannels/file_reader.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using mkchannels::Generate;
using mkchannels::Params;
using mktest::FileView;

// Builds files in memory with Generate and checks them through FileView against the parameters
// asked for. Generate also returns orderToRecord and favToRecord, which give the record number
// behind each list slot or -1 for an empty one, and the tests compare these with the entries in
// the bytes. The Contents tests apply the general rules to every case in the table, while the
// Corners tests mostly start from Plain and switch on the flags they need. A FileView refers to
// the generated bytes, so the result of Generate must stay alive beside it.
constexpr std::uint32_t kEmptyOrder = 0xFFF2FFFFu;
// Both fillers carry 0xFFF where a record number would be and have bit 19, the in-use bit, clear.
// They differ only in bit 16.
constexpr std::uint32_t kBlankFav = 0xFFF3FFFFu;

struct ContentCase {
    const char* name;
    Params params;
};

// Groups left out of favs are zero: {5, 0, 2} leaves groups 3 to 7 empty. Fields not set here keep
// the defaults of Params.
Params Make(int sats, int tps, int channels, std::array<int, 8> favs, bool r1a = false) {
    Params p;
    p.satellites = sats;
    p.tps = tps;
    p.channels = channels;
    p.favourites = favs;
    p.r1a = r1a;
    return p;
}

// Works on its own copy, so the caller's parameters stay as they were.
Params Corners(Params p) {
    mkchannels::EnableAllCorners(p);
    return p;
}

// The table runs from an empty file to full ones, for both list sizes. The names become part of
// the test names, so they must be unique and hold only letters, digits and underscores.
const ContentCase kContents[] = {
    {"small", Make(4, 16, 60, {5, 0, 2})},
    {"no_satellites", Make(0, 3, 5, {})},
    {"nothing", Make(0, 0, 0, {})},
    {"r1a_full", Make(200, 1400, 1637, {200, 200, 200, 200, 200, 200, 200, 200}, true)},
    {"full", mkchannels::FullParams(5)},
    {"corners", Corners(Make(12, 30, 250, {10, 20, 30, 0, 0, 0, 0, 199}))},
    {"corners_r1a", Corners(Make(12, 30, 120, {10, 20, 30}, true))},
    {"corners_full", Corners(mkchannels::FullParams(9))},
};

// Generates the case's file; a refused parameter set fails the test at once.
class Contents : public testing::TestWithParam<ContentCase> {
protected:
    void SetUp() override {
        g = Generate(GetParam().params);
        // Refused parameters give no bytes. Stopping here also keeps the FileView constructor,
        // which reads fixed positions, away from an empty vector.
        ASSERT_FALSE(g.bytes.empty()) << mkchannels::CheckParams(GetParam().params);
    }
    mkchannels::Generated g;
};

TEST_P(Contents, SatellitesEndAtTheSlotAfterTheLast) {
    const Params& p = GetParam().params;
    const FileView f(g.bytes);
    EXPECT_EQ(f.SatCount(), p.satellites);
    // With all 200 slots taken there is no slot after the last to hold the end mark.
    if (p.satellites < 200) {
        const std::uint8_t* end = f.At(f.NameAt(p.satellites));
        EXPECT_TRUE(std::all_of(end, end + 25, [](std::uint8_t c) { return c == 0xFF; }));
    }
    for (int i = 0; i < p.satellites; ++i) {
        // 24 characters leave room for the NUL in a 25-byte slot; without it SatCount would end
        // the list there.
        EXPECT_LE(f.SatName(i).size(), 24u);
    }
}

TEST_P(Contents, TpsUsedFromSlot0OnSatellitesThatExist) {
    const Params& p = GetParam().params;
    const FileView f(g.bytes);
    for (int s = 0; s < 1400; ++s) {
        SCOPED_TRACE(s);
        const std::size_t tp = f.TpAt(s);
        if (s < p.tps) {
            EXPECT_NE(f.U16(tp), 0u);
            // A file may have TPs but no satellites, and then they must all name satellite 0.
            EXPECT_LT(f.bytes[tp + 4], std::max(1, p.satellites));
            // The top two bits of this byte may be 0, 1 or 2, but not 3.
            EXPECT_LE(f.bytes[tp + 6] >> 6, 2);
        } else {
            EXPECT_EQ(f.U16(tp), 0u);
        }
    }
}

TEST_P(Contents, OrderListNamesEveryUsedRecordOnce) {
    const Params& p = GetParam().params;
    const FileView f(g.bytes);
    ASSERT_EQ(g.orderToRecord.size(), static_cast<std::size_t>(f.capacity));
    std::set<int> named;
    for (int j = 0; j < f.capacity; ++j) {
        SCOPED_TRACE(j);
        const std::uint32_t entry = f.Order(j);
        const int rec = g.orderToRecord[static_cast<std::size_t>(j)];
        if (rec < 0) {
            EXPECT_EQ(entry, kEmptyOrder);
            // Without order gaps the channels fill slots 0 to channels - 1, so an empty slot may
            // come only after them.
            EXPECT_TRUE(p.orderGaps || j >= p.channels) << "not packed";
            continue;
        }
        // The upper 12 bits of an entry are the record number and bit 19 marks it as in use.
        EXPECT_EQ(static_cast<int>(entry >> 20), rec);
        EXPECT_EQ(entry >> 19 & 1, 1u);
        EXPECT_TRUE(named.insert(rec).second) << "named twice";
        // TP numbers in a record count from 1, which leaves 0 to mark an unused record.
        const std::uint32_t tp = f.TpNumber(rec);
        EXPECT_GE(tp, 1u);
        EXPECT_LE(tp, static_cast<std::uint32_t>(p.tps));
        const std::uint8_t type = f.Channel(rec)[14] >> 5 & 3;
        EXPECT_TRUE(type == 1 || type == 2);
    }
    EXPECT_EQ(static_cast<int>(named.size()), p.channels);
    // Checks both directions: a record in the list has a TP number, and a record outside it has
    // none.
    for (int rec = 0; rec < f.capacity; ++rec) {
        EXPECT_EQ(named.count(rec) == 1, f.TpNumber(rec) != 0) << rec;
    }
}

TEST_P(Contents, FavouritesMatchTheirOrderEntries) {
    const Params& p = GetParam().params;
    const FileView f(g.bytes);
    ASSERT_EQ(g.favToRecord.size(), static_cast<std::size_t>(f.capacity));
    std::vector<std::uint32_t> maskOf(static_cast<std::size_t>(f.capacity), 0);
    for (int j = 0; j < f.capacity; ++j) {
        const int rec = g.orderToRecord[static_cast<std::size_t>(j)];
        if (rec >= 0) {
            const std::uint32_t entry = f.Order(j);
            // Bits 7 to 14 hold one bit per favourite group. A channel in groups 0 and 2 has bits
            // 7 and 9 set, which gives the mask 5.
            maskOf[static_cast<std::size_t>(rec)] = entry >> 7 & 0xFF;
            // Bits 16 and 17 go together: both set if the channel is in some group, both clear if
            // it is in none.
            EXPECT_EQ(entry >> 16 & 3, (entry >> 7 & 0xFF) != 0 ? 3u : 0u);
        }
    }
    for (int grp = 0; grp < 8; ++grp) {
        SCOPED_TRACE(grp);
        int members = 0;
        std::set<int> recs;
        // Each group owns 200 slots in a row, so group 2 covers 400 to 599 and the eight groups
        // end at 1600.
        for (int j = grp * 200; j < grp * 200 + 200; ++j) {
            const int rec = g.favToRecord[static_cast<std::size_t>(j)];
            const std::uint32_t entry = f.Fav(j);
            if (rec < 0) {
                EXPECT_EQ(entry, kBlankFav);
                continue;
            }
            ++members;
            EXPECT_EQ(static_cast<int>(entry >> 20), rec);
            EXPECT_EQ(entry >> 16 & 0xF, 0xDu); // in use, bit 18, mark 1
            // A channel may be in several groups, but only once in each.
            EXPECT_TRUE(recs.insert(rec).second);
            EXPECT_TRUE(maskOf[static_cast<std::size_t>(rec)] >> grp & 1);
        }
        EXPECT_EQ(members, p.favourites[static_cast<std::size_t>(grp)]);
        // Every channel whose order entry has the group's bit is in the group.
        for (int rec = 0; rec < f.capacity; ++rec) {
            EXPECT_EQ((maskOf[static_cast<std::size_t>(rec)] >> grp & 1) == 1,
                      recs.count(rec) == 1);
        }
    }
    for (int j = 1600; j < f.capacity; ++j) {
        EXPECT_EQ(f.Fav(j), kBlankFav) << j;
    }
}

// The lambda puts the case's name instead of its index at the end of the test name.
INSTANTIATE_TEST_SUITE_P(, Contents, testing::ValuesIn(kContents),
                         [](const auto& info) { return std::string(info.param.name); });

// The satellite number of record rec's TP.
int SatOf(const FileView& f, int rec) {
    // TP number 1 is slot 0, hence the - 1. The record must be a used one, since a TP number of 0
    // would point before the table.
    return f.bytes[f.TpAt(static_cast<int>(f.TpNumber(rec)) - 1) + 4];
}

// Twelve satellites are enough for numbers 7 to 9 to exist, with others on both sides of them.
Params Plain() {
    return Make(12, 30, 120, {30, 30});
}

TEST(Corners, WithoutFlagsNothingUnusual) {
    const auto g = Generate(Plain());
    const FileView f(g.bytes);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(f.bytes[f.SatAt(i)] >> 7, 1) << "hidden " << i;
        EXPECT_FALSE(f.SatName(i).empty());
    }
    for (const int rec : g.orderToRecord) {
        if (rec < 0) {
            continue;
        }
        EXPECT_LE(f.ServiceId(rec), 60000u);
        // Satellites 7 to 9 must stay without channels unless satellites7to9 is set.
        EXPECT_TRUE(SatOf(f, rec) < 7 || SatOf(f, rec) > 9);
        const std::string name = f.ChannelName(rec);
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return c & 0x80; }));
    }
    for (int grp = 0; grp < 2; ++grp) {
        for (int j = 0; j < 30; ++j) {
            EXPECT_GE(g.favToRecord[static_cast<std::size_t>(grp * 200 + j)], 0);
        }
    }
}

TEST(Corners, HiddenSatellitesLackThePresentBitAndKeepChannels) {
    Params p = Plain();
    // 25 satellites make the pattern repeat: 1, 3, 13 and 23 are hidden.
    p.satellites = 25;
    p.hiddenSatellites = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    for (int i = 0; i < 25; ++i) {
        const bool hidden = i == 1 || i % 10 == 3;
        EXPECT_EQ(f.bytes[f.SatAt(i)] >> 7, hidden ? 0 : 1) << i;
    }
    // The first channel in the list sits on hidden satellite 1, so a hidden satellite with
    // channels is sure to occur.
    EXPECT_EQ(SatOf(f, g.orderToRecord[0]), 1);
}

TEST(Corners, EmptyNameSlotIsAllNulAndHasChannels) {
    Params p = Plain();
    p.emptyNames = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    const std::uint8_t* slot = f.At(f.NameAt(mkchannels::kEmptyNameSatellite));
    EXPECT_TRUE(std::all_of(slot, slot + 25, [](std::uint8_t c) { return c == 0; }));
    // The empty name must not be taken for the end of the list, so all 12 satellites still count.
    EXPECT_EQ(f.SatCount(), 12);
    EXPECT_EQ(SatOf(f, g.orderToRecord[0]), mkchannels::kEmptyNameSatellite);
}

TEST(Corners, BigSidsEveryFifthAndAllUnique) {
    Params p = Plain();
    p.bigSids = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    std::set<std::uint32_t> sids;
    for (int k = 0; k < p.channels; ++k) {
        const std::uint32_t sid = f.ServiceId(g.orderToRecord[static_cast<std::size_t>(k)]);
        // Positions 1, 6, 11 and so on get an ID above 60000. Without order gaps each of the first
        // p.channels slots holds a record, so the map can be indexed without testing for -1.
        EXPECT_EQ(sid > 60000, k % 5 == 1) << k;
        EXPECT_TRUE(sids.insert(sid).second);
    }
}

TEST(Corners, Satellites7To9CarryTheFirstChannels) {
    Params p = Plain();
    p.satellites7to9 = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(SatOf(f, g.orderToRecord[static_cast<std::size_t>(k)]), 7 + k);
    }
}

TEST(Corners, FavouriteGapsLeaveBlanksBetweenMembers) {
    Params p = Plain();
    p.favouriteGaps = true;
    p.favourites = {30, 200, 199};
    // A group of 200 different channels needs more than the 120 of Plain.
    p.channels = 300;
    const auto g = Generate(p);
    const auto member = [&](int j) { return g.favToRecord[static_cast<std::size_t>(j)] >= 0; };
    // Group 0: three members, a blank, three members ...
    EXPECT_TRUE(member(0) && member(1) && member(2));
    EXPECT_FALSE(member(3));
    EXPECT_TRUE(member(4));
    // A full group has no room; a group of 199 gets exactly one blank.
    EXPECT_EQ(std::count_if(g.favToRecord.begin() + 200, g.favToRecord.begin() + 400,
                            [](int r) { return r >= 0; }),
              200);
    // Group 2 starts at slot 400. Its 199 members leave one free slot, which falls after the third
    // member, and the rest run up to the group's last slot, 599.
    EXPECT_FALSE(member(403));
    EXPECT_TRUE(member(599));
}

TEST(Corners, OrderGapsAndTheLastSlot) {
    Params p = Plain();
    p.orderGaps = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    const auto& o = g.orderToRecord;
    EXPECT_GE(o[6], 0);
    EXPECT_EQ(o[7], -1);
    EXPECT_EQ(f.Order(7), kEmptyOrder);
    EXPECT_GE(o[8], 0);
    // The very last slot is used although the list is far from full, so a reader that stops early
    // loses a channel.
    EXPECT_GE(o.back(), 0);
    // Gaps only move channels to other slots; the number listed stays the same.
    EXPECT_EQ(std::count_if(o.begin(), o.end(), [](int r) { return r >= 0; }), p.channels);
}

TEST(Corners, FullFileKeepsOnlyTheLastOrderSlotEmpty) {
    const auto g = Generate(mkchannels::FullParams());
    EXPECT_EQ(std::count(g.orderToRecord.begin(), g.orderToRecord.end(), -1), 1);
    EXPECT_EQ(g.orderToRecord.back(), -1);
}

TEST(Corners, HighBytesInNamesWhereTheListFiltersThem) {
    Params p = Plain();
    p.highBytes = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    // Three places are looked for separately: 0x86 as the very first byte, a high byte at
    // positions 1 to 13, and one at 14 or later.
    bool first = false, middle = false, late = false;
    for (int k = 0; k < p.channels; ++k) {
        const std::string name = f.ChannelName(g.orderToRecord[static_cast<std::size_t>(k)]);
        // The cast matters where char is signed: 0x86 would otherwise be negative and never equal.
        first |= static_cast<unsigned char>(name[0]) == 0x86;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] & 0x80) {
                (i >= 14 ? late : middle) = true;
            }
        }
    }
    EXPECT_TRUE(first && middle && late);
    const std::string sat0 = f.SatName(0);
    EXPECT_TRUE(std::any_of(sat0.begin(), sat0.end(), [](char c) { return c & 0x80; }));
}

TEST(Corners, TwinsShareTpSidAndPidsButNotTheirNames) {
    Params p = Plain();
    p.twins = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    const auto a = f.Channel(g.orderToRecord[0]);
    const auto b = f.Channel(g.orderToRecord[1]);
    for (std::size_t i : {0u, 1u, 4u, 5u, 8u, 9u, 10u, 11u, 12u, 13u})
        EXPECT_EQ(a[i], b[i]) << i;
    // Only bits 5 and 6 of this byte, the service type, have to agree.
    EXPECT_EQ(a[14] & 0x60, b[14] & 0x60) << "service type";
    EXPECT_NE(f.ChannelName(g.orderToRecord[0]), f.ChannelName(g.orderToRecord[1]));
    // Nothing else changes: the other records are those of the same seed without twins.
    p.twins = false;
    const auto plain = Generate(p);
    // Starts behind the twin pair at positions 0 and 1. Records are compared by record number, so
    // each must also have kept its place in the table.
    for (int k = 2; k < p.channels; ++k) {
        const int rec = g.orderToRecord[static_cast<std::size_t>(k)];
        EXPECT_EQ(f.Channel(rec), FileView(plain.bytes).Channel(rec)) << k;
    }
}

TEST(Corners, FavouriteEndsAndStaleEntriesFollowTheMembers) {
    Params p = Plain();
    p.favourites = {3, 0, 200};
    p.channels = 250;
    p.favouriteEnds = true;
    p.staleFavourites = true;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    EXPECT_EQ(f.Fav(3), 0xFFFDFFFFu) << "in use, channel 0xFFF";
    const std::uint32_t stale = f.Fav(4);
    // A used entry has 0xD in bits 16 to 19. Here it is 5, the same value with the in-use bit
    // taken away, while the upper 12 bits still name a channel.
    EXPECT_EQ(stale & 0xFFFFFu, 0x5FFFFu) << "not in use";
    const int rec = static_cast<int>(stale >> 20);
    EXPECT_EQ(g.favToRecord[4], -1);
    for (int j = 0; j < 3; ++j)
        EXPECT_NE(g.favToRecord[static_cast<std::size_t>(j)], rec) << "names a member";
    // The stale entry must point at a channel that exists in the order list but is not among the
    // three members before it.
    EXPECT_NE(std::find(g.orderToRecord.begin(), g.orderToRecord.end(), rec), g.orderToRecord.end())
        << "names a listed channel";
    // Slots 0 to 2 are members, 3 the end entry and 4 the stale one, so blanks start again at 5.
    EXPECT_EQ(f.Fav(5), kBlankFav);
    // An empty group gets neither; a full group has no room for them.
    EXPECT_EQ(f.Fav(200), kBlankFav);
    for (int j = 400; j < 600; ++j)
        EXPECT_GE(g.favToRecord[static_cast<std::size_t>(j)], 0) << j;
}

TEST(Generate, SomeChannelNamesFillAll17BytesWithoutNul) {
    const auto g = Generate(Plain());
    const FileView f(g.bytes);
    int full = 0;
    for (const int rec : g.orderToRecord) {
        // ChannelName stops at a NUL, so a length of 17 means that the field has none.
        full += rec >= 0 && f.ChannelName(rec).size() == 17;
    }
    EXPECT_GT(full, 0);
}

} // namespace
