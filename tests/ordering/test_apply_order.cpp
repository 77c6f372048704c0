// SPDX-License-Identifier: GPL-3.0-or-later
// Applying a reference order: references made from the file itself with a
// known change (a new order, channels missing, SIDs, frequencies or
// polarizations moved, twins swapped, other groups, the other capacity, a
// CSV), each checked on the tables and, where it writes, saved and loaded.

#include "editing/ordering/apply_order.h"
#include "editing/ordering/order_rows.h"
#include "tests/ordering/ordering_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using ordering::ApplyOptions;
using ordering::ApplyResult;

// Tests ordering::ApplyReference with references derived from the file under test, so the right
// outcome is known in advance. The fixture loads a corner file and notes its listed records. A
// typical test copies that database, changes the copy, puts its list in a wanted order with
// Reorder and makes a Reference from it; Apply then writes the result into the original, whose
// list must match. Changes that take channels off the copy's list have to come before Reorder,
// which needs one record for each listed place. The CSV tests build their reference from text
// instead, and ApplyRefuses covers input that cannot be read as a reference.
std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

// ApplyReference hands back the new order, groups and group names in r. They are copied into db
// here, so the checks that follow read db as it stands after the edit.
ApplyResult Apply(ChannelDb& db, const ordering::Reference& ref, ApplyOptions options = {}) {
    ApplyResult r;
    std::string error;
    EXPECT_TRUE(ordering::ApplyReference(db, ref, options, r, error)) << error;
    db.m_order = r.order;
    db.m_favs = r.favs;
    db.m_favNames = r.favNames;
    return r;
}

// The listed entries of db put in the order of records.
void Reorder(ChannelDb& db, const std::vector<int>& records) {
    // Only listed places are filled again, so gaps and unlisted channels stay where they are.
    const std::vector<int> places = ordering::AllChannelsPlaces(db);
    ASSERT_EQ(places.size(), records.size());
    // Entries are gathered by record number before any place is overwritten. With places 0 and 2
    // and records 7 and 4, the entry of record 7 goes to place 0 and that of record 4 to place 2.
    // The records must therefore be the listed ones in another order.
    std::vector<OrderEntry> byRecord(Idx(db.m_capacity));
    for (int s : places)
        byRecord[Idx(ChannelDb::GetOrderField(db.m_order[Idx(s)], ORD_CHANNEL))] =
            db.m_order[Idx(s)];
    // The whole entry word moves, so a channel takes its group bits along to its new place.
    for (std::size_t k = 0; k < places.size(); ++k)
        db.m_order[Idx(places[k])] = byRecord[Idx(records[k])];
}

class ApplyOrder : public testing::Test {
protected:
    void SetUp() override {
        ordtest::LoadGenerated(ordtest::CornerFile(), dir.File("a.bin"), db);
        listed = ordtest::ListedRecords(db);
        // Tests index this list at fixed positions, up to 40. The check also stops the test when
        // loading failed, since a failed ASSERT in LoadGenerated only leaves that helper.
        ASSERT_GT(listed.size(), 100u);
    }
    // The reference goes back to the caller, so that a test can apply it a second time with other
    // options.
    ApplyResult ApplyCsv(const std::string& csv, ordering::Reference& ref) {
        std::string error;
        EXPECT_TRUE(ordering::ReferenceFromCsv(csv, ref, error)) << error;
        return Apply(db, ref);
    }
    testline::TempDir dir;
    ChannelDb db;
    // The records in the order of the file as loaded; applying a reference does not update it.
    std::vector<int> listed;
};

TEST_F(ApplyOrder, AReferenceHoldingEveryChannelGivesItsOrder) {
    ChannelDb ref = db;
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    // Rotating after reversing makes the target neither the old order nor its plain reverse.
    std::rotate(wanted.begin(), wanted.begin() + 7, wanted.end());
    Reorder(ref, wanted);
    // Taken before Apply, which replaces db's order table.
    const auto unlisted = ordtest::UnlistedEntries(db);

    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref));
    EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
    EXPECT_EQ(r.kept, 0);
    EXPECT_TRUE(r.notFound.empty());
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
    EXPECT_EQ(ordtest::UnlistedEntries(db), unlisted);
    EXPECT_NE(ordering::SummaryText(r).find("Every reference row found its channel."),
              std::string::npos);
    ChannelDb reloaded;
    ordtest::SaveAndReload(db, reloaded);
    EXPECT_EQ(ordtest::ListedRecords(reloaded), wanted);
}

TEST_F(ApplyOrder, ChannelsTheReferenceLacksKeepTheirOrderAfterOrBefore) {
    ChannelDb ref = db;
    std::vector<int> inRef, lacking;
    for (std::size_t k = 0; k < listed.size(); ++k)
        (k % 3 == 1 ? lacking : inRef).push_back(listed[k]);
    // Without a TP a channel is no longer listed. This must happen before Reorder, which compares
    // the number of listed places with the number of records in inRef.
    for (int c : lacking)
        ref.Channel(c)->tpNumber = 0;
    std::reverse(inRef.begin(), inRef.end());
    Reorder(ref, inRef);
    const ordering::Reference reference = ordering::ReferenceFromDb(ref);

    for (bool first : {false, true}) {
        // Each pass starts from a fresh copy, because Apply changes the database it is given.
        ChannelDb mine = db;
        // The first option puts the channels the reference lacks in front of the matched ones, the
        // second takes over the reference's groups.
        const ApplyResult r = Apply(mine, reference, {first, false});
        EXPECT_EQ(r.matched, static_cast<int>(inRef.size()));
        EXPECT_EQ(r.kept, static_cast<int>(lacking.size()));
        // Both parts keep an order of their own: the matched channels the reversed one of the
        // reference, the lacking ones that of the file.
        std::vector<int> want = first ? lacking : inRef;
        const std::vector<int>& rest = first ? inRef : lacking;
        want.insert(want.end(), rest.begin(), rest.end());
        EXPECT_EQ(ordtest::ListedRecords(mine), want) << (first ? "start" : "end");
        EXPECT_NE(ordering::SummaryText(r).find(first ? "before them" : "after them"),
                  std::string::npos);
    }
}

TEST_F(ApplyOrder, AnEmptyReferenceChangesNothing) {
    ChannelDb ref = db;
    // With every TP number at 0 the reference lists nothing, so all channels count as kept and the
    // order table must stay the same word for word.
    for (ChannelRecord& rec : ref.m_channels)
        rec.tpNumber = 0;
    const std::vector<OrderEntry> old = db.m_order;
    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref));
    EXPECT_EQ(r.matched, 0);
    EXPECT_EQ(r.kept, static_cast<int>(listed.size()));
    EXPECT_EQ(db.m_order, old);
}

// The TPs of the reference moved by shift MHz (or to the other polarization);
// with the names blanked, only the first match can find a channel.
struct TpChange {
    const char* name;
    int shift;
    bool otherPolarization;
    bool blankNames;
    // Either all channels are expected to match or none; the cases have no partial result.
    bool allMatch;
};

class ApplyTpChanges : public ApplyOrder, public testing::WithParamInterface<TpChange> {};

TEST_P(ApplyTpChanges, MatchWithinTwoMegahertzOnTheSamePolarization) {
    const TpChange& c = GetParam();
    ChannelDb ref = db;
    for (TpRecord& tp : ref.m_tps) {
        // An entry with frequency 0 is skipped, since a shift would give it a frequency it does
        // not have. Zero reads the same in both byte orders.
        if (tp.frequency == 0)
            continue;
        // The shift has to be made on the swapped value: adding 2 to the stored form could change
        // the wrong byte.
        tp.frequency = ChannelDb::Swap16(
            static_cast<std::uint16_t>(ChannelDb::Swap16(tp.frequency) + c.shift));
        if (c.otherPolarization) {
            // Turns polarization 0 into 1 and any other into 0, and leaves the frequency alone
            // when the shift is 0.
            const int pol = ChannelDb::GetTpPolarization(tp.ModeWord());
            tp.SetModeWord(ChannelDb::SetTpMode(tp.ModeWord(), pol == 0 ? 1 : 0));
        }
    }
    // Zeroing the first character is enough, because names end at their first zero.
    if (c.blankNames)
        for (ChannelRecord& rec : ref.m_channels)
            rec.name[0] = '\0';
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    Reorder(ref, wanted);

    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref));
    // The twins are the first two listed channels, so reversing puts them in the last two places.
    // Swapping these two gives back the twins' own order, while all other channels stay reversed.
    if (c.allMatch) {
        EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
        // Twins without names cannot be told apart: they keep their own order.
        if (c.blankNames)
            std::swap(wanted[wanted.size() - 1], wanted[wanted.size() - 2]);
        EXPECT_EQ(ordtest::ListedRecords(db), wanted);
    } else {
        // When nothing matches, each channel is reported as not found and the list keeps its old
        // order.
        EXPECT_EQ(r.matched, 0);
        EXPECT_EQ(r.notFound.size(), listed.size());
        EXPECT_EQ(ordtest::ListedRecords(db), listed);
    }
}

// The cases up_3 and up_3_by_name differ only in the names: 3 MHz is too far for the match by
// frequency, and the names then find every channel.
INSTANTIATE_TEST_SUITE_P(Tps, ApplyTpChanges,
                         testing::Values(TpChange{"up_2", 2, false, true, true},
                                         TpChange{"down_2", -2, false, true, true},
                                         TpChange{"up_3", 3, false, true, false},
                                         TpChange{"other_polarization", 0, true, true, false},
                                         TpChange{"up_3_by_name", 3, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplyOrder, ANewSidIsFoundByTheNameOnTheSameSatellite) {
    ChannelDb ref = db;
    // Names are not unique in a generated file: take one that is.
    int renamed = -1;
    for (int c : listed) {
        const std::string n = ordtest::Name(db, c);
        // The name must belong to one listed channel only, or the match by name would be
        // ambiguous. Names of up to three characters are passed over.
        if (n.size() > 3 && std::count_if(listed.begin(), listed.end(),
                                          [&](int o) { return ordtest::Name(db, o) == n; }) == 1) {
            renamed = c;
            break;
        }
    }
    // Without a suitable name the index would still be -1 and the next line would look up a record
    // that does not exist.
    ASSERT_GE(renamed, 0);
    // Only the reference gets the new SID; db keeps the old one, so TP and SID together no longer
    // lead to this channel.
    ref.Channel(renamed)->serviceId = ChannelDb::Swap16(60999);
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    Reorder(ref, wanted);
    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref));
    EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
}

// The second channel of the file is the first one's twin (TP, SID, PIDs).
TEST_F(ApplyOrder, TwinsAreToldApartByTheirNames) {
    const int a = listed[0];
    const int b = listed[1];
    // These two checks confirm what the test rests on: the first two channels share a SID and
    // differ in name.
    ASSERT_EQ(db.Channel(a)->serviceId, db.Channel(b)->serviceId);
    ASSERT_NE(ordtest::Name(db, a), ordtest::Name(db, b));
    ChannelDb ref = db;
    std::vector<int> wanted = listed;
    std::swap(wanted[0], wanted[1]);
    // Swapping two ordinary channels as well shows that the rest of the order is taken over along
    // with the twins'.
    std::swap(wanted[2], wanted[40]);
    Reorder(ref, wanted);
    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref));
    EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
}

TEST_F(ApplyOrder, TakesTheReferencesGroupsWithTheirNames) {
    ChannelDb ref = db;
    // The slots are noted before any entry moves, so the swaps below work on a fixed list.
    const auto g0 = ordering::GroupMembers(ref, 0);
    ASSERT_GT(g0.size(), 3u);
    // Group 0 reversed in its slots, group 1 emptied, group 2 given three
    // channels, group 0 renamed; the order reversed too.
    for (std::size_t k = 0; k < g0.size() / 2; ++k)
        std::swap(ref.m_favs[Idx(g0[k].slot)], ref.m_favs[Idx(g0[g0.size() - 1 - k].slot)]);
    // The slots of group 1 are those from FAV_PER_GROUP up to, but not including, twice that
    // number.
    for (int s = FAV_PER_GROUP; s < 2 * FAV_PER_GROUP; ++s)
        ref.m_favs[Idx(s)] = ChannelDb::Swap32(FAV_EMPTY);
    const std::vector<int> refPlaces = ordering::AllChannelsPlaces(ref);
    for (int k = 0; k < 3; ++k) {
        // Picks the channels at listed positions 10, 15 and 20 of the reference.
        const int s = refPlaces[Idx(10 + 5 * k)];
        OrderEntry& e = ref.m_order[Idx(s)];
        // The mask has one bit per group, so 4 is the bit of group 2. Combining it with the old
        // mask keeps the channel's other groups.
        e = ChannelDb::SetOrderField(e, ORD_FAV_MASK,
                                     ChannelDb::GetOrderField(e, ORD_FAV_MASK) | 4);
        // The group entry is built from an empty one: first the channel number, then the mark that
        // it is in use.
        FavEntry f = ChannelDb::SetFavField(ChannelDb::Swap32(FAV_EMPTY), FAV_CHANNEL,
                                            ChannelDb::GetOrderField(e, ORD_CHANNEL));
        ref.m_favs[Idx(2 * FAV_PER_GROUP + k)] = ChannelDb::SetFavField(f, FAV_IN_USE, 1);
    }
    // The literal is padded with zeros because the copy takes FAV_NAME_LEN bytes, so nothing of
    // the old name is left behind.
    std::memcpy(ref.FavName(0), "Films\0\0\0\0\0\0\0\0\0\0\0", FAV_NAME_LEN);
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    // Comes after the group bits are set, because refPlaces holds for the old order only. The bits
    // move with their entries.
    Reorder(ref, wanted);

    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref), {false, true});
    EXPECT_TRUE(r.favouritesTaken);
    // As many members found as asked for means that no group lost a channel on the way.
    EXPECT_EQ(r.favouritesFound, r.favouritesAsked);
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
    EXPECT_EQ(db.m_favNames, ref.m_favNames);
    // Record numbers can be compared directly, because the reference began as a copy of db and its
    // channels kept their numbers.
    for (int g = 0; g < FAV_GROUPS; ++g) {
        std::vector<int> got, want;
        for (const auto& m : ordering::GroupMembers(db, g))
            got.push_back(m.record);
        for (const auto& m : ordering::GroupMembers(ref, g))
            want.push_back(m.record);
        EXPECT_EQ(got, want) << "group " << g;
        // Members packed from the group's first slot, the end entry behind them.
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_EQ(ChannelDb::GetFavField(db.m_favs[Idx(g * FAV_PER_GROUP) + k], FAV_CHANNEL),
                      got[k]);
        if (g == 0) {
            EXPECT_EQ(db.m_favs[Idx(g * FAV_PER_GROUP) + got.size()],
                      ChannelDb::Swap32(0xFFFDFFFFu));
        }
    }
    // Every order entry's group bits say the groups it is in.
    for (int s = 0; s < db.m_capacity; ++s) {
        const OrderEntry e = db.m_order[Idx(s)];
        const int c = ChannelDb::GetOrderField(e, ORD_CHANNEL);
        // Gaps and channels off the list are skipped: their entries are left alone, so their bits
        // need not agree with the new groups.
        if (c >= db.m_capacity || std::find(listed.begin(), listed.end(), c) == listed.end())
            continue;
        const int mask = ChannelDb::GetOrderField(e, ORD_FAV_MASK);
        for (int g = 0; g < FAV_GROUPS; ++g) {
            const auto members = ordering::GroupMembers(db, g);
            const bool in = std::any_of(members.begin(), members.end(),
                                        [&](const auto& m) { return m.record == c; });
            EXPECT_EQ((mask >> g) & 1, in ? 1 : 0) << "channel " << c << " group " << g;
        }
        // Both of these fields must be 1 as soon as a channel is in at least one group, and 0
        // otherwise.
        EXPECT_EQ(ChannelDb::GetOrderField(e, ORD_FAV_A), mask != 0 ? 1 : 0) << c;
        EXPECT_EQ(ChannelDb::GetOrderField(e, ORD_FAV_B), mask != 0 ? 1 : 0) << c;
    }
    ChannelDb reloaded;
    ordtest::SaveAndReload(db, reloaded);
}

// A reference of capacity 1638 holding this file's channels (reversed) under
// other record numbers.
TEST_F(ApplyOrder, AReferenceOfTheOtherCapacity) {
    // The file only supplies tables of capacity 1638. Its channels, groups and order are cleared
    // below and filled with those of db.
    mkchannels::Params p;
    p.r1a = true;
    p.satellites = 12;
    p.tps = 40;
    p.channels = 10;
    ChannelDb ref;
    ordtest::LoadGenerated(p, dir.File("r1a.bin"), ref);
    ASSERT_EQ(ref.m_capacity, CAP_R1A);
    // Satellites, their names and the TPs are copied together, so that the TP numbers in the
    // copied records still mean the same TPs.
    ref.m_sats = db.m_sats;
    ref.m_satNames = db.m_satNames;
    ref.m_tps = db.m_tps;
    for (ChannelRecord& rec : ref.m_channels)
        rec.tpNumber = 0;
    for (FavEntry& f : ref.m_favs)
        f = ChannelDb::Swap32(FAV_EMPTY);
    std::fill(ref.m_order.begin(), ref.m_order.end(), ChannelDb::Swap32(ORDER_EMPTY));
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        // Numbers run down from size + 499 to 500, against the list order, so a match by record
        // number could not give the right result. With 300 channels the first gets 799 and the
        // last 500. The list may hold at most 1138 channels, or the numbers would pass the last
        // record, 1637.
        const int rec = static_cast<int>(wanted.size() - 1 - k) + 500;
        ref.m_channels[Idx(rec)] = *db.Channel(wanted[k]);
        OrderEntry e = ChannelDb::SetOrderField(ChannelDb::Swap32(ORDER_EMPTY), ORD_CHANNEL, rec);
        // The list fills the order table from place 0 without gaps, and no channel is in a group.
        ref.m_order[k] = ChannelDb::SetOrderField(e, ORD_FAV_MASK, 0);
    }
    // Groups are taken over as well, so db's own groups must end up empty, as they are in the
    // reference.
    const ApplyResult r = Apply(db, ordering::ReferenceFromDb(ref), {false, true});
    EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
    for (int g = 0; g < FAV_GROUPS; ++g)
        EXPECT_TRUE(ordering::GroupMembers(db, g).empty()) << g;
    ChannelDb reloaded;
    ordtest::SaveAndReload(db, reloaded);
}

TEST_F(ApplyOrder, ACsvReferenceAsExportWritesIt) {
    std::vector<int> wanted = listed;
    std::reverse(wanted.begin(), wanted.end());
    std::string csv = ordtest::ExportLikeCsv(db, wanted);
    // One more row with a satellite, SID and name that the file is expected not to have, so that
    // exactly one row stays unmatched.
    csv += "999,Nowhere 0,4242,Gone, ,1\r\n";
    ordering::Reference ref;
    const ApplyResult r = ApplyCsv(csv, ref);
    EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
    ASSERT_EQ(r.notFound.size(), 1u);
    EXPECT_EQ(r.notFound[0], "line " + std::to_string(wanted.size() + 2) + ", SID 4242, \"Gone\"");
    ApplyResult again;
    std::string error;
    // A CSV carries no groups, so asking for them must be refused with an error that says so.
    EXPECT_FALSE(ordering::ApplyReference(db, ref, {false, true}, again, error));
    EXPECT_NE(error.find("CSV"), std::string::npos) << error;
}

TEST_F(ApplyOrder, ACsvOfSidsAloneWithSemicolons) {
    std::vector<int> wanted = listed;
    // The order is rotated, not reversed: twins have the same SID and there is no name to tell
    // them apart, so they have to stay in their own order.
    std::rotate(wanted.begin(), wanted.begin() + 20, wanted.end());
    // The text starts with a UTF-8 byte order mark, uses semicolons and plain line feeds, and has
    // the SID as its only column of use.
    std::string csv = "\xEF\xBB\xBF"
                      "SID;Remark\n";
    // A CSV holds SIDs as the list shows them, with the offset for satellite indexes 7 to 9, not
    // as they are stored.
    for (int c : wanted)
        csv += std::to_string(ordtest::ShownSid(db, c)) + ";x\n";
    ordering::Reference ref;
    const ApplyResult r = ApplyCsv(csv, ref);
    EXPECT_EQ(r.matched, static_cast<int>(listed.size()));
    EXPECT_EQ(ordtest::ListedRecords(db), wanted);
}

struct BadReference {
    const char* name;
    // A std::string and not a C string, since the binary case contains a zero byte.
    std::string content;
    // A part of the error text that has to appear, which ties each case to its own reason for the
    // refusal.
    const char* want;
};

class ApplyRefuses : public testing::TestWithParam<BadReference> {};

TEST_P(ApplyRefuses, SaysWhyInOneSentence) {
    testline::TempDir dir;
    const std::string path = dir.File("ref.csv");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadReference opens it.
    std::ofstream(path, std::ios::binary) << GetParam().content;
    ordering::Reference ref;
    std::string error;
    EXPECT_FALSE(ordering::LoadReference(path, ref, error));
    EXPECT_NE(error.find(GetParam().want), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    References, ApplyRefuses,
    testing::Values(BadReference{"no_key_column", "No,Sat Name\r\n1,A\r\n", "neither \"SID\""},
                    BadReference{"malformed", "SID,Ch name\r\n1,A\r\n2,\"B\r\n", "Line 3"},
                    BadReference{"sid_not_a_number", "SID,Ch name\r\n1,A\r\nx2,B\r\n",
                                 "Line 3 of the CSV has \"x2\" as its SID"},
                    BadReference{"binary", std::string("\x01\x00\x02", 3), "ref.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
