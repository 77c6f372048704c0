// SPDX-License-Identifier: GPL-3.0-or-later
// "TP Delete", "Ch Delete" and the Delete keys of the TP and channel lists.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/list_columns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace res;

namespace viewtest {
namespace {

std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

// Records the order list names, first to last, empty entries left out.
std::vector<int> OrderedRecords() {
    std::vector<int> out;
    for (int s = 0; s < theDb.m_capacity; ++s) {
        const int c = ChannelDb::GetOrderField(theDb.m_order[Idx(s)], ORD_CHANNEL);
        if (c < theDb.m_capacity)
            out.push_back(c);
    }
    return out;
}

// Channels of group g's entries in use, in place order.
std::vector<int> GroupMembers(int g) {
    std::vector<int> out;
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry f = theDb.m_favs[Idx(s)];
        const int c = ChannelDb::GetFavField(f, FAV_CHANNEL);
        if (ChannelDb::GetFavField(f, FAV_IN_USE) == 1 && c < theDb.m_capacity)
            out.push_back(c);
    }
    return out;
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

class DeleteTest : public WindowTest {
protected:
    void LoadSmall(bool twins = false, bool gaps = false) {
        mkchannels::Params p;
        p.seed = 21;
        p.satellites = 3;
        p.tps = 6;
        p.channels = 40;
        p.favourites = {4, 3, 0, 0, 0, 0, 0, 0};
        p.twins = twins;
        p.orderGaps = gaps;
        Load(p);
    }
    void ClickSat(int sat) { dlg->m_satList.ClickRow(RowOfNo(dlg->m_satList, sat)); }
};

TEST_F(DeleteTest, ChDeleteTakesTheSelectedChannelsOutOfEverything) {
    LoadSmall();
    const int a = ListedRecord(2), b = ListedRecord(5);
    dlg->m_channelList.ClickRow(2);
    dlg->m_channelList.ClickRow(5, plat::MOD_CONTROL);
    dlg->Btn(IDC_CH_DELETE).Click();
    EXPECT_TRUE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo Delete 2 channels\tCtrl+Z");
    std::vector<int> expected;
    for (int r = 0; r < static_cast<int>(listedSlots.size()); ++r)
        if (r != 2 && r != 5)
            expected.push_back(ListedRecord(r));
    EXPECT_EQ(OrderedRecords(), expected);
    EXPECT_EQ(theDb.Channel(a)->tpNumber, 0);
    EXPECT_EQ(theDb.Channel(b)->tpNumber, 0);
    for (int g = 0; g < FAV_GROUPS; ++g) {
        EXPECT_FALSE(Contains(GroupMembers(g), a)) << g;
        EXPECT_FALSE(Contains(GroupMembers(g), b)) << g;
    }
    // The All Channels view is shown again, two rows shorter.
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(dlg->m_state.allChannelsMode, 1);
}

// Favourites go by record: a channel that shares the deleted one's service
// ID (its twin) keeps its groups.
TEST_F(DeleteTest, ATwinKeepsItsFavourites) {
    LoadSmall(true);
    const int first = ListedRecord(0), second = ListedRecord(1);
    ASSERT_EQ(theDb.Channel(first)->serviceId, theDb.Channel(second)->serviceId);
    dlg->m_favGroupCombo.Choose(2);
    dlg->m_channelList.ClickRow(0);
    dlg->m_channelList.ClickRow(1, plat::MOD_CONTROL);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    ASSERT_EQ(GroupMembers(2), (std::vector<int>{first, second}));
    dlg->m_channelList.ClickRow(0);
    dlg->m_channelList.PressKey(plat::VK_DELETE);
    EXPECT_TRUE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(GroupMembers(2), std::vector<int>{second});
    EXPECT_EQ(Column(dlg->m_favList, 0), std::vector<std::string>{"1"});
    EXPECT_EQ(OrderedRecords().front(), second);
}

TEST_F(DeleteTest, TheLastOrderPlaceNeverNamesAChannelTwice) {
    // The generator puts the last channel in the last order place.
    LoadSmall(false, true);
    const int last =
        ChannelDb::GetOrderField(theDb.m_order[Idx(theDb.m_capacity - 1)], ORD_CHANNEL);
    ASSERT_LT(last, theDb.m_capacity);
    dlg->m_channelList.ClickRow(0);
    dlg->Btn(IDC_CH_DELETE).Click();
    // The empty entry as the file holds it, the one Add Channel looks for.
    unsigned char bytes[4];
    std::memcpy(bytes, &theDb.m_order[Idx(theDb.m_capacity - 1)], sizeof bytes);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 4),
              (std::vector<unsigned char>{0xFF, 0xF2, 0xFF, 0xFF}));
    const std::vector<int> left = OrderedRecords();
    EXPECT_EQ(std::count(left.begin(), left.end(), last), 1);
}

// Each group the deleted channel was in closes up over its entry, up to the
// first empty entry behind it (a gap stays where it was), and the place
// freed receives entry 1620, marked here to tell it from an empty entry.
// No other channel loses an entry or a mark.
TEST_F(DeleteTest, EachGroupClosesUpOverTheDeletedChannelsEntryAlone) {
    mkchannels::Params p;
    p.seed = 21;
    p.satellites = 3;
    p.tps = 6;
    p.channels = 40;
    p.favourites = {5, 0, 0, 0, 0, 0, 0, 0};
    p.favouriteGaps = true; // group 0: m0 m1 m2, a gap, m3 m4
    Load(p);
    ASSERT_EQ(ChannelDb::Swap32(theDb.m_favs[3]), FAV_EMPTY);
    const int x = ChannelDb::GetFavField(theDb.m_favs[1], FAV_CHANNEL);
    int rowX = -1, rowY = -1;
    for (int r = 0; r < static_cast<int>(listedSlots.size()); ++r) {
        if (ListedRecord(r) == x)
            rowX = r;
        else if (rowY < 0 && !Contains(GroupMembers(0), ListedRecord(r)))
            rowY = r;
    }
    ASSERT_GE(rowX, 0);
    ASSERT_GE(rowY, 0);
    const int y = ListedRecord(rowY);
    dlg->m_favGroupCombo.Choose(3);
    for (int r : {rowX, rowY}) {
        dlg->m_channelList.ClickRow(r);
        dlg->Btn(IDC_ADD_TO_FAV).Click();
    }
    ASSERT_EQ(GroupMembers(3), (std::vector<int>{x, y}));

    const FavEntry blank = ChannelDb::Swap32(0xFFF3FF00u);
    theDb.m_favs[Idx(FAV_BLANK_INDEX)] = blank;
    std::vector<FavEntry> expected = theDb.m_favs;
    expected[1] = expected[2];
    expected[2] = blank;
    expected[Idx(3 * FAV_PER_GROUP)] = expected[Idx(3 * FAV_PER_GROUP + 1)];
    expected[Idx(3 * FAV_PER_GROUP + 1)] = blank;
    std::vector<OrderEntry> entryOf(Idx(theDb.m_capacity), 0);
    for (int s = 0; s < theDb.m_capacity; ++s) {
        const int c = ChannelDb::GetOrderField(theDb.m_order[Idx(s)], ORD_CHANNEL);
        if (c < theDb.m_capacity)
            entryOf[Idx(c)] = theDb.m_order[Idx(s)];
    }

    dlg->m_channelList.ClickRow(rowX);
    dlg->Btn(IDC_CH_DELETE).Click();
    EXPECT_EQ(theDb.m_favs, expected);
    EXPECT_EQ(GroupMembers(3), std::vector<int>{y});
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 1);
    for (int s = 0; s < theDb.m_capacity; ++s) {
        const int c = ChannelDb::GetOrderField(theDb.m_order[Idx(s)], ORD_CHANNEL);
        if (c < theDb.m_capacity) {
            EXPECT_EQ(theDb.m_order[Idx(s)], entryOf[Idx(c)]) << "record " << c;
        }
    }
}

TEST_F(DeleteTest, InTheTpViewTheSameTpIsShownAgain) {
    LoadSmall();
    ClickSat(0);
    ASSERT_GE(dlg->m_tpList.GetItemCount(), 2);
    dlg->m_tpList.ClickRow(1);
    const std::string tp = dlg->m_tpList.GetItemText(1, 0);
    const int rows = dlg->m_channelList.GetItemCount();
    ASSERT_GE(rows, 2);
    dlg->m_channelList.ClickRow(0);
    dlg->Btn(IDC_CH_DELETE).Click();
    EXPECT_EQ(dlg->m_state.tpView, 1);
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), rows - 1);
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
        EXPECT_EQ(dlg->m_channelList.GetItemText(r, CH_COL_TP), tp);
    EXPECT_TRUE(dlg->m_tpList.GetItemState(1, plat::LVIS_SELECTED));
}

TEST_F(DeleteTest, NothingClickedOrSelectedDeletesNothingAndLeavesNothingToUndo) {
    LoadSmall();
    const auto order = theDb.m_order;
    const auto tps = theDb.m_tps;
    dlg->Btn(IDC_CH_DELETE).Click();  // no channel row clicked yet: row 0's "No" is 1...
    dlg->m_channelList.ClickBeside(); // ...but nothing is selected
    dlg->Btn(IDC_CH_DELETE).Click();
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    // No TP selected: TP Delete changes nothing.
    dlg->Btn(IDC_TP_DELETE).Click();
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_TRUE(std::equal(tps.begin(), tps.end(), theDb.m_tps.begin(),
                           [](auto& x, auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; }));
}

// TP Delete takes that TP's channels only, also from the All Channels view,
// and blanks the TP but for its frequency.
TEST_F(DeleteTest, TpDeleteTakesItsOwnChannelsInEveryView) {
    for (bool allView : {false, true}) {
        SCOPED_TRACE(allView ? "All Channels view" : "satellite view");
        LoadSmall();
        ClickSat(1);
        ASSERT_GE(dlg->m_tpList.GetItemCount(), 1);
        dlg->m_tpList.ClickRow(0);
        const int n = std::atoi(dlg->m_tpList.GetItemText(0, 0).c_str());
        if (allView)
            dlg->Btn(IDC_ALL_CHANNELS).Click();
        std::vector<int> others;
        for (int c : OrderedRecords())
            if (ChannelDb::Swap16(theDb.Channel(c)->tpNumber) != n)
                others.push_back(c);
        const TpRecord before = theDb.m_tps[Idx(n - 1)];
        dlg->Btn(IDC_TP_DELETE).Click();
        EXPECT_EQ(OrderedRecords(), others);
        const TpRecord& tp = theDb.m_tps[Idx(n - 1)];
        EXPECT_EQ(tp.frequency, before.frequency);
        EXPECT_EQ(tp.symbolRate, 0);
        EXPECT_EQ(tp.satIndex, 0);
        EXPECT_EQ(tp.reserved5, 0);
        EXPECT_EQ(tp.mode, (before.mode & 0xC0) | 8);
        EXPECT_EQ(tp.preserved7, before.preserved7);
        EXPECT_TRUE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
        // The satellite view is shown, and Up and Down know it.
        EXPECT_EQ(dlg->m_state.allChannelsShown, 0);
        EXPECT_EQ(RowOfNo(dlg->m_tpList, n), -1);
        for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
            EXPECT_NE(std::atoi(dlg->m_channelList.GetItemText(r, CH_COL_TP).c_str()), n);
        // Blanked, it belongs to satellite 0, with symbol rate 0.
        ClickSat(0);
        const int row = RowOfNo(dlg->m_tpList, n);
        ASSERT_GE(row, 0);
        EXPECT_EQ(dlg->m_tpList.GetItemText(row, 3), "0");
    }
}

TEST_F(DeleteTest, ATpWithoutChannelsIsStillBlanked) {
    LoadSmall();
    ClickSat(0);
    dlg->m_tpList.ClickRow(0);
    const int n = std::atoi(dlg->m_tpList.GetItemText(0, 0).c_str());
    for (int c = 0; c < theDb.m_capacity; ++c)
        if (ChannelDb::Swap16(theDb.Channel(c)->tpNumber) == n)
            theDb.Channel(c)->tpNumber = ChannelDb::Swap16(static_cast<std::uint16_t>(n + 1));
    const auto order = theDb.m_order;
    dlg->m_tpList.PressKey(plat::VK_DELETE);
    EXPECT_TRUE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(theDb.m_tps[Idx(n - 1)].symbolRate, 0);
    EXPECT_NE(theDb.m_tps[Idx(n - 1)].frequency, 0);
    EXPECT_EQ(theDb.m_order, order);
}

} // namespace
} // namespace viewtest
