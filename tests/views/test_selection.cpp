// SPDX-License-Identifier: GPL-3.0-or-later
// Clicks in the four lists and the group combo.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/list_columns.h"
#include "views/main_state.h"

#include <cstdlib>

using namespace res;

namespace viewtest {
namespace {

using SelectionTest = LoadedWindowTest;

// Choosing what to view is no step: Undo keeps the move made before.
TEST_F(SelectionTest, SatelliteClickShowsTheSatelliteViewAndKeepsUndo) {
    // This move gives Undo a step to hold; the label checked further down must still name it after
    // the satellite click.
    dlg->m_channelList.ClickRow(1);
    dlg->Btn(IDC_CH_UP).Click();
    ASSERT_TRUE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    dlg->m_satList.ClickRow(2);
    EXPECT_EQ(dlg->m_state.selSatRow, 2);
    EXPECT_EQ(dlg->m_state.satView, 1);
    EXPECT_EQ(dlg->m_state.tpView, 0);
    EXPECT_EQ(dlg->m_state.allChannelsMode, 0);
    EXPECT_EQ(dlg->m_state.allChannelsShown, 0);
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo Move 1 channel up\tCtrl+Z");
    int sat = std::atoi(dlg->m_satList.GetItemText(2, 0).c_str());
    EXPECT_EQ(dlg->m_state.selSatNumber, sat);
    std::vector<std::string> rows = Column(dlg->m_channelList, 3);
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r) {
        // TP numbers count from 1 and m_tps from 0, so TP 5 is found at index 4. Its satIndex must
        // be the number of the satellite clicked.
        int tp = std::atoi(dlg->m_channelList.GetItemText(r, CH_COL_TP).c_str());
        EXPECT_EQ(theDb.m_tps[static_cast<std::size_t>(tp - 1)].satIndex, sat);
    }
    // Clicking the row it already shows fills it the same way again.
    dlg->m_satList.ClickRow(2);
    EXPECT_EQ(Column(dlg->m_channelList, 3), rows);
    EXPECT_EQ(CountLabel(), "0 ch");
}

TEST_F(SelectionTest, ClickBesideTheSatellitesChangesNothing) {
    dlg->m_satList.ClickRow(1);
    // Kept for comparison: a click beside the rows clears the recorded satellite row to -1 but
    // must not refill or empty the TP list.
    std::vector<std::string> tps = Column(dlg->m_tpList, 0);
    dlg->m_satList.ClickBeside();
    EXPECT_EQ(dlg->m_state.selSatRow, -1);
    EXPECT_EQ(Column(dlg->m_tpList, 0), tps);
}

TEST_F(SelectionTest, TpClickShowsTheTpViewAndTheLastChangeWins) {
    dlg->m_satList.ClickRow(1);
    // Two TPs are needed, so that a second click can replace the first one's choice.
    ASSERT_GE(dlg->m_tpList.GetItemCount(), 2);
    dlg->m_tpList.ClickRow(0);
    EXPECT_EQ(dlg->m_state.tpView, 1);
    dlg->m_tpList.ClickRow(1);
    EXPECT_EQ(dlg->m_state.selTpRow, 1);
    EXPECT_EQ(dlg->m_tpList.GetSelectedCount(), 1);
    EXPECT_EQ(dlg->m_tpList.GetItemState(1, plat::LVIS_SELECTED), plat::LVIS_SELECTED);
    // The cell text serves twice: as a number for the recorded TP, and as it stands for comparison
    // with the TP cell of each channel listed.
    std::string tp = dlg->m_tpList.GetItemText(1, 0);
    EXPECT_EQ(dlg->m_state.selTpNumber, std::atoi(tp.c_str()));
    for (const std::string& cell : Column(dlg->m_channelList, CH_COL_TP))
        EXPECT_EQ(cell, tp);
    EXPECT_EQ(CountLabel(), "0 ch");
    EXPECT_EQ(dlg->m_state.allChannelsShown, 0);
}

TEST_F(SelectionTest, AllChannelsCountsSelectedRows) {
    // Starting from a satellite view makes the button really switch the mode, rather than confirm
    // the one already on.
    dlg->m_satList.ClickRow(0);
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(dlg->m_state.allChannelsMode, 1);
    EXPECT_EQ(dlg->m_state.allChannelsShown, 1);
    EXPECT_EQ(CountLabel(), "0 ch");
    dlg->m_channelList.ClickRow(2);
    // Shift extends the selection from row 2 to row 6, both included, which makes five rows. The
    // Ctrl click on row 4 then takes that one out again and leaves four.
    dlg->m_channelList.ClickRow(6, plat::MOD_SHIFT);
    EXPECT_EQ(dlg->m_channelList.GetSelectedCount(), 5);
    EXPECT_EQ(CountLabel(), "5 ch");
    dlg->m_channelList.ClickRow(4, plat::MOD_CONTROL);
    EXPECT_EQ(CountLabel(), "4 ch");
    // In the satellite view the label stays at "0 ch", selection or not.
    dlg->m_satList.ClickRow(1);
    dlg->m_channelList.ClickRow(0);
    EXPECT_EQ(CountLabel(), "0 ch");
}

TEST_F(SelectionTest, ChannelClickRecordsRowAndNoAndTakesFocus) {
    dlg->m_channelList.ClickRow(3);
    EXPECT_EQ(dlg->m_state.chClickedRow, 3);
    // Rows count from 0 and the "No" column from 1, so row 3 records No 4.
    EXPECT_EQ(dlg->m_state.chClickedNo, 4);
    EXPECT_EQ(dlg->GetFocusId(), IDC_CHANNEL_LIST);
    // Beside the rows: both stay.
    dlg->m_channelList.ClickBeside();
    EXPECT_EQ(dlg->m_state.chClickedRow, 3);
    EXPECT_EQ(dlg->m_state.chClickedNo, 4);
}

TEST_F(SelectionTest, FavouritesClickRecordsTheRowOrMinusOne) {
    ASSERT_GE(dlg->m_favList.GetItemCount(), 2);
    dlg->m_favList.ClickRow(1);
    EXPECT_EQ(dlg->m_state.favClickedRow, 1);
    EXPECT_EQ(dlg->GetFocusId(), IDC_FAV_LIST);
    dlg->m_favList.ClickBeside();
    // Here a click beside the rows clears the record, unlike in the channel list, where the last
    // row clicked stays recorded.
    EXPECT_EQ(dlg->m_state.favClickedRow, -1);
}

TEST_F(SelectionTest, SortingFlagHoldsTheFills) {
    dlg->m_satList.ClickRow(1);
    std::vector<std::string> tps = Column(dlg->m_tpList, 0);
    std::vector<std::string> channels = Column(dlg->m_channelList, 3);
    // With the flag set, a click still records its row but the dependent list is not filled again.
    // The TP list therefore goes on showing the TPs of satellite row 1 while selSatRow is already
    // 2.
    dlg->m_state.sorting = 1;
    dlg->m_satList.ClickRow(2);
    EXPECT_EQ(dlg->m_state.selSatRow, 2);
    EXPECT_EQ(Column(dlg->m_tpList, 0), tps);
    // This row belongs to the TP list left over from satellite row 1. The channel list must
    // likewise keep its rows.
    dlg->m_tpList.ClickRow(0);
    EXPECT_EQ(dlg->m_state.selTpRow, 0);
    EXPECT_EQ(Column(dlg->m_channelList, 3), channels);
    // The flag was set by hand, so it is cleared by hand; left on, it would go on holding back the
    // fills.
    dlg->m_state.sorting = 0;
}

TEST_F(SelectionTest, GroupChoiceShowsThatGroup) {
    // The counts 5, 2, 0 and 3 belong to the fixture's data for the group first shown and groups
    // 7, 2 and 1. Changing that data means changing them here.
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 5);
    dlg->m_favGroupCombo.Choose(7);
    EXPECT_EQ(dlg->m_state.favGroup, 7);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 2);
    dlg->m_favGroupCombo.Choose(2);
    // A group without entries can be chosen too, and shows an empty list.
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 0);
    dlg->m_favGroupCombo.Choose(1);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 3);
}

TEST_F(SelectionTest, SatelliteListTakesOneRowAtATime) {
    dlg->m_satList.ClickRow(0);
    // In a list that takes several rows, Ctrl would add row 3 to row 0. Here it must replace it,
    // and the search from -1, which starts before the first row, finds 3 as the one selected.
    dlg->m_satList.ClickRow(3, plat::MOD_CONTROL);
    EXPECT_EQ(dlg->m_satList.GetSelectedCount(), 1);
    EXPECT_EQ(dlg->m_satList.GetNextSelected(-1), 3);
}

} // namespace
} // namespace viewtest
