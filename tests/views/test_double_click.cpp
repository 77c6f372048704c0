// SPDX-License-Identifier: GPL-3.0-or-later
// Double clicks open the setting dialogs and write the accepted changes back
// into the rows; the TP, channel and favourites lists' colours.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/channel_text.h"
#include "views/list_colours.h"
#include "views/list_columns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace res;

namespace viewtest {
namespace {

using Modal = plat::ScriptedAgent::ModalAnswer;

// Builds the reply the scripted agent gives to one modal dialog: the button that closes it, plus
// the texts and check states to set first. Both lists default to empty, so Answer(plat::IDOK) just
// presses the button.
Modal Answer(int press, std::vector<std::pair<int, std::string>> keys = {},
             std::vector<std::pair<int, bool>> checks = {}) {
    Modal a;
    a.press = press;
    a.keys = std::move(keys);
    a.checks = std::move(checks);
    return a;
}

// Selects all of an edit's text and types text key by key.
Modal Retype(int press, int edit, const std::string& text) {
    Modal a;
    a.press = press;
    // The script runs only when the dialog opens, long after Retype has returned, so edit and text
    // are captured by value.
    a.script = [edit, text](plat::Dialog& d) {
        plat::Edit e = d.EditBox(edit);
        // With the whole text selected, the first key replaces the old value; without this the new
        // characters would be mixed into it.
        e.SetSel(0, -1);
        e.TypeKeys(text);
    };
    return a;
}

using DoubleClickTest = LoadedWindowTest;

// The same row is edited twice with the same frequency, first cancelled and then accepted, so that
// a difference after the second pass can only come from pressing OK.
TEST_F(DoubleClickTest, TpRowTakesTheAcceptedValuesAndKeepsItsCountsAndPlace) {
    // The TP list is filled by the click on a satellite, so this has to come before any TP row is
    // read.
    dlg->m_satList.ClickRow(RowOfNo(dlg->m_satList, 0));
    ASSERT_GT(dlg->m_tpList.GetItemCount(), 1);
    const int row = 1;
    const std::vector<std::string> before = Row(dlg->m_tpList, row);
    const std::vector<std::string> order = Column(dlg->m_tpList, 0);

    // An answer must be queued before the double click, because the dialog opens and closes within
    // that call and the row is compared right after it.
    agent.QueueModal(Retype(plat::IDCANCEL, IDC_TS_FREQ, "11111"));
    dlg->m_tpList.DoubleClickRow(row);
    EXPECT_EQ(Row(dlg->m_tpList, row), before);

    // The box to check is the one the row does not show yet: a row reading "AUTO" gets IDC_TS_VER
    // and must then read "V", any other row gets IDC_TS_AUTO. The column therefore has to change
    // whatever the generated data holds.
    const bool wasAuto = before[2] == "AUTO";
    Modal ok = Retype(plat::IDOK, IDC_TS_FREQ, "11111");
    ok.checks = {{wasAuto ? IDC_TS_VER : IDC_TS_AUTO, true}};
    agent.QueueModal(ok);
    dlg->m_tpList.DoubleClickRow(row);
    const std::vector<std::string> after = Row(dlg->m_tpList, row);
    EXPECT_EQ(after[1], "11111");
    EXPECT_EQ(after[2], wasAuto ? "V" : "AUTO");
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[0], before[0]);
    // Columns 4 and 5 hold the TV and Radio counts, which the dialog does not edit, so writing the
    // row back must not blank them.
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(after[5], before[5]);
    EXPECT_EQ(Column(dlg->m_tpList, 0), order);
    // The state holds the TP's number as shown in column 0, not the row index.
    EXPECT_EQ(dlg->m_state.selTpNumber, std::atoi(before[0].c_str()));
    EXPECT_EQ(agent.Modals().size(), 2u);
}

TEST_F(DoubleClickTest, ChannelRowShowsTheStoredNameUnfilteredAndTheLock) {
    // A member of group 0 whose name starts with a byte of 0x80 or more.
    const std::vector<int> slots = dlg->m_favs.FavListingSlots(0);
    ASSERT_FALSE(slots.empty());
    // The channel is taken from the first listed favourite so that its name is also on row 0 of
    // the favourites list, which is checked after the renaming.
    const int c =
        ChannelDb::GetFavField(theDb.m_favs[static_cast<std::size_t>(slots[0])], FAV_CHANNEL);
    int row = -1;
    for (int r = 0; r < dlg->m_channelList.GetItemCount() && row < 0; ++r)
        if (ListedRecord(r) == c)
            row = r;
    ASSERT_GE(row, 0);
    // This is a reference into the database, so the later checks on rec see what the dialog
    // stored.
    ChannelRecord& rec = *theDb.Channel(c);
    // Clearing the whole field first leaves a terminator behind the 6 bytes copied next: 0x86 and
    // the five letters of "Sport".
    std::memset(rec.name, 0, CHANNEL_NAME_LEN);
    std::memcpy(rec.name, "\x86Sport", 6);
    // The lock starts cleared, so both the flag and the "O" in column 5 must come from the
    // accepted dialog.
    rec.flags = static_cast<std::uint8_t>(rec.flags & ~CHF_LOCKED);

    agent.QueueModal(Answer(plat::IDOK, {}, {{IDC_CS_LOCK, true}}));
    dlg->m_channelList.DoubleClickRow(row);
    EXPECT_EQ(dlg->m_state.editChannel, c);
    // chClickedNo counts from 1 while rows count from 0: row 4 gives 5.
    EXPECT_EQ(dlg->m_state.chClickedNo, row + 1);
    // The name was written straight into the record and nothing was typed in the dialog, so the
    // row now shows the stored bytes, the one above 0x7F included.
    EXPECT_EQ(dlg->m_channelList.GetItemText(row, 3), "\x86Sport");
    EXPECT_EQ(dlg->m_channelList.GetItemText(row, 5), "O");
    EXPECT_NE(ChannelDb::GetChannelFlag(rec.flags, CHF_LOCKED), 0);

    // A new name shows in the row and, refilled, in the favourites list.
    agent.QueueModal(Retype(plat::IDOK, IDC_CS_NAME, "News"));
    dlg->m_channelList.DoubleClickRow(row);
    EXPECT_EQ(dlg->m_channelList.GetItemText(row, 3), "News");
    EXPECT_EQ(dlg->m_favList.GetItemText(0, 2), "News");

    // Cancel leaves the row as it is.
    agent.QueueModal(Retype(plat::IDCANCEL, IDC_CS_NAME, "Other"));
    dlg->m_channelList.DoubleClickRow(row);
    EXPECT_EQ(dlg->m_channelList.GetItemText(row, 3), "News");
    EXPECT_EQ(std::string(rec.name), "News");
}

// Two channels alike in TP, SID and PIDs: a double click on the second one
// edits the second one, in the All Channels view and in the TP view.
TEST_F(DoubleClickTest, TheSecondTwinOpensItsOwnSettings) {
    mkchannels::Params p;
    p.seed = 5;
    p.channels = 40;
    p.twins = true;
    path = Load(p, "twins.bin");
    plat::ListView ch = dlg->m_channelList;
    // The record numbers are read before any edit. They tell the twins apart in every view,
    // whereas row numbers hold for one view only.
    const int first = ListedRecord(0), second = ListedRecord(1);
    ASSERT_EQ(Row(ch, 0)[2], Row(ch, 1)[2]);
    auto name = [](int c) {
        const ChannelRecord& r = *theDb.Channel(c);
        // The length is bounded because a name may fill the field without a terminating zero.
        return std::string(r.name, strnlen(r.name, CHANNEL_NAME_LEN));
    };
    const std::string firstName = name(first);

    agent.QueueModal(Retype(plat::IDOK, IDC_CS_NAME, "Twin"));
    ch.DoubleClickRow(1);
    EXPECT_EQ(dlg->m_state.editChannel, second);
    EXPECT_EQ(name(second), "Twin");
    EXPECT_EQ(name(first), firstName);

    const int tp = std::atoi(ch.GetItemText(1, CH_COL_TP).c_str());
    // The satellite comes first: its click lists the TPs among which the next line finds its row.
    dlg->m_satList.ClickRow(RowOfNo(dlg->m_satList, SatOfTp(theDb, tp)));
    dlg->m_tpList.ClickRow(RowOfNo(dlg->m_tpList, tp));
    const std::vector<std::string> names = Column(ch, 3);
    // The twin may stand on another row in the TP view, so it is looked up by the name just given
    // to it. If it is absent, find returns end, row equals the size and the assertion below stops
    // the test.
    const auto row = std::find(names.begin(), names.end(), "Twin") - names.begin();
    ASSERT_LT(row, std::ssize(names));
    agent.QueueModal(Answer(plat::IDCANCEL));
    ch.DoubleClickRow(static_cast<int>(row));
    EXPECT_EQ(dlg->m_state.editChannel, second);
}

TEST_F(DoubleClickTest, SatelliteDoubleClickOpensSatSetAndLeavesTheLists) {
    const int row = RowOfNo(dlg->m_satList, 4);
    ASSERT_GE(row, 0);
    dlg->m_satList.ClickRow(row);
    // Both columns are read after the single click has filled the lists, so the comparison covers
    // just what the double click and the accepted dialog do.
    const std::vector<std::string> tps = Column(dlg->m_tpList, 0);
    const std::vector<std::string> channels = Column(dlg->m_channelList, 0);
    agent.QueueModal(Answer(plat::IDOK));
    dlg->m_satList.DoubleClickRow(row);
    EXPECT_EQ(agent.Modals().size(), 1u);
    EXPECT_EQ(dlg->m_state.selSatNumber, 4);
    EXPECT_EQ(dlg->m_satSetDlg.m_selSatNumber, 4);
    EXPECT_EQ(Column(dlg->m_tpList, 0), tps);
    EXPECT_EQ(Column(dlg->m_channelList, 0), channels);
}

TEST_F(DoubleClickTest, ADoubleClickBesideTheRowsOpensNothing) {
    // An item of -1 stands for a double click that hit no row. The handlers are called directly,
    // and the unary plus turns each lambda into a plain function pointer, since the elements of a
    // braced list must share one type.
    for (long (*handler)(CMainDlg&) :
         {+[](CMainDlg& d) { return d.m_sats.OnDoubleClick({.item = -1}); },
          +[](CMainDlg& d) { return d.m_tps.OnDoubleClick({.item = -1}); },
          +[](CMainDlg& d) { return d.m_channels.OnDoubleClick({.item = -1}); }})
        EXPECT_EQ(handler(*dlg), 0);
    EXPECT_TRUE(agent.Modals().empty());
}

TEST_F(DoubleClickTest, ColoursFollowTheRows) {
    plat::ListView ch = dlg->m_channelList;
    int radio = -1, tv = -1;
    // The conditional yields the variable itself, so each row's index is stored in radio or tv.
    // Both end up with the last row of their kind, or stay -1 if there is none.
    for (int r = 0; r < ch.GetItemCount(); ++r)
        (ch.GetItemText(r, CH_COL_TV_RADIO) == "Radio" ? radio : tv) = r;
    ASSERT_GE(radio, 0);
    ASSERT_GE(tv, 0);
    struct Cell {
        int row, col;
        plat::ColorRef text, back;
    };
    const plat::ColorRef black = RGB_LIST_TEXT, white = RGB_LIST_BK;
    // The column decides the text colour (2 for the SID, 3 for the name, the list's own colour
    // otherwise) and the row's kind decides the background, so the two are checked independently.
    for (const Cell& c :
         {Cell{radio, 0, black, RGB_RADIO_BK}, Cell{radio, 2, RGB_SID_TEXT, RGB_RADIO_BK},
          Cell{radio, 3, RGB_NAME_TEXT, RGB_RADIO_BK}, Cell{radio, 9, black, RGB_RADIO_BK},
          Cell{tv, 1, black, white}, Cell{tv, 2, RGB_SID_TEXT, white},
          Cell{tv, 3, RGB_NAME_TEXT, white}}) {
        const plat::CellColors got = ch.GetDrawnColors(c.row, c.col);
        EXPECT_EQ(got.text, c.text) << c.row << "," << c.col;
        EXPECT_EQ(got.back, c.back) << c.row << "," << c.col;
    }
    // The checks above compare names with names; these fix the actual values, so a changed
    // constant is noticed too.
    EXPECT_EQ(RGB_RADIO_BK, plat::RGB(221, 221, 255));
    EXPECT_EQ(RGB_SID_TEXT, plat::RGB(47, 167, 37));
    EXPECT_EQ(RGB_NAME_TEXT, plat::RGB(0, 0, 255));

    // TP rows: light when the TV or the Radio count is not 0.
    dlg->m_satList.ClickRow(RowOfNo(dlg->m_satList, 0));
    plat::ListView tp = dlg->m_tpList;
    ASSERT_GE(tp.GetItemCount(), 1);
    struct Counts {
        const char *tv, *radio;
        plat::ColorRef back;
    };
    for (const Counts& c : {Counts{"0", "0", white}, Counts{"0", "2", RGB_RADIO_BK},
                            Counts{"3", "0", RGB_RADIO_BK}}) {
        // Only the cell texts are changed, not the database: the colour follows what the row
        // shows. "0" and "2" give the light background, "0" and "0" the plain one.
        tp.SetItemText(0, 4, c.tv);
        tp.SetItemText(0, 5, c.radio);
        EXPECT_EQ(tp.GetDrawnColors(0, 1).back, c.back) << c.tv << "/" << c.radio;
        EXPECT_EQ(tp.GetDrawnColors(0, 1).text, black);
    }

    // Favourite rows: light when the SID reads 2.
    plat::ListView fav = dlg->m_favList;
    ASSERT_GE(fav.GetItemCount(), 2);
    fav.SetItemText(0, 1, "2");
    // "22" guards against a comparison that looks only at the first character.
    fav.SetItemText(1, 1, "22");
    EXPECT_EQ(fav.GetDrawnColors(0, 2).back, RGB_RADIO_BK);
    EXPECT_EQ(fav.GetDrawnColors(1, 2).back, white);
}

TEST_F(DoubleClickTest, KeysOtherThanDeleteInTheChannelListChangeNothing) {
    const std::vector<std::string> names = Column(dlg->m_channelList, 3);
    // A copy of the stored order, so that a change in the database is noticed even if the list has
    // not been refilled.
    const auto order = theDb.m_order;
    dlg->m_channelList.ClickRow(2);
    dlg->m_channelList.PressKey('A');
    dlg->m_channelList.PressKey(plat::VK_RETURN);
    EXPECT_EQ(Column(dlg->m_channelList, 3), names);
    EXPECT_EQ(theDb.m_order, order);
}

} // namespace
} // namespace viewtest
