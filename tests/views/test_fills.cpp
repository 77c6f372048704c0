// SPDX-License-Identifier: GPL-3.0-or-later
// What each list shows: rows, cell texts, skips and numbering.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/channel_text.h"
#include "views/list_columns.h"
#include "views/main_state.h"

#include <cstdlib>
#include <cstring>
#include <set>

using namespace res;

namespace viewtest {
namespace {

// Follows the record's byte-swapped TP number to entry tp - 1 of the TP table, because TP numbers
// count from 1 and the table from 0. A number outside 1 to MAX_TPS gives -1 instead of indexing
// past the table.
int SatOfRecord(const ChannelRecord& r) {
    int tp = ChannelDb::Swap16(r.tpNumber);
    return tp >= 1 && tp <= MAX_TPS ? theDb.m_tps[static_cast<std::size_t>(tp - 1)].satIndex : -1;
}

// The tests change theDb in place, and a list shows the change after the next fill, so they click
// or choose again before reading cells.
class FillTest : public LoadedWindowTest {
protected:
    // The record behind All Channels row row as the file was opened.
    const ChannelRecord* RecordOfRow(int row) {
        const int c = ListedRecord(row);
        return c < 0 ? nullptr : theDb.Channel(c);
    }
    // A click on the satellite row showing number sat; false when none.
    bool ClickSat(int sat) {
        // Row and satellite number differ once a satellite is hidden: with number 2 missing,
        // satellite 3 stands in row 2. Hence the search by the shown number.
        int row = RowOfNo(dlg->m_satList, sat);
        if (row < 0)
            return false;
        dlg->m_satList.ClickRow(row);
        return true;
    }
    // The satellite number shown in satellite row row.
    int SatAt(int row) { return std::atoi(dlg->m_satList.GetItemText(row, 0).c_str()); }
};

TEST_F(FillTest, SatelliteListShowsPresentSatellitesWithGapsInNo) {
    std::vector<std::string> nos, names;
    // The index itself is the expected number, so a hidden satellite leaves a gap: if 1 is absent
    // from 0 to 2, the column reads 0, 2.
    for (int i = 0; i < theDb.m_satCount; ++i)
        if (theDb.IsSatPresent(i)) {
            nos.push_back(std::to_string(i));
            // The length is bounded because a name that fills its field need not end in NUL.
            const char* n = reinterpret_cast<const char*>(theDb.SatName(i));
            names.push_back(std::string(n, strnlen(n, SAT_NAME_LEN)));
        }
    // Without a hidden satellite the columns would match even if the fill skipped nothing.
    ASSERT_LT(nos.size(), static_cast<std::size_t>(theDb.m_satCount)) << "no hidden satellite";
    EXPECT_EQ(Column(dlg->m_satList, 0), nos);
    EXPECT_EQ(Column(dlg->m_satList, 1), names);
    EXPECT_EQ(theDb.m_listedSatCount, nos.size());
}

TEST_F(FillTest, TpListShowsTheSatellitesSlotsInOrder) {
    const int sat = SatAt(1);
    ASSERT_TRUE(ClickSat(sat));
    std::vector<std::string> expected;
    for (int t = 1; t <= MAX_TPS; ++t)
        if (theDb.m_tps[static_cast<std::size_t>(t - 1)].satIndex == sat)
            expected.push_back(std::to_string(t));
    EXPECT_EQ(Column(dlg->m_tpList, 0), expected);
    // After a satellite click the selected TP row equals the row count, one past the last row:
    // with 5 TPs the rows are 0 to 4 and the value is 5, so no row is meant.
    EXPECT_EQ(dlg->m_state.selTpRow, expected.size());
    for (int r = 0; r < dlg->m_tpList.GetItemCount(); ++r) {
        // The TP number is read back from the cell, since the row index says nothing about the
        // TP's place in the table.
        int t = std::atoi(dlg->m_tpList.GetItemText(r, 0).c_str());
        int tv = 0, radio = 0;
        theDb.CountTpServices(t, tv, radio);
        EXPECT_EQ(dlg->m_tpList.GetItemText(r, 4), std::to_string(tv));
        EXPECT_EQ(dlg->m_tpList.GetItemText(r, 5), std::to_string(radio));
        const TpRecord& tp = theDb.m_tps[static_cast<std::size_t>(t - 1)];
        EXPECT_EQ(dlg->m_tpList.GetItemText(r, 1), std::to_string(ChannelDb::Swap16(tp.frequency)));
        EXPECT_EQ(dlg->m_tpList.GetItemText(r, 3),
                  std::to_string(ChannelDb::Swap16(tp.symbolRate)));
    }
}

TEST_F(FillTest, PolarizationTexts) {
    const int sat = SatAt(1);
    ASSERT_TRUE(ClickSat(sat));
    ASSERT_GE(dlg->m_tpList.GetItemCount(), 1);
    int t = std::atoi(dlg->m_tpList.GetItemText(0, 0).c_str());
    // A reference, so that the mode written below lands in the database the next click fills from.
    TpRecord& tp = theDb.m_tps[static_cast<std::size_t>(t - 1)];
    // Indexed by the two-bit value; 3 reads "H" just as 1 does.
    const char* texts[] = {"V", "H", "AUTO", "H"};
    for (int pol = 0; pol < 4; ++pol) {
        // Keeps the low six bits and puts pol into the top two: mode 0x15 with pol 2 becomes 0x95.
        tp.mode = static_cast<std::uint8_t>((tp.mode & 0x3F) | (pol << 6));
        ASSERT_TRUE(ClickSat(sat));
        EXPECT_EQ(dlg->m_tpList.GetItemText(0, 2), texts[pol]) << pol;
    }
}

TEST_F(FillTest, SidShowsTheSatelliteOffset) {
    // Collects the satellites met, so that the end of the test can prove the offset cases were
    // really exercised.
    std::set<int> seen;
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r) {
        const ChannelRecord* rec = RecordOfRow(r);
        ASSERT_NE(rec, nullptr) << r;
        int sat = SatOfRecord(*rec);
        int shown = std::atoi(dlg->m_channelList.GetItemText(r, 2).c_str());
        // SID 100 is expected as 2100 on satellite 7, as 1100 on 8 or 9 and as 100 elsewhere.
        int offset = sat == 7 ? 2000 : (sat == 8 || sat == 9) ? 1000 : 0;
        EXPECT_EQ(shown, ChannelDb::Swap16(rec->serviceId) + offset) << r;
        seen.insert(sat);
    }
    EXPECT_TRUE(seen.count(7) && seen.count(8) && seen.count(9)) << "no channel on 7..9";
}

TEST_F(FillTest, ChannelCellsFollowTheRecord) {
    int checked = 0;
    ASSERT_EQ(dlg->m_channelList.GetItemCount(), static_cast<int>(listedSlots.size()));
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r) {
        // Each row needs both its order slot and its record: the favourite mask sits in the order
        // entry, the other cells come from the record.
        const int slot = listedSlots[static_cast<std::size_t>(r)];
        const int c = ListedRecord(r);
        const ChannelRecord& rec = *theDb.Channel(c);
        bool scrambled = ChannelDb::GetChannelFlag(rec.flags, CHF_SCRAMBLED);
        // Any set bit of the mask counts, whichever group it belongs to.
        bool grouped = ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(slot)],
                                                ORD_FAV_MASK) != 0;
        std::vector<std::string> cells = Row(dlg->m_channelList, r);
        // The F keeps second place whether or not the $ is there, and a channel with neither mark
        // shows one space, not an empty cell.
        EXPECT_EQ(cells[4], scrambled ? (grouped ? "$ F" : "$") : (grouped ? " F" : " "));
        EXPECT_EQ(cells[5], ChannelDb::GetChannelFlag(rec.flags, CHF_LOCKED) ? "O" : " ");
        EXPECT_EQ(cells[CH_COL_TV_RADIO],
                  ChannelDb::GetChannelFlag(rec.flags, CHF_SERVICE_TYPE) == 1 ? "TV" : "Radio");
        EXPECT_EQ(cells[6], std::to_string(ChannelDb::Swap16(rec.videoPid)));
        EXPECT_EQ(cells[7], std::to_string(ChannelDb::Swap16(rec.audioPid)));
        EXPECT_EQ(cells[8], std::to_string(ChannelDb::Swap16(rec.pcrPid)));
        EXPECT_EQ(cells[CH_COL_TP], std::to_string(ChannelDb::Swap16(rec.tpNumber)));
        ++checked;
    }
    // Keeps the test from passing on a nearly empty list.
    EXPECT_GT(checked, 100);
}

TEST_F(FillTest, AllChannelsViewNumbersRowsAndMapsThemToOrderSlots) {
    int n = dlg->m_channelList.GetItemCount();
    ASSERT_EQ(n, static_cast<int>(listedSlots.size()));
    ASSERT_GT(n, 100);
    for (int r = 0; r < n; ++r) {
        ASSERT_EQ(dlg->m_channelList.GetItemText(r, 0), std::to_string(r + 1));
        const int expected = listedSlots[static_cast<std::size_t>(r)];
        // The row map leads back to the row's record and slot.
        int slot = -1;
        // The record is the return value and the slot comes back through the second argument,
        // which starts at -1 so that an unwritten slot cannot match.
        EXPECT_EQ(dlg->m_channels.ChannelOfRow(r, slot), ListedRecord(r)) << r;
        EXPECT_EQ(slot, expected) << r;
    }
}

TEST_F(FillTest, ChannelsOfUnnamedSatellitesStayInTheFileAndAreNeverListed) {
    // A second load of the same path gives an untouched copy to compare the window's database
    // with.
    ChannelDb fresh;
    fresh.SetPath(path);
    ASSERT_EQ(fresh.Load(), DB_OK);
    std::vector<int> unnamed;
    for (int c = 0; c < fresh.m_capacity; ++c) {
        const ChannelRecord* r = fresh.Channel(c);
        int tp = ChannelDb::Swap16(r->tpNumber);
        // Such a TP number has no table entry, so no satellite can be looked up for it.
        if (tp < 1 || tp > MAX_TPS)
            continue;
        const std::uint8_t* name =
            fresh.SatName(fresh.m_tps[static_cast<std::size_t>(tp - 1)].satIndex);
        // Unnamed means that the name exists but starts with a zero byte; a null name is not
        // counted.
        if (name && name[0] == 0)
            unnamed.push_back(c);
    }
    ASSERT_FALSE(unnamed.empty()) << "no channel on an unnamed satellite";
    // Every view was filled once at least; none changed a record.
    ASSERT_TRUE(ClickSat(mkchannels::kEmptyNameSatellite));
    dlg->m_tpList.ClickRow(0);
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    for (int c : unnamed)
        EXPECT_EQ(std::memcmp(theDb.Channel(c), fresh.Channel(c), sizeof(ChannelRecord)), 0) << c;
    EXPECT_EQ(theDb.m_order, fresh.m_order);
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
        EXPECT_FALSE(dlg->m_channelList.GetItemText(r, 1).empty()) << r;
    // They count in their TP's row as any other channel.
    ASSERT_TRUE(ClickSat(mkchannels::kEmptyNameSatellite));
    int counted = 0;
    for (int r = 0; r < dlg->m_tpList.GetItemCount(); ++r)
        counted += std::atoi(dlg->m_tpList.GetItemText(r, 4).c_str()) +
                   std::atoi(dlg->m_tpList.GetItemText(r, 5).c_str());
    // The satellite's TV and radio counts together must reach the number found in the file, so
    // this also needs all such channels to lie on kEmptyNameSatellite.
    EXPECT_EQ(counted, static_cast<int>(unnamed.size()));
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), 0);
}

TEST_F(FillTest, BigSidsOnlyMissFromTheSatelliteView) {
    int bigRow = -1;
    for (int r = 0; r < dlg->m_channelList.GetItemCount() && bigRow < 0; ++r)
        if (ChannelDb::Swap16(RecordOfRow(r)->serviceId) > 60000)
            bigRow = r;
    ASSERT_GE(bigRow, 0) << "no SID above 60000";
    const ChannelRecord* rec = RecordOfRow(bigRow);
    int tp = ChannelDb::Swap16(rec->tpNumber);
    // Taken from the cell, so it already holds the satellite offset and can be compared with other
    // cells directly.
    int sid = std::atoi(dlg->m_channelList.GetItemText(bigRow, 2).c_str());
    // Reads the list at the moment of the call, so the same check serves the satellite view and
    // then the TP view. TP and SID must match in the same row.
    auto listed = [&] {
        for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
            if (std::atoi(dlg->m_channelList.GetItemText(r, CH_COL_TP).c_str()) == tp &&
                std::atoi(dlg->m_channelList.GetItemText(r, 2).c_str()) == sid)
                return true;
        return false;
    };
    // The click replaces the rows, but rec points into the database and tp and sid are copies, so
    // they outlive the refill.
    ASSERT_TRUE(ClickSat(SatOfRecord(*rec)));
    EXPECT_EQ(dlg->m_state.satView, 1);
    EXPECT_FALSE(listed());
    int tpRow = RowOfNo(dlg->m_tpList, tp);
    ASSERT_GE(tpRow, 0);
    dlg->m_tpList.ClickRow(tpRow);
    EXPECT_EQ(dlg->m_state.tpView, 1);
    EXPECT_TRUE(listed());
}

TEST_F(FillTest, SatelliteViewNumbersAcrossTpsAndTpViewFromOne) {
    ASSERT_TRUE(ClickSat(SatOfRecord(*RecordOfRow(0))));
    int n = dlg->m_channelList.GetItemCount();
    ASSERT_GT(n, 1);
    std::vector<int> tps;
    for (int r = 0; r < n; ++r) {
        EXPECT_EQ(dlg->m_channelList.GetItemText(r, 0), std::to_string(r + 1));
        tps.push_back(std::atoi(dlg->m_channelList.GetItemText(r, CH_COL_TP).c_str()));
    }
    // Equal neighbours are allowed: 3, 3, 5 passes, while 3, 5, 3 fails because a TP's channels
    // would be split.
    EXPECT_TRUE(std::is_sorted(tps.begin(), tps.end())) << "TP by TP in TP order";
    EXPECT_EQ(dlg->m_state.channelRows, n);
    // The last TP shows that numbering restarts; the first TP's rows would begin at 1 even if the
    // satellite view's numbers were carried over.
    int tpRow = dlg->m_tpList.GetItemCount() - 1;
    dlg->m_tpList.ClickRow(tpRow);
    int m = dlg->m_channelList.GetItemCount();
    ASSERT_GT(m, 0);
    for (int r = 0; r < m; ++r) {
        EXPECT_EQ(dlg->m_channelList.GetItemText(r, 0), std::to_string(r + 1));
        EXPECT_EQ(dlg->m_channelList.GetItemText(r, CH_COL_TP),
                  dlg->m_tpList.GetItemText(tpRow, 0));
    }
}

TEST_F(FillTest, LastOrderSlotIsNeverListed) {
    const int all = dlg->m_channelList.GetItemCount();
    const std::size_t last = static_cast<std::size_t>(theDb.m_capacity - 1);
    // Move the first listed channel's entry into the last slot.
    std::size_t first = static_cast<std::size_t>(dlg->m_channels.SlotOfRow(0));
    // Swapping keeps both entries. The count drops by one provided the last slot held nothing
    // listable, since its old entry now stands in a slot that is listed.
    std::swap(theDb.m_order[first], theDb.m_order[last]);
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), all - 1);
}

TEST_F(FillTest, AllChannelsWithAnEmptyTpListListsNothing) {
    const int sat = SatAt(1);
    // Hands the satellite's TPs to the next number, so that a click on it finds none while the
    // channel records stay in the database.
    for (TpRecord& tp : theDb.m_tps)
        if (tp.satIndex == sat)
            tp.satIndex = static_cast<std::uint8_t>(sat + 1);
    ASSERT_TRUE(ClickSat(sat));
    EXPECT_EQ(dlg->m_tpList.GetItemCount(), 0);
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), 0);
    // The mode is switched even though the fill produced no rows.
    EXPECT_EQ(dlg->m_state.allChannelsMode, 1);
}

TEST_F(FillTest, NamesLoseTheirHighBytesInTheFirstFourteenPlaces) {
    struct Case {
        const char* stored; // up to 17 bytes
        const char* shown;
    };
    // The fourteen places are counted in the shortened text. In the sixth case 0x86 is in place 14
    // and goes, 0x87 moves up into place 14 and goes too, then Z follows. In the fourth case
    // fourteen letters fill the places, so 0x86 stays. Some literals are split because a hex
    // escape would swallow a following A, B or C as more digits.
    const Case cases[] = {
        {"\x86"
         "ABC",
         "ABC"},
        {"\x86\x87X", "X"},
        {"A\x80\x81"
         "B",
         "AB"},
        {"ABCDEFGHIJKLMN\x86Z", "ABCDEFGHIJKLMN\x86Z"},
        {"ABCDEFGHIJKLM\x86\x87Z", "ABCDEFGHIJKLMZ"},
        {"\xC9t\xE9", "t"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char name[CHANNEL_NAME_LEN] = {};
        // The copy is capped at the field length, and the zeroed buffer supplies the NUL after a
        // shorter name.
        std::memcpy(name, c.stored, std::min<std::size_t>(std::strlen(c.stored), CHANNEL_NAME_LEN));
        EXPECT_EQ(FormatChannelName(name), c.shown) << c.stored;
    }
    // A full 17-byte name without NUL ends at the record's end.
    char full[CHANNEL_NAME_LEN];
    // Leaves no NUL in the buffer, so the formatter has to stop by length.
    std::memset(full, 'Q', sizeof full);
    EXPECT_EQ(FormatChannelName(full), std::string(17, 'Q'));

    // And the lists show it so.
    const int c = ListedRecord(0);
    ASSERT_GE(c, 0);
    // Clears the whole field first, or the tail of a longer old name would follow the new one.
    std::memset(theDb.Channel(c)->name, 0, CHANNEL_NAME_LEN);
    // Seven bytes: one high byte, five letters, one high byte. Both high bytes lie within the
    // first fourteen places and vanish.
    std::memcpy(theDb.Channel(c)->name, "\x86Sport\xE9", 7);
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(dlg->m_channelList.GetItemText(0, 3), "Sport");
}

TEST_F(FillTest, HighBytesAfterThePrefixSurviveOnScreenAndBack) {
    const int c = ListedRecord(0);
    ASSERT_GE(c, 0);
    char name[CHANNEL_NAME_LEN] = {};
    // Fourteen letters put the two high bytes in places 15 and 16, beyond the stripped part; the
    // 17th byte stays zero.
    std::memcpy(name, "ABCDEFGHIJKLMN\xE4\xFF", 16);
    std::memcpy(theDb.Channel(c)->name, name, CHANNEL_NAME_LEN);
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(dlg->m_channelList.GetItemText(0, 3), "ABCDEFGHIJKLMN\xE4\xFF");
}

TEST_F(FillTest, FavouritesAreNumberedWithoutGaps) {
    const int g = 0;
    ASSERT_EQ(dlg->m_state.favGroup, g);
    const int before = dlg->m_favList.GetItemCount();
    ASSERT_GE(before, 3);
    // A favourite whose channel lacks the group's bit is skipped.
    int c = ChannelDb::GetFavField(theDb.m_favs[0], FAV_CHANNEL);
    // The group bits live in the order entry, not in the favourite entry, so the slot that names
    // this channel has to be found first.
    for (int s = 0; s < theDb.m_capacity; ++s)
        if (ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(s)], ORD_CHANNEL) ==
            c) {
            int mask =
                ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(s)], ORD_FAV_MASK);
            // Clears bit g alone: with g 0 a mask of 5 becomes 4, and membership in other groups
            // stays.
            theDb.m_order[static_cast<std::size_t>(s)] = ChannelDb::SetOrderField(
                theDb.m_order[static_cast<std::size_t>(s)], ORD_FAV_MASK, mask & ~(1 << g));
            break;
        }
    // Choosing the group again refills the list from the changed order entry.
    dlg->m_favGroupCombo.Choose(g);
    ASSERT_EQ(dlg->m_favList.GetItemCount(), before - 1);
    for (int r = 0; r < dlg->m_favList.GetItemCount(); ++r)
        EXPECT_EQ(dlg->m_favList.GetItemText(r, 0), std::to_string(r + 1));
}

TEST_F(FillTest, FavouriteOfChannelFfFEndsTheGroup) {
    const int g = 0;
    // Three rows are needed to tell ending from skipping: a fill that merely skipped the second
    // entry would still show at least two.
    ASSERT_GE(dlg->m_favList.GetItemCount(), 3);
    // The group's second used entry becomes "in use, channel 0xFFF".
    int used = 0;
    // A group owns 200 consecutive entries starting at g * 200.
    for (int s = g * 200; s < g * 200 + 200; ++s) {
        FavEntry& e = theDb.m_favs[static_cast<std::size_t>(s)];
        // The counter moves for entries in use and not for free ones, so the match is the second
        // used entry wherever it lies.
        if (ChannelDb::GetFavField(e, FAV_IN_USE) == 1 && ++used == 2) {
            e = ChannelDb::SetFavField(e, FAV_CHANNEL, 0xFFF);
            break;
        }
    }
    dlg->m_favGroupCombo.Choose(g);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 1);
}

TEST_F(FillTest, FavouriteCellsShowSidWithOffsetAndName) {
    dlg->m_favGroupCombo.Choose(1);
    ASSERT_EQ(dlg->m_state.favGroup, 1);
    ASSERT_GT(dlg->m_favList.GetItemCount(), 0);
    int row = 0;
    // Group 1 owns entries 200 to 399. The row advances past used entries alone, which keeps it in
    // step with the list.
    for (int s = 200; s < 400 && row < dlg->m_favList.GetItemCount(); ++s) {
        FavEntry e = theDb.m_favs[static_cast<std::size_t>(s)];
        if (ChannelDb::GetFavField(e, FAV_IN_USE) != 1)
            continue;
        const ChannelRecord& rec = *theDb.Channel(ChannelDb::GetFavField(e, FAV_CHANNEL));
        // Zero reads the same in either byte order, so it needs no swap here; -1 then leads to
        // offset 0.
        int sat = rec.tpNumber ? SatOfRecord(rec) : -1;
        EXPECT_EQ(dlg->m_favList.GetItemText(row, 1),
                  std::to_string(ChannelDb::Swap16(rec.serviceId) + SidDisplayOffset(sat)));
        EXPECT_EQ(dlg->m_favList.GetItemText(row, 2), FormatChannelName(rec.name));
        ++row;
    }
}

TEST_F(FillTest, SidOffsetTable) {
    // Runs from -1, the value for no satellite, to numbers on both sides of 7 to 9, so the edges
    // of the offset range are covered.
    for (int sat = -1; sat < 12; ++sat)
        EXPECT_EQ(SidDisplayOffset(sat), sat == 7                 ? 2000
                                         : (sat == 8 || sat == 9) ? 1000
                                                                  : 0)
            << sat;
}

// Empty order entries between channels do not end the search: the rows
// listed after a gap lead to their records as the others do.
TEST_F(FillTest, RowsAfterEmptyOrderEntriesLeadToTheirRecords) {
    mkchannels::Params p;
    p.seed = 9;
    p.channels = 40;
    p.orderGaps = true;
    // The fixture's path is replaced along with the loaded file, and the row expectations below
    // are those of the new file.
    path = Load(p, "gaps.bin");
    const int n = dlg->m_channelList.GetItemCount();
    ASSERT_EQ(n, static_cast<int>(listedSlots.size()));
    // Without gaps, 40 rows would fill slots 0 to 39 and the last slot would be below the row
    // count. A larger slot proves that empty entries lie before it.
    ASSERT_GT(listedSlots.back(), n) << "no row after a gap";
    for (int r = 0; r < n; ++r) {
        int slot = -1;
        EXPECT_EQ(dlg->m_channels.ChannelOfRow(r, slot), ListedRecord(r)) << r;
        EXPECT_EQ(slot, listedSlots[static_cast<std::size_t>(r)]) << r;
    }
}

// A row stands for the record its fill recorded, whatever its cells read;
// a row no fill made stands for none.
TEST_F(FillTest, ARowsRecordComesFromTheFillNotFromItsCells) {
    int slot = 0;
    const int record = dlg->m_channels.ChannelOfRow(0, slot);
    ASSERT_EQ(record, ListedRecord(0));
    // Overwrites SID, PID and other cells with a number that fits no record, so a lookup that
    // searched by cell text would fail or go astray.
    for (int col : {2, 6, 7, 8, 9, 10})
        dlg->m_channelList.SetItemText(0, col, "99999");
    EXPECT_EQ(dlg->m_channels.ChannelOfRow(0, slot), record);
    EXPECT_EQ(slot, listedSlots[0]);
    // Adds a row directly to the list, bypassing the fill, so nothing was recorded for it.
    const int made = dlg->m_channelList.InsertItem(0, "1");
    EXPECT_EQ(dlg->m_channels.ChannelOfRow(made, slot), -1);
    // No slot is reported as m_capacity, one past the last valid index, so callers must check the
    // result before indexing m_order.
    EXPECT_EQ(slot, theDb.m_capacity);
}

} // namespace
} // namespace viewtest
