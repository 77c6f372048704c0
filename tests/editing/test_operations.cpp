// SPDX-License-Identifier: GPL-3.0-or-later
// Every edit of the editing layer on a generated file: what it does to the
// tables, what it refuses with which message, and its edge cases.

#include "tests/editing/editing_fixture.h"

#include "editing/channel_edits.h"
#include "editing/channel_record_edits.h"
#include "editing/fav_edits.h"
#include "editing/tp_edits.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace edittest {
namespace {

// Runs edits directly on a loaded ChannelDb, without dialogs, and checks tables, messages and the
// refused flag. RunCases loads the file anew for a Case, copies the database, calls run on the
// live one and hands the copy to check, which compares the two. Slots and records are looked up in
// the generated data rather than written as fixed numbers. Full tables need other generator
// parameters, so those tests load their own file and call the edit themselves.
struct Case {
    const char* name;
    // Runs the operation on the loaded tables (after any setup of its own).
    std::function<EditResult(EditingTest&, ChannelDb&)> run;
    // Compared exactly, down to a trailing space. A message does not imply a refusal: adding a
    // favourite twice reports one with refused left false.
    std::vector<std::string> messages;
    bool refused = false;
    // What the tables must show afterwards; before is the database as loaded.
    std::function<void(const EditingTest&, const ChannelDb& before)> check;
};

// Finds channels, slots and masks in whatever was generated. Slot and Record count from 0 among
// the used order entries and do not check the range. Their answers follow the current tables, so
// after a delete the same nth can mean another channel.
class OperationTest : public EditingTest {
public:
    int Slot(int nth) const { return UsedSlots()[TableIdx(nth)]; }
    int Record(int nth) const { return OrderedRecords()[TableIdx(nth)]; }
    // The first channel not in group g.
    int Outsider(int g) const {
        const std::vector<int> members = GroupMembers(g);
        for (int c : OrderedRecords())
            if (std::find(members.begin(), members.end(), c) == members.end())
                return c;
        return -1;
    }
    // Pairs a record with the order slot that lists it, the form in which AddToFavourites takes
    // its channels.
    OfferedChannel Offer(int c) const { return {c, OrderSlotOf(db, c)}; }
    int Mask(int c) const {
        // The mask belongs to the order entry, not to the channel record, so c has to be listed in
        // the order table. Bit g stands for favourite group g: group 3 is 1 << 3 = 8.
        return ChannelDb::GetOrderField(db.m_order[TableIdx(OrderSlotOf(db, c))], ORD_FAV_MASK);
    }
    int FirstFreeTpSlot() const {
        for (int s = 0; s < MAX_TPS; ++s)
            if (db.m_tps[TableIdx(s)].frequency == 0)
                return s;
        return -1;
    }
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Load();
            // A full copy, taken after the load and before run. Setup done inside run therefore
            // counts as a change against it.
            const ChannelDb before = db;
            const EditResult result = c.run(*this, db);
            EXPECT_EQ(result.messages, c.messages);
            EXPECT_EQ(result.refused, c.refused);
            // A refused edit has to be all or nothing: even a partly written table fails here. A
            // case that is ignored without being refused needs its own check for this.
            if (c.refused) {
                EXPECT_TRUE(db.Tables() == before.Tables());
            }
            // Cases that pass nullptr have an empty function here, and calling one would throw.
            if (c.check)
                c.check(*this, before);
        }
    }
};

std::vector<int> Without(std::vector<int> v, std::initializer_list<int> gone) {
    // remove moves the kept values forward without changing their order, so the result can be
    // compared with an order list directly.
    for (int g : gone)
        v.erase(std::remove(v.begin(), v.end(), g), v.end());
    return v;
}

bool Unchanged(const EditingTest&, const ChannelDb& before, const ChannelDb& after) {
    return before.Tables() == after.Tables();
}

TEST_F(OperationTest, ChannelListEdits) {
    std::vector<Case> cases = {
        {"delete two channels",
         [](EditingTest& t, ChannelDb& d) {
             // The cast holds because RunCases passes its own object, which is an OperationTest. A
             // Case used from another fixture would break it.
             auto& o = static_cast<OperationTest&>(t);
             return DeleteChannels(d, {o.Record(2), o.Record(5)});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             const std::vector<int> records = OrderedRecordsOf(before);
             // The record numbers have to come from the copy: after the delete, positions 2 and 5
             // of the live list hold other channels.
             const int a = records[2], b = records[5];
             EXPECT_EQ(t.db.Channel(a)->tpNumber, 0);
             EXPECT_EQ(t.db.Channel(b)->tpNumber, 0);
             // The remaining channels must keep their relative order, not just still be present.
             EXPECT_EQ(OrderedRecordsOf(t.db), Without(records, {a, b}));
             // Deleting a channel must also take it out of the favourite groups, or an entry would
             // point at a freed record.
             for (int g = 0; g < FAV_GROUPS; ++g) {
                 const std::vector<int> m = GroupMembersOf(t.db, g);
                 EXPECT_EQ(std::count(m.begin(), m.end(), a) + std::count(m.begin(), m.end(), b),
                           0);
             }
         }},
        {"delete nothing",
         [](EditingTest&, ChannelDb& d) { return DeleteChannels(d, {}); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
        {"delete a record that does not exist",
         [](EditingTest&, ChannelDb& d) {
             // Numbers outside the table are passed over without a message or refusal.
             return DeleteChannels(d, {-1, 99999});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
        {"swap two order entries",
         [](EditingTest& t, ChannelDb& d) {
             auto& o = static_cast<OperationTest&>(t);
             return SwapOrderEntries(d, o.Slot(0), o.Slot(1));
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             auto& o = static_cast<const OperationTest&>(t);
             // Both slots are in use before and after the swap, so Slot(0) and Slot(1) still name
             // the same places. Whole entries are compared, so the favourite mask has to travel
             // with its channel.
             EXPECT_EQ(t.db.m_order[TableIdx(o.Slot(0))], before.m_order[TableIdx(o.Slot(1))]);
             EXPECT_EQ(t.db.m_order[TableIdx(o.Slot(1))], before.m_order[TableIdx(o.Slot(0))]);
         }},
        {"swap beyond the order list",
         [](EditingTest&, ChannelDb& d) { return SwapOrderEntries(d, 0, d.m_capacity); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
    };
    // "move to" over the rows of the All Channels view.
    auto moveTo = [](std::vector<int> rows, int target) {
        return [rows, target](EditingTest& t, ChannelDb& d) {
            return MoveChannelsTo(d, static_cast<OperationTest&>(t).UsedSlots(), rows, target);
        };
    };
    cases.push_back({"move rows 2 and 3 to row 6",
                     moveTo({1, 2}, 6),
                     {},
                     false,
                     [](const EditingTest& t, const ChannelDb& before) {
                         std::vector<int> expected = OrderedRecordsOf(before);
                         // Rows 1 and 2 of 0 1 2 3 4 5 6 7 give 0 3 4 5 6 1 2 7: the first moved
                         // channel lands on index 5, which is row 6 counted from 1, and the second
                         // follows it.
                         std::rotate(expected.begin() + 1, expected.begin() + 3,
                                     expected.begin() + 7);
                         EXPECT_EQ(t.OrderedRecords(), expected);
                     }});
    cases.push_back({"move up to the first row",
                     moveTo({4}, 1),
                     {},
                     false,
                     [](const EditingTest& t, const ChannelDb& before) {
                         std::vector<int> expected = OrderedRecordsOf(before);
                         // The single row 4 goes to the front and the four before it shift down: 0
                         // 1 2 3 4 becomes 4 0 1 2 3.
                         std::rotate(expected.begin(), expected.begin() + 4, expected.begin() + 5);
                         EXPECT_EQ(t.OrderedRecords(), expected);
                     }});
    // Needed just for the row count, which goes into the next case and its message. RunCases loads
    // the same parameters again, so the count still fits there.
    Load();
    const int rows = static_cast<int>(UsedSlots().size());
    cases.push_back({"move past the end",
                     moveTo({rows - 2, rows - 1}, rows),
                     {"Max channel is " + std::to_string(rows)},
                     true,
                     nullptr});
    cases.push_back({"move onto its own row",
                     moveTo({3, 5}, 4),
                     {},
                     false,
                     [](const EditingTest& t, const ChannelDb& before) {
                         // Target 4 is index 3, one of the rows being moved, so nothing happens,
                         // not even to row 5 of the selection.
                         EXPECT_TRUE(Unchanged(t, before, t.db));
                     }});
    cases.push_back({"move to row 0",
                     moveTo({3}, 0),
                     {},
                     false,
                     [](const EditingTest& t, const ChannelDb& before) {
                         // Targets start at 1, so 0 is ignored, whereas a target too far down is
                         // refused with a message.
                         EXPECT_TRUE(Unchanged(t, before, t.db));
                     }});
    RunCases(cases);
}

TEST_F(OperationTest, FavouriteEdits) {
    const std::vector<Case> cases = {
        {"add two channels to group 3",
         [](EditingTest& t, ChannelDb& d) {
             auto& o = static_cast<OperationTest&>(t);
             // The first channel outside the group. The second offer falls back to Record(2) when
             // Record(1) is that same channel, since offering it twice could not add the two
             // entries the check asks for.
             const int a = o.Outsider(3);
             return AddToFavourites(
                 d, 3, {o.Offer(a), o.Offer(o.Record(1) == a ? o.Record(2) : o.Record(1))});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             auto& o = static_cast<const OperationTest&>(t);
             const std::vector<int> members = o.GroupMembers(3);
             ASSERT_GE(members.size(), 2u);
             const int added = members.back();
             // Group entries and order masks describe the same membership, so an add has to update
             // both.
             EXPECT_NE(o.Mask(added) & (1 << 3), 0);
             EXPECT_EQ(FavListingSlots(t.db, 3).size(), FavListingSlots(before, 3).size() + 2);
         }},
        {"add a member again",
         [](EditingTest& t, ChannelDb& d) {
             auto& o = static_cast<OperationTest&>(t);
             // A channel already in the group is skipped and counted in the message; the edit
             // itself is not refused.
             const int member = o.GroupMembers(0).front();
             return AddToFavourites(d, 0, {o.Offer(member)});
         },
         {"1 things are being added already"},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
        {"a row that stands for no channel",
         [](EditingTest&, ChannelDb& d) {
             // Record -1 marks such a row. It is skipped silently and not counted as a duplicate.
             return AddToFavourites(d, 0, {{-1, 0}});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
        {"remove the first favourite of group 0",
         [](EditingTest&, ChannelDb& d) { return RemoveFavourites(d, 0, {0}); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             const std::vector<int> was = FavListingSlots(before, 0);
             // Taken from the copy, as the live listing no longer has the entry. RemoveFavourites
             // takes rows of the listing, here row 0, not entry slots.
             const int gone = ChannelDb::GetFavField(before.m_favs[TableIdx(was[0])], FAV_CHANNEL);
             EXPECT_EQ(FavListingSlots(t.db, 0).size(), was.size() - 1);
             const std::vector<int> m = t.GroupMembers(0);
             EXPECT_EQ(std::count(m.begin(), m.end(), gone), 0);
             // Bit 0 has to be cleared as well, or the channel would still claim to be in group 0.
             EXPECT_EQ(static_cast<const OperationTest&>(t).Mask(gone) & 1, 0);
         }},
        {"remove a row beyond the listing",
         [](EditingTest&, ChannelDb& d) { return RemoveFavourites(d, 0, {150}); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
        {"swap two favourites",
         [](EditingTest&, ChannelDb& d) {
             // SwapFavEntries wants entry slots, unlike the removal above, so the first two rows
             // are translated through the listing.
             const std::vector<int> listed = FavListingSlots(d, 0);
             return SwapFavEntries(d, listed[0], listed[1]);
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             const std::vector<int> listed = FavListingSlots(before, 0);
             EXPECT_EQ(t.db.m_favs[TableIdx(listed[0])], before.m_favs[TableIdx(listed[1])]);
             EXPECT_EQ(t.db.m_favs[TableIdx(listed[1])], before.m_favs[TableIdx(listed[0])]);
         }},
        {"rename a group",
         [](EditingTest&, ChannelDb& d) { return RenameFavGroup(d, 2, "Sport 2"); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb&) {
             // Eight bytes: the seven characters and the terminating zero, so leftovers of a
             // longer old name would fail.
             EXPECT_EQ(std::memcmp(t.db.FavName(2), "Sport 2", 8), 0);
         }},
        {"a name longer than the slot",
         [](EditingTest&, ChannelDb& d) { return RenameFavGroup(d, 1, "ABCDEFGHIJKLMNOPQRS"); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb&) {
             // The 19 letters are cut to 15, A to O, leaving the last of the 16 bytes for the
             // terminating zero. Such a name is shortened, not refused, while the hyphen in the
             // next case is refused.
             EXPECT_EQ(std::memcmp(t.db.FavName(1), "ABCDEFGHIJKLMNO", 16), 0);
         }},
        {"a name with other characters",
         [](EditingTest&, ChannelDb& d) { return RenameFavGroup(d, 1, "News-24"); },
         {"Number or alphabet"},
         true,
         nullptr},
    };
    RunCases(cases);
}

TEST_F(OperationTest, AFullGroupTakesNoMore) {
    mkchannels::Params p = mkchannels::CornersParams(5);
    p.favourites = {200, 0, 0, 0, 0, 0, 0, 0};
    // More channels than the group can hold, so that Outsider(0) still finds one to offer. The
    // assertion after the load makes sure the group really is full.
    p.channels = 260;
    p.favouriteGaps = false;
    Load(p);
    ASSERT_EQ(FavListingSlots(db, 0).size(), 200u);
    const ChannelDb before = db;
    const EditResult r = AddToFavourites(db, 0, {Offer(Outsider(0))});
    EXPECT_EQ(r.messages, std::vector<std::string>{"Favorite Max 200"});
    EXPECT_TRUE(db.Tables() == before.Tables());
}

TEST_F(OperationTest, TransponderAndSatelliteEdits) {
    auto addTp = [](int sat, int freq, int sr, int pol) {
        // The numbers are captured by value because the function runs later, from RunCases. The
        // last argument is the polarization, with -1 for none chosen.
        return [=](EditingTest&, ChannelDb& d) { return AddTp(d, {sat, freq, sr, pol}); };
    };
    auto setTp = [](int n, int freq, int sr, int mode) {
        return [=](EditingTest&, ChannelDb& d) { return SetTp(d, n, {freq, sr, mode}); };
    };
    auto unchanged = [](const EditingTest& t, const ChannelDb& before) {
        EXPECT_TRUE(Unchanged(t, before, t.db));
    };
    const std::vector<Case> cases = {
        {"delete TP 1",
         [](EditingTest&, ChannelDb& d) { return DeleteTp(d, 1); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             // TP 1 is m_tps[0]. Its frequency stays, so the slot does not become free for AddTp,
             // which looks for frequency 0.
             const TpRecord& tp = t.db.m_tps[0];
             EXPECT_EQ(tp.frequency, before.m_tps[0].frequency);
             EXPECT_EQ(tp.symbolRate, 0);
             EXPECT_EQ(tp.satIndex, 0);
             // The polarization survives and the low bits become 8: a mode of 0xC5 would turn into
             // 0xC8.
             EXPECT_EQ(tp.mode, (before.m_tps[0].mode & 0xC0) | 8);
             // Channels on the deleted TP have to go with it, or they would refer to a blanked
             // record.
             for (int c : t.OrderedRecords())
                 EXPECT_NE(ChannelDb::Swap16(t.db.Channel(c)->tpNumber), 1);
             EXPECT_GT(static_cast<const OperationTest&>(t).FreeRecords(), 0);
         }},
        {"delete TP 0",
         [](EditingTest&, ChannelDb& d) { return DeleteTp(d, 0); },
         {},
         false,
         unchanged},
        {"add a TP",
         addTp(3, 11000, 27500, 1),
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             // Searched in the copy, where the slot that AddTp filled still has frequency 0. The
             // loop has no upper limit and relies on the generated file having a free slot.
             int slot = 0;
             while (before.m_tps[TableIdx(slot)].frequency != 0)
                 ++slot;
             const TpRecord& tp = t.db.m_tps[TableIdx(slot)];
             EXPECT_EQ(ChannelDb::Swap16(tp.frequency), 11000);
             EXPECT_EQ(ChannelDb::Swap16(tp.symbolRate), 27500);
             EXPECT_EQ(tp.satIndex, 3);
             EXPECT_EQ(ChannelDb::GetTpPolarization(tp.ModeWord()), 1);
         }},
        {"TP at the bounds", addTp(60000, 940, 45000, -1), {}, false, nullptr},
        {"TP satellite out of range",
         addTp(60001, 11000, 27500, 0),
         {"0 < Sat ID< 60000"},
         true,
         nullptr},
        {"TP frequency too low", addTp(1, 939, 27500, 0), {"940 < freq < 14000"}, true, nullptr},
        {"TP symbol rate too high",
         addTp(1, 11000, 45001, 0),
         {"1000 < Sym_Rate < 45000"},
         true,
         nullptr},
        {"TP Setting",
         setTp(2, 12000, 30000, TP_MODE_AUTOMATIC),
         {},
         false,
         [](const EditingTest& t, const ChannelDb&) {
             // TP 2 is m_tps[1]. TP Setting has the same limits as adding a TP but its own message
             // texts, as the two refused cases after this one show.
             EXPECT_EQ(ChannelDb::Swap16(t.db.m_tps[1].frequency), 12000);
             EXPECT_EQ(ChannelDb::Swap16(t.db.m_tps[1].symbolRate), 30000);
             EXPECT_EQ(ChannelDb::GetTpPolarization(t.db.m_tps[1].ModeWord()), 2);
         }},
        {"TP Setting frequency too high",
         setTp(2, 14001, 30000, -1),
         {"940 < Freq < 14000"},
         true,
         nullptr},
        {"TP Setting symbol rate too low",
         setTp(2, 12000, 999, -1),
         {"1000 < SymbolRate < 45000"},
         true,
         nullptr},
        {"TP Setting of no TP", setTp(0, 12000, 30000, -1), {}, false, unchanged},
        {"SAT SET",
         [](EditingTest&, ChannelDb& d) {
             // The satellite number is used as the index itself, so 1 is m_sats[1]; TP numbers are
             // one higher than their index.
             return SetSat(d, 1, {2, 14, 1, 1, 2, true});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb&) {
             const SatelliteRecord& s = t.db.m_sats[1];
             EXPECT_EQ(ChannelDb::Swap16(s.loFreq), 9750);
             EXPECT_EQ(ChannelDb::Swap16(s.loFreqLow), 0);
             EXPECT_EQ(ChannelDb::GetSatLnbField(s.lnbConfig, SAT_LNB_TYPE), 1);
             EXPECT_EQ(ChannelDb::GetSatLnbField(s.lnbConfig, SAT_DISEQC_MODE), 2);
             EXPECT_EQ(ChannelDb::GetSatLnbField(s.lnbConfig, SAT_TONE_22K), 1);
         }},
        {"SAT SET with nothing chosen keeps all but the tone",
         [](EditingTest&, ChannelDb& d) {
             // A choice of -1 leaves its field as it was. The tone is a bool with no such value,
             // so it is written in either case.
             return SetSat(d, 1, {-1, -1, -1, -1, -1, false});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             const SatelliteRecord& s = t.db.m_sats[1];
             EXPECT_EQ(s.loFreq, before.m_sats[1].loFreq);
             EXPECT_EQ(s.loFreqLow, before.m_sats[1].loFreqLow);
             // The tone is set to 0 on both sides, which takes it out of the comparison and leaves
             // the other LNB bits to be equal.
             EXPECT_EQ(ChannelDb::SetSatLnbField(s.lnbConfig, SAT_TONE_22K, 0),
                       ChannelDb::SetSatLnbField(before.m_sats[1].lnbConfig, SAT_TONE_22K, 0));
         }},
        {"SAT SET of no satellite",
         [](EditingTest&, ChannelDb& d) {
             return SetSat(d, 500, {1, 1, 1, 1, 1, true});
         },
         {},
         false,
         unchanged},
    };
    RunCases(cases);
}

// In contrast to the table with a free slot above, valid values are refused here, purely because
// there is no place to put them.
TEST_F(OperationTest, AFullTpTableTakesNoMore) {
    Load(mkchannels::FullParams(3));
    const ChannelDb before = db;
    const EditResult r = AddTp(db, {1, 11000, 27500, 0});
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages, std::vector<std::string>{kNoFreeTpSlot});
    EXPECT_TRUE(db.Tables() == before.Tables());
}

TEST_F(OperationTest, ChannelRecordEdits) {
    // Of the five numbers, 0 and 60000 are outside the accepted range in the cases tried below,
    // unlike the TP limits, which include their ends.
    auto add = [](int tp, int sid, int pcr, int vpid, int apid) {
        return [=](EditingTest&, ChannelDb& d) {
            return AddChannel(d, {tp, sid, pcr, vpid, apid, "News", true, false});
        };
    };
    const std::vector<Case> cases = {
        {"add a channel",
         add(5, 1234, 100, 300, 200),
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             // The first unused record is found in the copy, since tpNumber 0 marks a free record
             // and the add has overwritten it in db.
             int b = 0;
             while (before.m_channels[TableIdx(b)].tpNumber != 0)
                 ++b;
             const ChannelRecord& r = t.db.m_channels[TableIdx(b)];
             EXPECT_EQ(ChannelDb::Swap16(r.tpNumber), 5);
             EXPECT_EQ(ChannelDb::Swap16(r.serviceId), 1234);
             EXPECT_EQ(std::string(r.name), "News");
             EXPECT_EQ(ChannelDb::GetChannelFlag(r.flags, CHF_SERVICE_TYPE), 1);
             // The pair true, false gives 1 in both flags, so the two values are not simply copied
             // to service type and scrambled in turn.
             EXPECT_EQ(ChannelDb::GetChannelFlag(r.flags, CHF_SCRAMBLED), 1);
             // A record that is filled but missing from the order table would not show up in All
             // Channels.
             EXPECT_GE(OrderSlotOf(t.db, b), 0);
         }},
        {"TP number 0", add(0, 1, 1, 1, 1), {"0 < TP NO < 1200 NO"}, true, nullptr},
        {"service ID 60000", add(1, 60000, 1, 1, 1), {"0 < ServiceID < 60000 "}, true, nullptr},
        {"PCR PID 0", add(1, 1, 0, 1, 1), {"0 < PCR PID < 60000"}, true, nullptr},
        {"video PID 60000", add(1, 1, 1, 60000, 1), {"0 < Video PID < 60000"}, true, nullptr},
        {"audio PID 0", add(1, 1, 1, 1, 0), {"0 < Audio PID < 60000"}, true, nullptr},
        {"Channel Setting",
         [](EditingTest& t, ChannelDb& d) {
             const int c = t.OrderedRecords().front();
             const ChannelRecord& r = *d.Channel(c);
             // Stored numbers go through Swap16 and are handed back unchanged, so the edit
             // concerns the name and the lock. The two -1 values mean no choice.
             return SetChannel(d, c,
                               {ChannelDb::Swap16(r.serviceId), ChannelDb::Swap16(r.pmtPid),
                                ChannelDb::Swap16(r.pcrPid), ChannelDb::Swap16(r.videoPid),
                                ChannelDb::Swap16(r.audioPid), "Renamed", -1, -1, true});
         },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             // The edit does not move the channel, so the first record listed is still the one
             // that was changed.
             const int c = t.OrderedRecords().front();
             const ChannelRecord& r = *t.db.Channel(c);
             EXPECT_EQ(std::string(r.name), "Renamed");
             EXPECT_EQ(ChannelDb::GetChannelFlag(r.flags, CHF_LOCKED), 1);
             // Confirms that -1 left the service type alone.
             EXPECT_EQ(ChannelDb::GetChannelFlag(r.flags, CHF_SERVICE_TYPE),
                       ChannelDb::GetChannelFlag(before.Channel(c)->flags, CHF_SERVICE_TYPE));
         }},
        {"Channel Setting of a record that does not exist",
         [](EditingTest&, ChannelDb& d) { return SetChannel(d, -1, {}); },
         {},
         false,
         [](const EditingTest& t, const ChannelDb& before) {
             EXPECT_TRUE(Unchanged(t, before, t.db));
         }},
    };
    RunCases(cases);
}

TEST_F(OperationTest, EveryRecordInUseTakesNoChannel) {
    Load(mkchannels::FullParams(3));
    // The generated file leaves exactly one record free. The first add uses it up, so the second
    // is the one that meets a full table.
    ASSERT_EQ(FreeRecords(), 1);
    const NewChannel channel{1, 10, 10, 10, 10, "A", false, false};
    EXPECT_FALSE(AddChannel(db, channel).refused);
    // Copied after the successful add; a copy from before it would differ even if the second add
    // wrote nothing.
    const ChannelDb before = db;
    const EditResult r = AddChannel(db, channel);
    EXPECT_EQ(r.messages,
              std::vector<std::string>{"No free channel record: delete a channel first"});
    EXPECT_TRUE(db.Tables() == before.Tables());
}

} // namespace
} // namespace edittest
