// SPDX-License-Identifier: GPL-3.0-or-later
// Header clicks on the four lists: direction per list, text or number from
// the middle row, the exact placing of equal keys, selection and theDb kept.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/list_rows.h"
#include "views/main_state.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

using namespace res;

namespace viewtest {
namespace {

// Drives the header sorting of the main window through simulated clicks and checks the rows, the
// sort flags and the row bookkeeping afterwards. Most tests load a generated channel file, click a
// column and read the cells back as text; a few fill the satellite list by hand, so that the exact
// keys are known. A list's flag is flipped by each click on its header and gives the direction,
// whichever column is hit. The list views copied into locals act on the same controls as the
// dialog's members, so effects also show in the dialog's state.
std::vector<int> Numbers(const std::vector<std::string>& cells) {
    std::vector<int> out;
    // atoi stops at the first character that is no digit and gives 0 for a cell without a number,
    // so a bad cell shows up as 0 and raises no error.
    for (const std::string& c : cells)
        out.push_back(std::atoi(c.c_str()));
    return out;
}

// Reads in binary mode so that two saves can be compared byte for byte. A file that cannot be
// opened comes back as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SortTest : public WindowTest {
protected:
    void OpenCorners() { path = Load(Corners()); }
    // Rows put straight into the satellite list of a window without a file:
    // "No" holds a tag, "Name" the key.
    void Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
        // Cleared first because the table tests call this once per case; rows left from the case
        // before would be sorted along.
        dlg->m_satList.DeleteAllItems();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int r = dlg->m_satList.InsertItem(static_cast<int>(i), rows[i].first);
            dlg->m_satList.SetItemText(r, 1, rows[i].second);
        }
    }
    // The loaded file, which is also where Save writes, so its bytes can be read back.
    std::string path;
};

TEST_F(SortTest, SatelliteNamesAlternateAndTheFlagBelongsToTheList) {
    OpenCorners();
    plat::ListView sats = dlg->m_satList;
    std::vector<std::string> names = Column(sats, 1);
    std::vector<std::string> az = names;
    std::sort(az.begin(), az.end());
    sats.ClickHeader(1);
    EXPECT_EQ(dlg->m_state.sortAscending[SORT_SAT_LIST], ~0);
    EXPECT_EQ(Column(sats, 1), az);
    sats.ClickHeader(1);
    EXPECT_EQ(dlg->m_state.sortAscending[SORT_SAT_LIST], 0);
    // Reversing the sorted names is exact even with duplicates, since equal strings cannot be told
    // apart here.
    EXPECT_EQ(Column(sats, 1), std::vector<std::string>(az.rbegin(), az.rend()));
    // Name ascending, then "No": the numbers come out descending.
    sats.ClickHeader(1);
    // The third click on the name left the flag at ~0. This one flips it to 0 although the column
    // is new, hence the descending numbers.
    sats.ClickHeader(0);
    std::vector<int> nos = Numbers(Column(sats, 0));
    EXPECT_TRUE(std::is_sorted(nos.rbegin(), nos.rend()));
    // The other lists' flags never moved.
    EXPECT_EQ(dlg->m_state.sortAscending[SORT_TP_LIST], 0);
    EXPECT_EQ(dlg->m_state.sortAscending[SORT_CHANNEL_LIST], 0);
    EXPECT_EQ(dlg->m_state.sortAscending[SORT_FAV_LIST], 0);
    EXPECT_EQ(dlg->m_state.sorting, 0);
}

TEST_F(SortTest, CaPutsSpacesBeforeDollars) {
    OpenCorners();
    plat::ListView ch = dlg->m_channelList;
    ch.ClickHeader(4);
    std::vector<std::string> ca = Column(ch, 4);
    std::set<std::string> kinds(ca.begin(), ca.end());
    // Must hold before the order is checked: a kind missing from rank would be looked up as end()
    // and pass as the highest rank.
    ASSERT_EQ(kinds, (std::set<std::string>{" ", " F", "$", "$ F"}));
    const std::vector<std::string> rank = {" ", " F", "$", "$ F"};
    // The position in rank serves as the sort key. It matches byte order, as a space (0x20) comes
    // before "$" (0x24) and a prefix before the longer text.
    auto at = [&](const std::string& s) { return std::find(rank.begin(), rank.end(), s); };
    EXPECT_TRUE(std::is_sorted(ca.begin(), ca.end(),
                               [&](const auto& a, const auto& b) { return at(a) < at(b); }));
}

TEST_F(SortTest, SidSortsByTheShownNumber) {
    OpenCorners();
    plat::ListView ch = dlg->m_channelList;
    ch.ClickHeader(2);
    std::vector<int> shown = Numbers(Column(ch, 2));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The satellite offsets take part: stored SIDs in that order are not sorted.
    std::vector<int> stored;
    for (int r = 0; r < ch.GetItemCount(); ++r) {
        int slot = 0;
        int c = dlg->m_channels.ChannelOfRow(r, slot);
        // Stops the test before a negative record number is used to fetch a channel.
        ASSERT_GE(c, 0);
        stored.push_back(ChannelDb::Swap16(theDb.Channel(c)->serviceId));
    }
    // Without this the test could not tell a sort by the shown number from one by the stored SID.
    EXPECT_FALSE(std::is_sorted(stored.begin(), stored.end()));
}

TEST_F(SortTest, SortingNeverChangesTheDatabase) {
    OpenCorners();
    // Saves once before sorting, so that the two files compared both come from Save and only the
    // sorting lies between them.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    const std::string saved = ReadBytes(path);
    const auto order = theDb.m_order;
    const auto favs = theDb.m_favs;
    dlg->m_satList.ClickRow(3);
    dlg->m_tpList.ClickRow(0);
    // Two clicks per column run both directions and leave each list's flag as it was.
    for (plat::ListView list : {dlg->m_satList, dlg->m_tpList, dlg->m_channelList, dlg->m_favList})
        for (int col = 0; col < list.GetHeaderItemCount(); ++col) {
            list.ClickHeader(col);
            list.ClickHeader(col);
        }
    // The channel list is sorted again with all channels in it, not just those of the clicked TP.
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    for (int col = 0; col < dlg->m_channelList.GetHeaderItemCount(); ++col)
        dlg->m_channelList.ClickHeader(col);
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_EQ(theDb.m_favs, favs);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_TRUE(agent.Messages().empty());
}

TEST_F(SortTest, SelectedRowsStaySelectedAndNosStillMapToTheirSlots) {
    OpenCorners();
    plat::ListView ch = dlg->m_channelList;
    ch.ClickRow(2);
    ch.ClickRow(9, plat::MOD_CONTROL);
    ch.ClickRow(30, plat::MOD_CONTROL);
    // Row numbers change with the sort, so the rows are remembered by their "No" text.
    std::set<std::string> picked = {ch.GetItemText(2, 0), ch.GetItemText(9, 0),
                                    ch.GetItemText(30, 0)};
    const std::string focusedNo = ch.GetItemText(30, 0);
    ch.ClickHeader(3);
    std::set<std::string> selected;
    for (int r = ch.GetNextSelected(-1); r >= 0; r = ch.GetNextSelected(r))
        selected.insert(ch.GetItemText(r, 0));
    EXPECT_EQ(selected, picked);
    EXPECT_EQ(ch.GetItemText(ch.GetFocusedItem(), 0), focusedNo);
    EXPECT_EQ(CountLabel(), "3 ch");
    // The row last clicked follows its channel.
    EXPECT_EQ(ch.GetItemText(dlg->m_state.chClickedRow, 0), focusedNo);
    // "No" values are out of order now; each row still stands for the slot
    // its "No" was filled from.
    std::vector<int> nos = Numbers(Column(ch, 0));
    // Proves that the sort moved rows; in an unsorted list the mapping below would hold trivially.
    EXPECT_FALSE(std::is_sorted(nos.begin(), nos.end()));
    for (int r = 0; r < ch.GetItemCount(); ++r) {
        int slot = 0;
        // "No" counts from 1 and the listed slots from 0: a row showing 5 must stand for entry 4.
        EXPECT_EQ(dlg->m_channels.ChannelOfRow(r, slot), ListedRecord(nos[r] - 1));
        EXPECT_EQ(slot, listedSlots[static_cast<std::size_t>(nos[r] - 1)]);
    }
}

TEST_F(SortTest, TpSortKeepsTheChannelListAndTheSelectedTp) {
    OpenCorners();
    dlg->m_satList.ClickRow(0);
    plat::ListView tps = dlg->m_tpList;
    ASSERT_GE(tps.GetItemCount(), 3);
    tps.ClickRow(0);
    const std::string tp = tps.GetItemText(0, 0);
    const std::vector<std::string> channels = Column(dlg->m_channelList, 3);
    tps.ClickHeader(1);
    tps.ClickHeader(1); // descending frequencies: the first row moves
    EXPECT_EQ(Column(dlg->m_channelList, 3), channels);
    ASSERT_EQ(tps.GetSelectedCount(), 1);
    const int sel = tps.GetNextSelected(-1);
    EXPECT_EQ(tps.GetItemText(sel, 0), tp);
    // The selected row has to have moved, or a stored row number that was never updated would pass
    // the next checks as well.
    EXPECT_NE(sel, 0);
    // What reads the selected TP back still finds the one the user picked.
    EXPECT_EQ(dlg->m_state.selTpRow, sel);
    EXPECT_EQ(dlg->m_tps.SelectedTpNumber(), std::atoi(tp.c_str()));
}

TEST_F(SortTest, SatelliteSortKeepsTheTpListAndTheSelectedSatellite) {
    OpenCorners();
    plat::ListView sats = dlg->m_satList;
    sats.ClickRow(1);
    const std::string sat = sats.GetItemText(1, 0);
    const std::vector<std::string> tps = Column(dlg->m_tpList, 0);
    // Ascending, then descending by "No", so the selected satellite has to be followed through two
    // reorderings.
    sats.ClickHeader(0);
    sats.ClickHeader(0);
    EXPECT_EQ(Column(dlg->m_tpList, 0), tps);
    EXPECT_EQ(sats.GetItemText(dlg->m_state.selSatRow, 0), sat);
    EXPECT_EQ(dlg->m_sats.SelectedSatNumber(), std::atoi(sat.c_str()));
}

TEST_F(SortTest, ShortListsOnlyFlipTheFlag) {
    Rows({{"1", "b"}});
    dlg->m_satList.ClickHeader(1);
    EXPECT_EQ(dlg->m_state.sortAscending[SORT_SAT_LIST], ~0);
    EXPECT_EQ(Column(dlg->m_satList, 1), std::vector<std::string>{"b"});
    // The last two arguments are the first and last row to sort, with -1 standing for the end of
    // the list. A single row gives false, as nothing can be sorted.
    EXPECT_FALSE(SortTextColumn(dlg->m_satList, 1, true, 0, -1));
    Rows({{"1", "b"}, {"2", "a"}});
    EXPECT_FALSE(SortTextColumn(dlg->m_satList, 2, true, 0, -1)); // no such column
    // The range 1 to 1 holds one row, so this too returns false and leaves "b" before "a".
    EXPECT_FALSE(SortNumberColumn(dlg->m_satList, 1, true, 1, 1));
    EXPECT_EQ(Column(dlg->m_satList, 1), (std::vector<std::string>{"b", "a"}));
}

// Where rows with equal keys end: the tags in "No" after one sort of "Name".
struct PlacingCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> rows;
    // Picks the sort function directly, so neither the middle row nor the list's flag has a say in
    // these cases.
    bool numeric;
    bool ascending;
    std::vector<std::string> tags;
};

TEST_F(SortTest, EqualKeysEndWhereTheQuicksortPutsThem) {
    // The first two cases have the same key pattern, high, low, high, low, and differ only in the
    // kind of sort. The low keys end as 4, 2 in both, but the high ones as 1, 3 for text and 3, 1
    // for numbers. In the last case a signed comparison would put the 0xB0 bytes before "Z".
    const std::vector<PlacingCase> cases = {
        {"text rows are exchanged even when equal",
         {{"1", "B"}, {"2", "A"}, {"3", "B"}, {"4", "A"}},
         false,
         true,
         {"4", "2", "1", "3"}},
        {"number rows only when their numbers differ",
         {{"1", "2"}, {"2", "1"}, {"3", "2"}, {"4", "1"}},
         true,
         true,
         {"4", "2", "3", "1"}},
        {"descending text",
         {{"1", "A"}, {"2", "B"}, {"3", "A"}, {"4", "B"}},
         false,
         false,
         {"4", "2", "1", "3"}},
        {"cells without digits read as 0",
         {{"1", "x"}, {"2", "-3"}, {"3", "7"}, {"4", ""}},
         true,
         true,
         {"2", "1", "4", "3"}},
        {"bytes compare unsigned, a double-byte character above ASCII",
         {{"1", "\xB0\xA1"}, {"2", "Z"}, {"3", "\xB0\xA0"}, {"4", "z"}},
         false,
         true,
         {"2", "4", "3", "1"}},
    };
    for (const PlacingCase& c : cases) {
        Rows(c.rows);
        bool sorted = c.numeric ? SortNumberColumn(dlg->m_satList, 1, c.ascending, 0, -1)
                                : SortTextColumn(dlg->m_satList, 1, c.ascending, 0, -1);
        EXPECT_TRUE(sorted) << c.what;
        EXPECT_EQ(Column(dlg->m_satList, 0), c.tags) << c.what;
    }
}

TEST_F(SortTest, TheMiddleRowChoosesTextOrNumbers) {
    // Middle row (0 + 2) / 2 = 1.
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> after;
    };
    // Each expected order also shows which comparison ran. "20", "3", "100" as text would give
    // "100", "20", "3". With "#" in the middle, all three cells read as 0 and stay put, where text
    // order would move "#" to the front. In the last case the cells count as 9, 0 and 10, so "9b"
    // comes before "10".
    const std::vector<Case> cases = {
        {{"b", "a", "10"}, {"10", "a", "b"}},       // text
        {{"b", "$x", "a"}, {"$x", "a", "b"}},       // "$" is text
        {{"b", " x", "a"}, {" x", "a", "b"}},       // a space is text
        {{"20", "3", "100"}, {"3", "20", "100"}},   // numbers
        {{"b", "\x86x", "a"}, {"b", "\x86x", "a"}}, // a high lead byte: numbers, all 0
        {{"b", "#", "a"}, {"b", "#", "a"}},         // punctuation below 'A': numbers
        {{"9b", "", "10"}, {"", "9b", "10"}},       // an empty cell: numbers
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            rows.emplace_back(std::to_string(i + 1), c.names[i]);
        Rows(rows);
        // The click flips the flag, so it is set back to 0 for each case; otherwise every second
        // case would sort descending.
        dlg->m_state.sortAscending[SORT_SAT_LIST] = 0;
        dlg->m_satList.ClickHeader(1);
        EXPECT_EQ(Column(dlg->m_satList, 1), c.after) << c.names[1];
    }
}

} // namespace
} // namespace viewtest
