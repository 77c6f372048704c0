// SPDX-License-Identifier: GPL-3.0-or-later
// The channel and favourite Up and Down buttons on the window: blocks move
// as one, "No" stays in place, the ends stop everything, the list scrolls.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/channel_text.h"
#include "views/main_state.h"

#include <cstdlib>

using namespace res;

namespace viewtest {
namespace {

std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

class MoveTest : public WindowTest {
protected:
    void OpenWith(int channels, int favourites) {
        mkchannels::Params p;
        p.seed = 9;
        p.satellites = 3;
        p.tps = 6;
        p.channels = channels;
        p.favourites = {favourites, 0, 0, 0, 0, 0, 0, 0};
        path = Load(p);
        ASSERT_EQ(dlg->m_state.allChannelsShown, 1);
    }
    std::vector<int> Selected(const plat::ListView& list) {
        std::vector<int> rows;
        for (int r = list.GetNextSelected(-1); r >= 0; r = list.GetNextSelected(r))
            rows.push_back(r);
        return rows;
    }
    static void Pick(plat::ListView list, const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            list.ClickRow(rows[i], i == 0 ? 0 : plat::MOD_CONTROL);
    }
    // Every row still finds, through the row map, the channel it shows, in
    // the order slot of its place.
    void ExpectRowsMapToTheirSlots() {
        plat::ListView ch = dlg->m_channelList;
        for (int r = 0; r < ch.GetItemCount(); ++r) {
            int slot = -1;
            const int c = dlg->m_channels.ChannelOfRow(r, slot);
            ASSERT_GE(c, 0);
            EXPECT_EQ(slot, listedSlots[Idx(r)]);
            EXPECT_EQ(ch.GetItemText(r, 3), FormatChannelName(theDb.Channel(c)->name));
            EXPECT_EQ(ch.GetItemText(r, 6),
                      std::to_string(ChannelDb::Swap16(theDb.Channel(c)->videoPid)));
        }
    }
    std::string path;
};

TEST_F(MoveTest, RowsFourAndFiveMoveDownTogether) {
    OpenWith(40, 0);
    plat::ListView ch = dlg->m_channelList;
    const std::vector<std::string> names = Column(ch, 3);
    Pick(ch, {3, 4}); // "No" 4 and 5
    dlg->Btn(IDC_CH_DOWN).Click();
    std::vector<std::string> expected = names;
    expected[3] = names[5];
    expected[4] = names[3];
    expected[5] = names[4];
    EXPECT_EQ(Column(ch, 3), expected);
    for (int r = 0; r < ch.GetItemCount(); ++r)
        EXPECT_EQ(ch.GetItemText(r, 0), std::to_string(r + 1));
    EXPECT_EQ(Selected(ch), (std::vector<int>{4, 5}));
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo Move 2 channels down\tCtrl+Z");
    EXPECT_EQ(dlg->GetFocusId(), IDC_CHANNEL_LIST);
    ExpectRowsMapToTheirSlots();
    // Saved and opened again, the box's order is the new one.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    Open(path);
    EXPECT_EQ(Column(dlg->m_channelList, 3), expected);
}

TEST_F(MoveTest, RowsMoveUpTogether) {
    OpenWith(40, 0);
    plat::ListView ch = dlg->m_channelList;
    const std::vector<std::string> names = Column(ch, 3);
    Pick(ch, {6, 7, 12});
    dlg->Btn(IDC_CH_UP).Click();
    std::vector<std::string> expected = names;
    expected[5] = names[6];
    expected[6] = names[7];
    expected[7] = names[5];
    std::swap(expected[11], expected[12]);
    EXPECT_EQ(Column(ch, 3), expected);
    EXPECT_EQ(Selected(ch), (std::vector<int>{5, 6, 11}));
    ExpectRowsMapToTheirSlots();
}

TEST_F(MoveTest, TheEndsOfTheListStopEverything) {
    OpenWith(40, 0);
    plat::ListView ch = dlg->m_channelList;
    const int last = ch.GetItemCount() - 1;
    const std::vector<std::string> names = Column(ch, 3);
    const auto order = theDb.m_order;
    Pick(ch, {2, 20, last});
    dlg->Btn(IDC_CH_DOWN).Click();
    Pick(ch, {0, 5});
    dlg->Btn(IDC_CH_UP).Click();
    EXPECT_EQ(Column(ch, 3), names);
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_EQ(Selected(ch), (std::vector<int>{0, 5}));
    // Nothing moved, so there is no step to undo.
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
}

TEST_F(MoveTest, ChannelsMoveOnlyInTheAllChannelsView) {
    OpenWith(40, 0);
    const auto order = theDb.m_order;
    dlg->m_satList.ClickRow(0); // satellite view
    ASSERT_GE(dlg->m_channelList.GetItemCount(), 4);
    std::vector<std::string> names = Column(dlg->m_channelList, 3);
    Pick(dlg->m_channelList, {1, 2});
    dlg->Btn(IDC_CH_DOWN).Click();
    dlg->Btn(IDC_CH_UP).Click();
    EXPECT_EQ(Column(dlg->m_channelList, 3), names);
    dlg->m_tpList.ClickRow(0); // TP view
    names = Column(dlg->m_channelList, 3);
    ASSERT_GE(names.size(), 2u);
    Pick(dlg->m_channelList, {1});
    dlg->Btn(IDC_CH_UP).Click();
    Pick(dlg->m_channelList, {0});
    dlg->Btn(IDC_CH_DOWN).Click();
    EXPECT_EQ(Column(dlg->m_channelList, 3), names);
    EXPECT_EQ(theDb.m_order, order);
}

// Clicks the last fully visible row of list and moves it with button down;
// the list then shows the moved row as its last fully visible one.
void ExpectDownScrollsOneLine(CMainDlg& dlg, plat::ListView list, int down, int up) {
    list.ClickRow(0); // the list's layout settles with the first click
    const int top = list.GetTopIndex();
    const int last = top + list.GetCountPerPage() - 1;
    ASSERT_GT(list.GetItemCount(), last + 2);
    list.ClickRow(last);
    ASSERT_EQ(list.GetTopIndex(), top);
    ASSERT_TRUE(list.IsLastFullyVisible(last));
    dlg.Btn(down).Click();
    EXPECT_EQ(list.GetTopIndex(), top + 1);
    EXPECT_TRUE(list.IsLastFullyVisible(last + 1));
    // A row that stays inside the visible part scrolls nothing.
    list.ClickRow(top + 5);
    dlg.Btn(down).Click();
    EXPECT_EQ(list.GetTopIndex(), top + 1);
    // Up from the first visible row scrolls back.
    list.ClickRow(top + 1);
    dlg.Btn(up).Click();
    EXPECT_EQ(list.GetTopIndex(), top);
    EXPECT_TRUE(list.GetItemState(top, plat::LVIS_SELECTED));
}

TEST_F(MoveTest, ChannelDownScrollsWhenTheMovedRowWasTheLastVisible) {
    OpenWith(120, 0);
    ExpectDownScrollsOneLine(*dlg, dlg->m_channelList, IDC_CH_DOWN, IDC_CH_UP);
}

TEST_F(MoveTest, FavouriteDownScrollsWhenTheMovedRowWasTheLastVisible) {
    OpenWith(160, 120);
    ExpectDownScrollsOneLine(*dlg, dlg->m_favList, IDC_FAV_DOWN, IDC_FAV_UP);
}

TEST_F(MoveTest, FavouriteRowZeroMovesDownAndTheBoxListsTheNewOrder) {
    OpenWith(40, 5);
    plat::ListView favs = dlg->m_favList;
    const FavEntry first = theDb.m_favs[0], second = theDb.m_favs[1];
    const std::vector<std::string> names = Column(favs, 2);
    favs.ClickRow(0);
    dlg->Btn(IDC_FAV_DOWN).Click();
    EXPECT_EQ(theDb.m_favs[0], second);
    EXPECT_EQ(theDb.m_favs[1], first);
    EXPECT_EQ(Column(favs, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(favs.GetItemText(0, 2), names[1]);
    EXPECT_EQ(favs.GetItemText(1, 2), names[0]);
    EXPECT_EQ(Selected(favs), (std::vector<int>{1}));
    EXPECT_EQ(dlg->GetFocusId(), IDC_FAV_LIST);
    // The clicked row stays where it was clicked: a second Down moves row 1.
    EXPECT_EQ(dlg->m_state.favClickedRow, 0);
    dlg->Btn(IDC_FAV_DOWN).Click();
    EXPECT_EQ(favs.GetItemText(2, 2), names[0]);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    Open(path);
    EXPECT_EQ(Column(dlg->m_favList, 2),
              (std::vector<std::string>{names[1], names[2], names[0], names[3], names[4]}));
}

TEST_F(MoveTest, FavouritesMoveUpAsABlock) {
    OpenWith(40, 6);
    plat::ListView favs = dlg->m_favList;
    const std::vector<FavEntry> e(theDb.m_favs.begin(), theDb.m_favs.begin() + 6);
    Pick(favs, {3, 4});
    dlg->Btn(IDC_FAV_UP).Click();
    EXPECT_EQ(std::vector<FavEntry>(theDb.m_favs.begin(), theDb.m_favs.begin() + 6),
              (std::vector<FavEntry>{e[0], e[1], e[3], e[4], e[2], e[5]}));
    EXPECT_EQ(Selected(favs), (std::vector<int>{2, 3}));
}

TEST_F(MoveTest, TheClickedFavouriteRowGatesTheMoves) {
    OpenWith(40, 5);
    plat::ListView favs = dlg->m_favList;
    const auto before = theDb.m_favs;
    // Top row clicked last: Up does nothing, though row 2 is selected too.
    Pick(favs, {2, 0});
    ASSERT_EQ(dlg->m_state.favClickedRow, 0);
    dlg->Btn(IDC_FAV_UP).Click();
    // Bottom row clicked last: Down does nothing.
    Pick(favs, {1, 4});
    dlg->Btn(IDC_FAV_DOWN).Click();
    // Beside the rows: neither does anything.
    favs.ClickBeside();
    favs.ClickRow(2, plat::MOD_CONTROL);
    favs.ClickBeside();
    EXPECT_EQ(dlg->m_state.favClickedRow, -1);
    dlg->Btn(IDC_FAV_DOWN).Click();
    dlg->Btn(IDC_FAV_UP).Click();
    // A selection touching the end stops the whole move.
    Pick(favs, {1, 4});
    favs.ClickRow(1, plat::MOD_CONTROL);
    favs.ClickRow(1, plat::MOD_CONTROL);
    ASSERT_EQ(dlg->m_state.favClickedRow, 1);
    dlg->Btn(IDC_FAV_DOWN).Click();
    EXPECT_EQ(theDb.m_favs, before);
}

// Files where a row cannot be told from its cells alone (twins), or where
// the order list has empty entries before the row: the move acts on the
// row's own channel, and the saved order is the one shown.
TEST_F(MoveTest, ARowMovesItsOwnChannel) {
    struct Case {
        const char* what;
        bool twins, gaps;
        int row;
        bool up;
    };
    const Case cases[] = {
        {"second twin down", true, false, 1, false},
        {"second twin up", true, false, 1, true},
        {"after a gap up", false, true, 7, true},
        {"before a gap down", false, true, 6, false},
        {"last after gaps down", false, true, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mkchannels::Params p;
        p.seed = 9;
        p.channels = 40;
        p.twins = c.twins;
        p.orderGaps = c.gaps;
        path = Load(p, std::string(c.what) + ".bin");
        plat::ListView ch = dlg->m_channelList;
        const int row = c.row >= 0 ? c.row : ch.GetItemCount() + c.row;
        const int other = c.up ? row - 1 : row + 1;
        std::vector<int> records;
        for (int r = 0; r < ch.GetItemCount(); ++r)
            records.push_back(ListedRecord(r));
        std::swap(records[Idx(row)], records[Idx(other)]);
        std::vector<std::string> names = Column(ch, 3);
        std::swap(names[Idx(row)], names[Idx(other)]);

        ch.ClickRow(row);
        dlg->Btn(c.up ? IDC_CH_UP : IDC_CH_DOWN).Click();
        EXPECT_EQ(Column(ch, 3), names);
        for (int r = 0; r < ch.GetItemCount(); ++r)
            EXPECT_EQ(
                ChannelDb::GetOrderField(theDb.m_order[Idx(listedSlots[Idx(r)])], ORD_CHANNEL),
                records[Idx(r)])
                << r;
        ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
        Open(path);
        EXPECT_EQ(Column(dlg->m_channelList, 3), names);
    }
}

} // namespace
} // namespace viewtest
