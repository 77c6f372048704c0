// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicates: every channel that repeats one listed before it, against a
// plain search of all earlier channels written here.

#include "editing/ordering/duplicates.h"
#include "editing/ordering/order_rows.h"
#include "tests/ordering/ordering_files.h"

#include <gtest/gtest.h>

namespace {

// What makes two channels share a TP here: the values of the TP record, not its number, so two
// records with equal values count as one TP.
struct Tp {
    int sat, freq, pol;
    bool operator==(const Tp&) const = default;
};

// TP numbers count from 1 and m_tps from 0, so TP 1 is m_tps[0]; a channel with number 0 must not
// get here. Polarization 3 is folded into 1, so TPs that differ only in that compare equal.
Tp TpOf(const ChannelDb& db, int c) {
    const TpRecord& t = db.m_tps[ChannelDb::Swap16(db.Channel(c)->tpNumber) - 1u];
    int pol = ChannelDb::GetTpPolarization(t.ModeWord());
    return {t.satIndex, ChannelDb::Swap16(t.frequency), pol == 3 ? 1 : pol};
}

// Compares each listed channel with all those before it, in list order. The result holds places in
// m_order, not channel numbers, and the break adds a place once however many earlier channels it
// repeats.
std::vector<int> Expected(const ChannelDb& db) {
    std::vector<int> out;
    const std::vector<int> places = ordering::AllChannelsPlaces(db);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const int c = ChannelDb::GetOrderField(db.m_order[places[k]], ORD_CHANNEL);
        for (std::size_t j = 0; j < k; ++j) {
            const int e = ChannelDb::GetOrderField(db.m_order[places[j]], ORD_CHANNEL);
            if (!(TpOf(db, c) == TpOf(db, e)))
                continue;
            const bool sameSid = ordtest::ShownSid(db, c) == ordtest::ShownSid(db, e);
            // Two channels without a name do not count as having the same one; otherwise every
            // unnamed channel after the first on a TP would be a duplicate.
            const bool sameName =
                !ordtest::Name(db, c).empty() && ordtest::Name(db, c) == ordtest::Name(db, e);
            if (sameSid || sameName) {
                out.push_back(places[k]);
                break;
            }
        }
    }
    return out;
}

TEST(Duplicates, RepeatsOfAnEarlierChannelOnly) {
    testline::TempDir dir;
    ChannelDb db;
    ordtest::LoadGenerated(ordtest::CornerFile(), dir.File("a.bin"), db);
    const std::vector<int> listed = ordtest::ListedRecords(db);
    const std::vector<int> places = ordering::AllChannelsPlaces(db);
    // The twin is the second channel.
    const std::vector<int> found = ordering::DuplicatePlaces(db);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), places[1]);
    EXPECT_EQ(found, Expected(db));

    // Channel 60 takes the TP and SID of channel 50, channel 70 the TP and
    // name of channel 55, channel 80 the SID of channel 56 on another TP.
    ChannelDb edited = db;
    // Points into the copy, so db keeps its records. The copy's order is not touched, which is why
    // listed and places, taken from db, still fit it.
    auto rec = [&](std::size_t k) { return edited.Channel(listed[k]); };
    rec(60)->tpNumber = rec(50)->tpNumber;
    rec(60)->serviceId = rec(50)->serviceId;
    rec(70)->tpNumber = rec(55)->tpNumber;
    // Ten bytes are the nine characters and the closing zero, which cuts off whatever remains of a
    // longer old name.
    std::memcpy(rec(70)->name, "Same Name", 10);
    std::memcpy(rec(55)->name, "Same Name", 10);
    rec(80)->serviceId = rec(56)->serviceId;
    // The case needs two TPs: on a shared one, channel 80 would be a real repeat by its SID.
    ASSERT_NE(rec(80)->tpNumber, rec(56)->tpNumber);
    const std::vector<int> more = ordering::DuplicatePlaces(edited);
    EXPECT_EQ(more, Expected(edited));
    auto has = [&](std::size_t k) {
        return std::find(more.begin(), more.end(), places[k]) != more.end();
    };
    EXPECT_TRUE(has(60));
    EXPECT_TRUE(has(70));
    // Channels 50 and 55 are the earlier ones of their pairs, and only the later one is reported.
    EXPECT_FALSE(has(50));
    EXPECT_FALSE(has(55));
}

// The same comparison on a full file, where a faster search in DuplicatePlaces has to agree with
// the plain one on many more channels.
TEST(Duplicates, AFullFileWithTwins) {
    testline::TempDir dir;
    ChannelDb db;
    mkchannels::Params p = mkchannels::FullParams(4);
    p.twins = true;
    ordtest::LoadGenerated(p, dir.File("full.bin"), db);
    EXPECT_EQ(ordering::DuplicatePlaces(db), Expected(db));
}

} // namespace
