// SPDX-License-Identifier: GPL-3.0-or-later
// Favourite groups on the window: "==>", Delete and "Fav Delete", renaming
// by typing in the combo, and favourites changed only where the user sees.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/channel_text.h"
#include "views/list_columns.h"
#include "views/main_state.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

using namespace res;

namespace viewtest {
namespace {

std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

int OrderSlotOf(int c) {
    for (int s = 0; s < theDb.m_capacity; ++s)
        if (ChannelDb::GetOrderField(theDb.m_order[Idx(s)], ORD_CHANNEL) == c)
            return s;
    return -1;
}

int Mask(int c) {
    return ChannelDb::GetOrderField(theDb.m_order[Idx(OrderSlotOf(c))], ORD_FAV_MASK);
}

int FavA(int c) {
    return ChannelDb::GetOrderField(theDb.m_order[Idx(OrderSlotOf(c))], ORD_FAV_A);
}

int FavB(int c) {
    return ChannelDb::GetOrderField(theDb.m_order[Idx(OrderSlotOf(c))], ORD_FAV_B);
}

int FavChannel(int slot) {
    return ChannelDb::GetFavField(theDb.m_favs[Idx(slot)], FAV_CHANNEL);
}

std::string SlotName(int g) {
    return std::string(reinterpret_cast<const char*>(theDb.FavName(g)));
}

class FavouritesTest : public WindowTest {
protected:
    void OpenWith(std::array<int, 8> favourites, int channels = 40, bool gaps = false) {
        mkchannels::Params p;
        p.seed = 5;
        p.channels = channels;
        p.favourites = favourites;
        p.favouriteGaps = gaps;
        path = Load(p);
        ASSERT_EQ(dlg->m_state.allChannelsShown, 1);
    }
    // Group 0 of three members, ended by an entry in use without channel
    // (ends), or followed by a free entry that still names a channel (stale).
    void OpenGroupOfThree(bool ends, bool stale) {
        mkchannels::Params p;
        p.seed = 5;
        p.channels = 40;
        p.favourites = {3, 0, 0, 0, 0, 0, 0, 0};
        p.favouriteEnds = ends;
        p.staleFavourites = stale;
        path = Load(p);
    }
    // The channel record behind a channel-list row of the All Channels view
    // as the file was opened.
    int ChannelOfRow(int r) { return ListedRecord(r); }
    // Channel-list rows whose channel is in no group, first to last.
    std::vector<int> RowsInNoGroup() {
        std::vector<int> rows;
        for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
            if (Mask(ChannelOfRow(r)) == 0)
                rows.push_back(r);
        return rows;
    }
    int RowOfChannel(int c) {
        for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
            if (ChannelOfRow(r) == c)
                return r;
        return -1;
    }
    // Clicks the rows as a user selecting them with Ctrl held after the first.
    static void Pick(plat::ListView list, const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            list.ClickRow(rows[i], i == 0 ? 0 : plat::MOD_CONTROL);
    }
    // Channels of the group's listed favourites, in list order.
    std::vector<int> Listed(int g) {
        std::vector<int> out;
        for (int s : dlg->m_favs.FavListingSlots(g))
            out.push_back(FavChannel(s));
        return out;
    }
    std::vector<std::string> FavNamesShown() { return Column(dlg->m_favList, 2); }
    std::string path;
};

TEST_F(FavouritesTest, FiveSelectedWithTwoAlreadyInTheGroupAddThree) {
    OpenWith({6, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<int> members = Listed(0);
    ASSERT_EQ(members.size(), 6u);
    const std::vector<int> fresh = RowsInNoGroup();
    ASSERT_GE(fresh.size(), 3u);
    std::vector<int> rows = {RowOfChannel(members[1]), RowOfChannel(members[4]), fresh[0], fresh[1],
                             fresh[2]};
    std::sort(rows.begin(), rows.end());
    Pick(dlg->m_channelList, rows);
    const int clickedNo = dlg->m_state.chClickedNo;
    const FavEntry blank = theDb.m_favs[6];
    dlg->Btn(IDC_ADD_TO_FAV).Click();

    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"2 things are being added already"});
    ASSERT_EQ(dlg->m_favList.GetItemCount(), 9);
    EXPECT_EQ(dlg->m_state.chClickedRow, clickedNo - 1);
    int k = 6;
    for (int r : fresh) {
        if (k == 9)
            break;
        const int c = ChannelOfRow(r);
        const FavEntry e = theDb.m_favs[Idx(k)];
        EXPECT_EQ(ChannelDb::GetFavField(e, FAV_CHANNEL), c);
        EXPECT_EQ(ChannelDb::GetFavField(e, FAV_IN_USE), 1);
        EXPECT_EQ(ChannelDb::GetFavField(e, FAV_BIT18), 1);
        EXPECT_EQ(ChannelDb::GetFavField(e, FAV_MARK), 1);
        // The rest of the blank entry's bits stay as they were.
        EXPECT_EQ(ChannelDb::Swap32(e) & 0xFFFF, ChannelDb::Swap32(blank) & 0xFFFF);
        EXPECT_EQ(Mask(c), 1);
        EXPECT_EQ(FavA(c), 1);
        EXPECT_EQ(FavB(c), 1);
        const bool scrambled = ChannelDb::GetChannelFlag(theDb.Channel(c)->flags, CHF_SCRAMBLED);
        EXPECT_EQ(dlg->m_channelList.GetItemText(r, 4), scrambled ? "$ F" : " F");
        EXPECT_EQ(
            Row(dlg->m_favList, k),
            (std::vector<std::string>{std::to_string(k + 1), dlg->m_channelList.GetItemText(r, 2),
                                      dlg->m_channelList.GetItemText(r, 3)}));
        ++k;
    }
    // A refill shows what "==>" put in.
    const std::vector<std::vector<std::string>> shown = {Column(dlg->m_favList, 1),
                                                         FavNamesShown()};
    dlg->m_favGroupCombo.Choose(0);
    EXPECT_EQ(Column(dlg->m_favList, 1), shown[0]);
    EXPECT_EQ(FavNamesShown(), shown[1]);
}

TEST_F(FavouritesTest, TheTwoHundredthFavouriteEndsTheClick) {
    OpenWith({199, 0, 0, 0, 0, 0, 0, 0}, 230);
    ASSERT_EQ(dlg->m_favList.GetItemCount(), 199);
    const std::vector<int> fresh = RowsInNoGroup();
    ASSERT_GE(fresh.size(), 3u);
    const auto favsBefore = theDb.m_favs;
    Pick(dlg->m_channelList, {fresh[0], fresh[1], fresh[2]});
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Favorite Max 200"});
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 200);
    EXPECT_EQ(FavChannel(199), ChannelOfRow(fresh[0]));
    EXPECT_EQ(Mask(ChannelOfRow(fresh[1])), 0);
    EXPECT_TRUE(
        std::equal(theDb.m_favs.begin() + 200, theDb.m_favs.end(), favsBefore.begin() + 200));
}

TEST_F(FavouritesTest, AChannelInSeveralGroupsKeepsItsMarksUntilItsLastGroup) {
    OpenWith({3, 2, 0, 0, 0, 0, 0, 0});
    const int row = RowsInNoGroup().at(0);
    const int c = ChannelOfRow(row);
    dlg->m_channelList.ClickRow(row);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    dlg->m_favGroupCombo.Choose(1);
    dlg->m_channelList.ClickRow(row);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_EQ(Mask(c), 0b11);
    ASSERT_EQ(dlg->m_favList.GetItemCount(), 3);

    // Delete key in group 1: still in group 0.
    dlg->m_favList.ClickRow(2);
    dlg->m_favList.PressKey(plat::VK_DELETE);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 2);
    EXPECT_EQ(Mask(c), 0b01);
    EXPECT_EQ(FavA(c), 1);
    EXPECT_EQ(FavB(c), 1);

    // "Fav Delete" in group 0: its last group, so both marks go.
    dlg->m_favGroupCombo.Choose(0);
    dlg->m_favList.ClickRow(3);
    dlg->Btn(IDC_FAV_DELETE).Click();
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 3);
    EXPECT_EQ(Mask(c), 0);
    EXPECT_EQ(FavA(c), 0);
    EXPECT_EQ(FavB(c), 0);
    EXPECT_TRUE(agent.Messages().empty());
}

TEST_F(FavouritesTest, RemovingTheSecondAndFifthOfSixClosesTheGroupUp) {
    OpenWith({6, 0, 0, 0, 0, 0, 0, 0});
    std::vector<FavEntry> e(theDb.m_favs.begin(), theDb.m_favs.begin() + 6);
    const int second = ChannelDb::GetFavField(e[1], FAV_CHANNEL);
    const int fifth = ChannelDb::GetFavField(e[4], FAV_CHANNEL);
    Pick(dlg->m_favList, {1, 4});
    dlg->m_favList.PressKey(plat::VK_DELETE);
    EXPECT_EQ(std::vector<FavEntry>(theDb.m_favs.begin(), theDb.m_favs.begin() + 6),
              (std::vector<FavEntry>{e[0], e[2], e[3], e[5], theDb.m_favs[FAV_BLANK_INDEX],
                                     theDb.m_favs[FAV_BLANK_INDEX]}));
    EXPECT_EQ(Column(dlg->m_favList, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Mask(second), 0);
    EXPECT_EQ(Mask(fifth), 0);
    EXPECT_EQ(FavA(fifth), 0);
}

TEST_F(FavouritesTest, OtherKeysInTheFavouritesListDoNothing) {
    OpenWith({4, 0, 0, 0, 0, 0, 0, 0});
    const auto favs = theDb.m_favs;
    dlg->m_favList.ClickRow(1);
    for (int vk : {plat::VK_INSERT, plat::VK_BACK, static_cast<int>('D')})
        dlg->m_favList.PressKey(vk);
    EXPECT_EQ(theDb.m_favs, favs);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 4);
}

TEST_F(FavouritesTest, AHyphenIsRefusedAndNeverStored) {
    OpenWith({2, 0, 0, 0, 0, 0, 0, 0});
    plat::ComboBox combo = dlg->m_favGroupCombo;
    combo.Type("S");
    combo.Type("Sp");
    EXPECT_EQ(SlotName(0), "Sp");
    EXPECT_TRUE(agent.Messages().empty());
    combo.Type("Sp-");
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Number or alphabet"});
    // Only the hyphen is refused: the name stays as it was.
    EXPECT_EQ(combo.GetText(), "Sp");
    EXPECT_EQ(SlotName(0), "Sp");
    // A byte above 0x7F fails the same way.
    combo.Type("Caf\xE9");
    EXPECT_EQ(agent.Messages().size(), 2u);
    EXPECT_EQ(combo.GetText(), "Sp");
    EXPECT_EQ(SlotName(0), "Sp");
    combo.Type("Spo");
    EXPECT_EQ(SlotName(0), "Spo");
}

TEST_F(FavouritesTest, TypingRenamesTheCurrentGroupOnly) {
    OpenWith({2, 2, 2, 0, 0, 0, 0, 0});
    plat::ComboBox combo = dlg->m_favGroupCombo;
    combo.Choose(2);
    std::vector<std::string> items;
    for (int k = 0; k < combo.GetCount(); ++k)
        items.push_back(combo.GetLBText(k));
    combo.Type("N");
    combo.Type("Ne");
    combo.Type("News 24");
    items[2] = "News 24";
    EXPECT_EQ(SlotName(2), "News 24");
    EXPECT_EQ(dlg->m_state.favGroup, 2);
    EXPECT_EQ(combo.GetCount(), 8);
    for (int k = 0; k < combo.GetCount(); ++k)
        EXPECT_EQ(combo.GetLBText(k), items[Idx(k)]);
    EXPECT_EQ(combo.GetText(), "News 24");
    // An empty text gives the group an empty name.
    combo.Type("");
    EXPECT_EQ(SlotName(2), "");
    combo.Type("Kids");
    // Saved and opened again, the combo shows the new name.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    Open(path);
    EXPECT_EQ(combo.GetLBText(2), "Kids");
    EXPECT_EQ(combo.GetLBText(1), items[1]);
}

TEST_F(FavouritesTest, ALongPastedNameIsCutToItsSlot) {
    OpenWith({2, 0, 0, 0, 0, 0, 0, 0});
    const std::string next = SlotName(1);
    plat::ComboBox combo = dlg->m_favGroupCombo;
    combo.Type("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(SlotName(0), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(theDb.FavName(0)[FAV_NAME_LEN - 1], 0);
    EXPECT_EQ(SlotName(1), next);
    EXPECT_EQ(combo.GetText(), "ABCDEFGHIJKLMNO");
    // From then on the field takes 10 characters.
    combo.Type("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(SlotName(0), "ABCDEFGHIJ");
    EXPECT_EQ(combo.GetText(), "ABCDEFGHIJ");
    EXPECT_TRUE(agent.Messages().empty());
}

TEST_F(FavouritesTest, TypingBeforeAFileIsLoadedChangesNothing) {
    dlg->m_favGroupCombo.Type("Sport");
    dlg->m_favGroupCombo.Type("Sport-");
    EXPECT_TRUE(theDb.m_favNames.empty());
    EXPECT_TRUE(theDb.m_path.empty());
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_EQ(dlg->m_state.favGroup, 0);
    // The buttons and keys of this page find nothing to do either.
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    dlg->Btn(IDC_FAV_DELETE).Click();
    dlg->m_favList.PressKey(plat::VK_DELETE);
    EXPECT_TRUE(theDb.m_favs.empty());
    EXPECT_TRUE(agent.Messages().empty());
}

TEST_F(FavouritesTest, AfterASortDeleteRemovesOnlyWhatTheUserSeesSelected) {
    OpenWith({6, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<int> before = Listed(0);
    dlg->m_favList.ClickHeader(2); // by name
    int row = -1;
    for (int r = 0; r < 6 && row < 0; ++r)
        if (dlg->m_favList.GetItemText(r, 0) != std::to_string(r + 1))
            row = r;
    ASSERT_GE(row, 0) << "the sort moved no row";
    const std::string seen = dlg->m_favList.GetItemText(row, 2);
    dlg->m_favList.ClickRow(row);
    dlg->m_favList.PressKey(plat::VK_DELETE);
    std::vector<std::string> names = FavNamesShown();
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(std::count(names.begin(), names.end(), seen), 0);
    // The other five stay, in their stored order.
    std::vector<int> after = Listed(0);
    std::vector<int> kept;
    for (int c : before)
        if (FormatChannelName(theDb.Channel(c)->name) != seen)
            kept.push_back(c);
    EXPECT_EQ(after, kept);
}

TEST_F(FavouritesTest, AfterASortAMoveActsOnTheEntryTheUserPicked) {
    OpenWith({6, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<int> before = Listed(0);
    dlg->m_favList.ClickHeader(2);
    dlg->m_favList.ClickHeader(2); // names descending
    // A row whose place differs from its stored place, not the stored last.
    int row = -1;
    for (int r = 0; r < 6 && row < 0; ++r) {
        int no = std::atoi(dlg->m_favList.GetItemText(r, 0).c_str());
        if (no != r + 1 && no < 6)
            row = r;
    }
    ASSERT_GE(row, 0);
    const int stored = std::atoi(dlg->m_favList.GetItemText(row, 0).c_str()) - 1;
    const std::string seen = dlg->m_favList.GetItemText(row, 2);
    dlg->m_favList.ClickRow(row);
    dlg->Btn(IDC_FAV_DOWN).Click();
    // The list is in stored order again with the picked entry one place down.
    std::vector<int> expected = before;
    std::swap(expected[Idx(stored)], expected[Idx(stored + 1)]);
    EXPECT_EQ(Listed(0), expected);
    EXPECT_EQ(Column(dlg->m_favList, 0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(dlg->m_favList.GetItemText(stored + 1, 2), seen);
    EXPECT_EQ(dlg->m_favList.GetSelectedCount(), 1);
    EXPECT_NE(dlg->m_favList.GetItemState(stored + 1, plat::LVIS_SELECTED), 0u);
    EXPECT_EQ(dlg->m_state.favClickedRow, stored);
}

TEST_F(FavouritesTest, AGroupWithFreeEntriesBetweenIsChangedOnlyWhereSeen) {
    OpenWith({7, 0, 0, 0, 0, 0, 0, 0}, 40, true);
    const std::vector<int> slots = dlg->m_favs.FavListingSlots(0);
    ASSERT_EQ(slots.size(), 7u);
    ASSERT_NE(slots.back(), 6) << "the generator left no free entry between favourites";
    const std::vector<int> before = Listed(0);

    // "==>" leaves every listed entry alone and lists the new one last.
    const int row = RowsInNoGroup().at(0);
    const int c = ChannelOfRow(row);
    dlg->m_channelList.ClickRow(row);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    std::vector<int> expected = before;
    expected.push_back(c);
    EXPECT_EQ(Listed(0), expected);
    const std::vector<std::string> shown = FavNamesShown();
    dlg->m_favGroupCombo.Choose(0);
    EXPECT_EQ(FavNamesShown(), shown);

    // Delete removes the row the user picked.
    dlg->m_favList.ClickRow(4);
    dlg->m_favList.PressKey(plat::VK_DELETE);
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(Listed(0), expected);

    // Down exchanges the two entries the user sees.
    dlg->m_favList.ClickRow(2);
    dlg->Btn(IDC_FAV_DOWN).Click();
    std::swap(expected[2], expected[3]);
    EXPECT_EQ(Listed(0), expected);
    const std::vector<std::string> moved = FavNamesShown();
    dlg->m_favGroupCombo.Choose(0);
    EXPECT_EQ(FavNamesShown(), moved);
}

TEST_F(FavouritesTest, AFullGroupWithAnUnlistedEntryOverwritesNothing) {
    OpenWith({200, 0, 0, 0, 0, 0, 0, 0}, 230);
    // The third favourite's channel loses the group's bit: 199 rows are
    // listed while all 200 entries stay in use.
    const int hidden = FavChannel(2);
    const int o = OrderSlotOf(hidden);
    theDb.m_order[Idx(o)] = ChannelDb::SetOrderField(theDb.m_order[Idx(o)], ORD_FAV_MASK, 0);
    dlg->m_favGroupCombo.Choose(0);
    ASSERT_EQ(dlg->m_favList.GetItemCount(), 199);
    const auto favs = theDb.m_favs;
    int row = -1;
    for (int r : RowsInNoGroup())
        if (row < 0 && ChannelOfRow(r) != hidden)
            row = r;
    ASSERT_GE(row, 0);
    dlg->m_channelList.ClickRow(row);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Favorite Max 200"});
    EXPECT_EQ(theDb.m_favs, favs);
    EXPECT_EQ(Mask(ChannelOfRow(row)), 0);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 199);
}

// A group ended by an entry in use without channel (FF FD FF FF): a new
// favourite takes that entry, and the end moves on into the free entry behind.
TEST_F(FavouritesTest, AnEntryThatEndsTheGroupMakesRoomForTheNext) {
    OpenGroupOfThree(true, false);
    ASSERT_EQ(Listed(0).size(), 3u);
    const FavEntry end = theDb.m_favs[3];
    ASSERT_EQ(FavChannel(3), 0xFFF);
    const std::vector<int> fresh = RowsInNoGroup();
    ASSERT_GE(fresh.size(), 2u);
    dlg->m_channelList.ClickRow(fresh[0]);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages()[0];
    EXPECT_EQ(FavChannel(3), ChannelOfRow(fresh[0]));
    EXPECT_EQ(theDb.m_favs[4], end);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 4);
    // And again: the end keeps moving on.
    dlg->m_channelList.ClickRow(fresh[1]);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_EQ(FavChannel(4), ChannelOfRow(fresh[1]));
    EXPECT_EQ(theDb.m_favs[5], end);
    EXPECT_EQ(Listed(0).size(), 5u);
}

// Entries in use behind the entry that ends the list stay behind it: they
// move on with the end, or, with no free entry left to move into, the group
// has no room.
TEST_F(FavouritesTest, EntriesBehindTheEndStayBehindIt) {
    OpenGroupOfThree(true, false);
    const FavEntry end = theDb.m_favs[3];
    ASSERT_EQ(FavChannel(3), 0xFFF);
    const std::vector<int> fresh = RowsInNoGroup();
    ASSERT_GE(fresh.size(), 3u);
    // A member written behind the end: the box does not list it.
    const FavEntry hidden =
        ChannelDb::SetFavField(theDb.m_favs[0], FAV_CHANNEL, ChannelOfRow(fresh[2]));
    theDb.m_favs[4] = hidden;
    dlg->m_channelList.ClickRow(fresh[0]);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_EQ(FavChannel(3), ChannelOfRow(fresh[0]));
    EXPECT_EQ(theDb.m_favs[4], end);
    EXPECT_EQ(theDb.m_favs[5], hidden);
    EXPECT_EQ(Listed(0).size(), 4u);

    // Every entry behind the end in use: nothing changes.
    for (int k = 6; k < FAV_PER_GROUP; ++k)
        theDb.m_favs[k] = hidden;
    const std::vector<FavEntry> before(theDb.m_favs.begin(), theDb.m_favs.end());
    const OrderEntry orderBefore = theDb.m_order[0];
    dlg->m_channelList.ClickRow(fresh[1]);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Favorite Max 200"});
    EXPECT_EQ(std::vector<FavEntry>(theDb.m_favs.begin(), theDb.m_favs.end()), before);
    EXPECT_EQ(theDb.m_order[0], orderBefore);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 4);
}

// A free entry that still names a channel is no membership.
TEST_F(FavouritesTest, AStaleFreeEntryDoesNotMakeAChannelAMember) {
    OpenGroupOfThree(false, true);
    const FavEntry stale = theDb.m_favs[3];
    ASSERT_NE(ChannelDb::GetFavField(stale, FAV_IN_USE), 1);
    const int named = FavChannel(3);
    const int row = RowOfChannel(named);
    ASSERT_GE(row, 0);
    ASSERT_EQ(Mask(named), 0);
    dlg->m_channelList.ClickRow(row);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages()[0];
    EXPECT_EQ(Listed(0), (std::vector<int>{Listed(0)[0], Listed(0)[1], Listed(0)[2], named}));
    EXPECT_EQ(Mask(named), 1);
}

// Two channels alike in TP, SID and PIDs: "==>" on the second one adds the
// second one, in every view that lists them (one group for each view).
TEST_F(FavouritesTest, TwinsAreAddedAsThemselves) {
    mkchannels::Params p;
    p.seed = 5;
    p.channels = 40;
    p.twins = true;
    path = Load(p);
    plat::ListView ch = dlg->m_channelList;
    const int second = ListedRecord(1);
    ASSERT_EQ(Row(ch, 0)[2], Row(ch, 1)[2]);
    // Only the name tells the twins apart on the screen.
    const std::string name = ch.GetItemText(1, 3);
    ASSERT_NE(ch.GetItemText(0, 3), name);
    const int tp = std::atoi(ch.GetItemText(1, CH_COL_TP).c_str());
    const int sat = SatOfTp(theDb, tp);
    struct View {
        const char* what;
        bool satellite, transponder;
    };
    const View views[] = {
        {"All Channels view", false, false},
        {"satellite view", true, false},
        {"TP view", true, true},
    };
    for (int g = 0; g < 3; ++g) {
        const View& v = views[g];
        SCOPED_TRACE(v.what);
        if (v.satellite)
            dlg->m_satList.ClickRow(RowOfNo(dlg->m_satList, sat));
        if (v.transponder)
            dlg->m_tpList.ClickRow(RowOfNo(dlg->m_tpList, tp));
        dlg->m_favGroupCombo.Choose(g);
        const std::vector<std::string> names = Column(ch, 3);
        ASSERT_EQ(std::count(names.begin(), names.end(), name), 1);
        ch.ClickRow(static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin()));
        dlg->Btn(IDC_ADD_TO_FAV).Click();
        EXPECT_EQ(Listed(g), std::vector<int>{second});
    }
}

} // namespace
} // namespace viewtest
