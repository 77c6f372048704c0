// SPDX-License-Identifier: GPL-3.0-or-later
// The tools that put the list in order, on the window: Edit > Sort
// Channels…, File > Apply Order From…, Edit > Select Duplicates and File >
// Import CSV, each one step that Undo takes back; and the moves by row,
// which wait while a header other than "No" sorts the channel list.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "editing/ordering/duplicates.h"
#include "editing/ordering/order_rows.h"
#include "editing/ordering/sort_order.h"
#include "res/resource_ids.h"
#include "views/channel_list.h"
#include "views/list_columns.h"

#include <algorithm>

using namespace res;

namespace viewtest {
namespace {

using Modal = plat::ScriptedAgent::ModalAnswer;

// The Sort Channels dialog answered with a key's radio button (and the
// direction), then "Sort".
Modal SortAnswer(int keyButton, bool descending = false) {
    // Both controls are always set, the direction too when it is false, so the answer never rests
    // on what the dialog opens with. The answer has to be queued before the menu item is chosen,
    // because the dialog is modal and is answered while ChooseMenuItem runs.
    Modal m;
    m.checks = {{keyButton, true}, {IDC_SORT_DESCENDING, descending}};
    m.press = plat::IDOK;
    return m;
}

// The stored names of the records the All Channels view lists, in order.
std::vector<std::string> ListedNames() {
    // A name is reached in three steps: a place in m_order, the channel listed at that place, then
    // its record. The pointer from Channel is dereferenced unchecked, so each place must list a
    // stored channel.
    std::vector<std::string> names;
    for (int s : ordering::AllChannelsPlaces(theDb))
        names.push_back(ordering::StoredName(*theDb.Channel(ordering::ListedChannel(theDb, s))));
    return names;
}

// Names are compared with ordering's own CompareNames, not byte by byte, and equal neighbours
// count as in order. A list of no names or one name passes, so a caller that wants proof of a sort
// must first know the list was out of order.
bool InNameOrder(const std::vector<std::string>& names) {
    return std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return ordering::CompareNames(a, b) < 0;
    });
}

class OrderToolsTest : public LoadedWindowTest {};

TEST_F(OrderToolsTest, UpInAListSortedByNameMovesNothingAndOffersTheSort) {
    // The copy is taken before the header is clicked, so the comparison below also proves that
    // sorting by a header writes nothing to the tables.
    const ChannelTables before = theDb.Tables();
    dlg->m_channelList.ClickHeader(CH_COL_NAME);
    for (int id : {IDC_CH_UP, IDC_CH_DOWN, IDC_GO, IDC_MOVE_TO})
        EXPECT_FALSE(dlg->Item(id).IsEnabled()) << id;
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), SORTED_MOVES_HINT);

    // Rows 5 and 6 are neighbours on screen only; Up must not swap their
    // order entries (the button is greyed, the gesture refused all the same).
    dlg->m_channelList.ClickRow(6);
    // These two are called on m_channels directly, past the disabled buttons, so the refusal has
    // to come from the methods themselves.
    dlg->m_channels.MoveChannelsUp();
    dlg->m_channels.MoveSelectedChannelsTo(1);
    plat::ListView ch = dlg->m_channelList;
    // The drag is played by hand: press on row 6, a move of 20 to the right, a move to row 2 and
    // the release there. A drop that was accepted would change the tables and fail the comparison
    // that follows.
    ch.PressRow(6);
    const plat::Point p = ch.RowCenter(6);
    dlg->MouseMoveTo({p.x + 20, p.y});
    dlg->MouseMoveTo(ch.RowCenter(2));
    dlg->MouseReleaseAt(ch.RowCenter(2));
    EXPECT_TRUE(theDb.Tables() == before);

    // Back in "No" order the moves act again.
    dlg->m_channelList.ClickHeader(CH_COL_NO);
    dlg->m_channelList.ClickHeader(CH_COL_NO);
    EXPECT_TRUE(dlg->Item(IDC_CH_UP).IsEnabled());
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), "");
}

TEST_F(OrderToolsTest, UndoOfAMoveInASortedListPutsTheTablesBackWhole) {
    const ChannelTables before = theDb.Tables();
    dlg->m_channelList.ClickRow(3);
    dlg->Btn(IDC_CH_DOWN).Click();
    // Without a real change here the undo check at the end would pass even if Undo did nothing.
    ASSERT_FALSE(theDb.Tables() == before);
    // The header sort comes after the move, so that Undo runs while the rows on screen no longer
    // follow the stored order.
    dlg->m_channelList.ClickHeader(CH_COL_NAME);
    ASSERT_FALSE(dlg->Item(IDC_CH_UP).IsEnabled());
    // Undo does not act by rows: the step's tables come back as they were,
    // and the list shows them in stored order with the moves enabled.
    dlg->m_channelList.PressKey('Z', plat::MOD_CONTROL);
    EXPECT_TRUE(theDb.Tables() == before);
    // -1 means that no header carries the sort mark: Undo has dropped the sort by name along with
    // the move.
    EXPECT_EQ(dlg->m_channelList.GetSortIndicator(), -1);
    EXPECT_TRUE(dlg->Item(IDC_CH_UP).IsEnabled());
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), "");
}

TEST_F(OrderToolsTest, SortChannelsSortsTheStoredOrderAsOneStep) {
    const ChannelTables before = theDb.Tables();
    // If the loaded list were already in name order, the check after the sort would prove nothing.
    ASSERT_FALSE(InNameOrder(ListedNames()));
    // A header sort by SID is set first, so the test also shows that the dialog's sort ends it:
    // the move buttons, greyed under a header sort, must be enabled again afterwards.
    dlg->m_channelList.ClickHeader(CH_COL_SID);
    agent.QueueModal(SortAnswer(IDC_SORT_NAME));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_SORT_CHANNELS));
    ASSERT_EQ(agent.Modals(), std::vector<std::string>{"Sort Channels"});
    EXPECT_TRUE(InNameOrder(ListedNames()));
    // Nothing is left selected for a stray Delete.
    EXPECT_EQ(dlg->m_channelList.GetSelectedCount(), 0);
    // The list shows the new stored order, and the moves act on it.
    EXPECT_TRUE(dlg->Item(IDC_CH_UP).IsEnabled());
    EXPECT_EQ(Column(dlg->m_channelList, CH_COL_NO)[0], "1");
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo Sort by name\tCtrl+Z");

    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_TRUE(theDb.Tables() == before);
}

TEST_F(OrderToolsTest, WithRowsSelectedOnlyTheyAreSortedAmongTheirPlaces) {
    // The places are indexes into m_order, taken before the sort and used again after it. That
    // holds because this sort changes which entries stand at the places, not which places are
    // listed.
    const std::vector<int> places = ordering::AllChannelsPlaces(theDb);
    const std::vector<OrderEntry> order = theDb.m_order;
    for (int r : {2, 3, 4, 5, 6, 7})
        dlg->m_channelList.ClickRow(r, plat::MOD_CONTROL);
    agent.QueueModal(SortAnswer(IDC_SORT_SID, true));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_SORT_CHANNELS));
    std::vector<int> sids;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const int c = ordering::ListedChannel(theDb, places[k]);
        // k counts the rows of the All Channels view from 0, so 2 to 7 are the six rows clicked
        // above. Place 1, for example, must still hold its old entry, while the channel at place 2
        // adds its SID to the list checked below.
        if (k >= 2 && k <= 7)
            sids.push_back(ordering::FactsOf(theDb, c).sid);
        else
            EXPECT_EQ(theDb.m_order[static_cast<std::size_t>(places[k])],
                      order[static_cast<std::size_t>(places[k])])
                << k;
    }
    // Read backwards, a descending list must ascend: 50, 30, 30 becomes 30, 30, 50, which passes,
    // equal SIDs included.
    EXPECT_TRUE(std::is_sorted(sids.rbegin(), sids.rend()));
    // Those that moved stay selected, no other.
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r) {
        if (r < 2 || r > 7) {
            EXPECT_FALSE(dlg->m_channelList.GetItemState(r, plat::LVIS_SELECTED)) << r;
        }
    }
}

TEST_F(OrderToolsTest, InASatellitesViewOnlyItsChannelsSortAmongTheirPlaces) {
    dlg->m_satList.ClickRow(0);
    // If the satellite view were not shown, SlotOfRow would give the slots of some other view and
    // the test would check the wrong channels.
    ASSERT_EQ(dlg->m_state.satView, 1);
    std::vector<int> shown;
    for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
        shown.push_back(dlg->m_channels.SlotOfRow(r));
    ASSERT_GT(shown.size(), 2u);
    // binary_search below needs the slots in ascending order. The row order lost here does not
    // matter, since only membership is asked.
    std::sort(shown.begin(), shown.end());
    const std::vector<OrderEntry> order = theDb.m_order;
    agent.QueueModal(SortAnswer(IDC_SORT_NAME, true));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_SORT_CHANNELS));
    std::vector<std::string> names;
    // Walking m_order by slot collects the satellite's names in stored order, whatever the screen
    // shows. A slot outside the view must keep exactly the entry it had.
    for (std::size_t s = 0; s < order.size(); ++s) {
        if (std::binary_search(shown.begin(), shown.end(), static_cast<int>(s)))
            names.push_back(ordering::StoredName(
                *theDb.Channel(ordering::ListedChannel(theDb, static_cast<int>(s)))));
        else
            EXPECT_EQ(theDb.m_order[s], order[s]) << s;
    }
    // The sort was descending, so the names are turned round first: C, B, A becomes A, B, C.
    EXPECT_TRUE(InNameOrder({names.rbegin(), names.rend()}));
    EXPECT_EQ(dlg->m_state.satView, 1);
}

TEST_F(OrderToolsTest, WithTheFocusInTheFavouritesTheGroupShownSorts) {
    // The focus decides what the command sorts: with it in the favourites list, the group shown is
    // sorted and not the channel list.
    dlg->m_favList.SetFocus();
    ASSERT_EQ(dlg->GetFocusId(), IDC_FAV_LIST);
    const std::vector<FavEntry> favs = theDb.m_favs;
    // The expected result is worked out before the command runs, from the same unsorted tables.
    // SortBy{} has to mean the same key and direction as the answer queued below, by name and
    // ascending.
    const std::optional<std::vector<FavEntry>> expected =
        ordering::SortFavGroup(theDb, 0, ordering::SortBy{});
    // The optional is tested before it is dereferenced, and a result equal to the present
    // favourites would make the test prove nothing.
    ASSERT_TRUE(expected && *expected != favs);
    agent.QueueModal(SortAnswer(IDC_SORT_NAME));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_SORT_CHANNELS));
    EXPECT_TRUE(theDb.m_favs == *expected);
    // Group index 0 is shown to the user as group 1.
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo Sort group 1 by name\tCtrl+Z");
}

TEST_F(OrderToolsTest, ApplyOrderFromAnEarlierFileTakesItsOrderAndSummarises) {
    const std::string old = (dir / "aci_old.bin").string();
    // The copy keeps the order as loaded, since the sort that follows changes only the tables in
    // memory and nothing is saved.
    ASSERT_TRUE(std::filesystem::copy_file(path, old));
    const std::vector<OrderEntry> original = theDb.m_order;
    agent.QueueModal(SortAnswer(IDC_SORT_NAME));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_SORT_CHANNELS));
    ASSERT_FALSE(theDb.m_order == original);
    // Undo must come back to this sorted state and not to the loaded one, which shows that
    // applying the order is a step of its own.
    const ChannelTables sorted = theDb.Tables();

    agent.QueueFile(old);
    // No check is set, so the options dialog is accepted just as it opens.
    Modal options;
    options.press = plat::IDOK;
    agent.QueueModal(options);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_APPLY_ORDER));
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find("matched the reference"), std::string::npos)
        << agent.Messages()[0];
    // The expected names come from a second ChannelDb loaded from the fixture's bytes, so theDb
    // has no part in its own check. EXPECT_EQ is used inside because a fatal ASSERT cannot stand
    // in a lambda that returns a value.
    EXPECT_EQ(ListedNames(), [&] {
        ChannelDb copy;
        EXPECT_EQ(copy.LoadImage(loaded.bytes), DB_OK);
        std::vector<std::string> names;
        for (int s : ordering::AllChannelsPlaces(copy))
            names.push_back(ordering::StoredName(*copy.Channel(ordering::ListedChannel(copy, s))));
        return names;
    }());
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo Apply order from aci_old.bin\tCtrl+Z");
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_TRUE(theDb.Tables() == sorted);
}

TEST_F(OrderToolsTest, AMalformedCsvReferenceIsRefusedWithItsLine) {
    const std::string csv = (dir / "ref.csv").string();
    const std::string text = "SID,Ch name\r\n1,\"open\r\n";
    ASSERT_TRUE(testline::WriteBytes(csv, {text.begin(), text.end()}));
    const ChannelTables before = theDb.Tables();
    agent.QueueFile(csv);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_APPLY_ORDER));
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find("Line 2"), std::string::npos) << agent.Messages()[0];
    // The refusal comes before the options dialog, so no modal may have been opened.
    EXPECT_TRUE(agent.Modals().empty());
    EXPECT_TRUE(theDb.Tables() == before);
}

TEST_F(OrderToolsTest, SelectDuplicatesSelectsThemAndDeleteRemovesThemInOneStep) {
    mkchannels::Params p = Corners();
    p.twins = true;
    // This replaces the file the fixture opened with one that holds repeated channels; the
    // assertion on dups confirms that it does.
    Load(p, "twins.bin");
    const std::vector<int> dups = ordering::DuplicatePlaces(theDb);
    ASSERT_FALSE(dups.empty());
    const int rows = dlg->m_channelList.GetItemCount();
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_SELECT_DUPLICATES));
    EXPECT_EQ(dlg->m_channelList.GetSelectedCount(), static_cast<int>(dups.size()));
    ASSERT_EQ(agent.Messages().size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test. The text
    // stops before any plural ending, so "1 duplicate channel" and "3 duplicate channels" would
    // both fit.
    EXPECT_EQ(agent.Messages()[0].rfind(std::to_string(dups.size()) + " duplicate channel", 0), 0u)
        << agent.Messages()[0];

    const ChannelTables before = theDb.Tables();
    dlg->m_channelList.PressKey(plat::VK_DELETE);
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), rows - static_cast<int>(dups.size()));
    EXPECT_TRUE(ordering::DuplicatePlaces(theDb).empty());
    // A single Undo must bring back every row the one Delete removed.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_TRUE(theDb.Tables() == before);
}

TEST_F(OrderToolsTest, ImportCsvTakesAnEditedNameAndUndoGivesItBack) {
    const std::string csv = (dir / "channels.csv").string();
    ASSERT_TRUE(dlg->ExportCsvTo(csv));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(testline::ReadBytes(csv, &bytes));
    std::string text(bytes.begin(), bytes.end());
    const std::string first = dlg->m_channelList.GetItemText(0, CH_COL_NAME);
    ASSERT_FALSE(first.empty());
    // The commas on both sides keep the name from matching inside a longer field. The match starts
    // at the comma, hence at + 1 below: for ",ABC," three characters after the comma are replaced.
    const std::size_t at = text.find("," + first + ",");
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 1, first.size(), "Edited Name");
    ASSERT_TRUE(testline::WriteBytes(csv, {text.begin(), text.end()}));
    const ChannelTables before = theDb.Tables();
    agent.QueueFile(csv);
    // The import asks one question on the way, and it is answered with no.
    agent.QueueAnswer(false);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_IMPORT_CSV));
    ASSERT_EQ(agent.Messages().size(), 1u) << agent.Messages()[0];
    EXPECT_NE(agent.Messages()[0].find("1 channel renamed"), std::string::npos)
        << agent.Messages()[0];
    EXPECT_EQ(dlg->m_channelList.GetItemText(0, CH_COL_NAME), "Edited Name");
    // Only the name may differ after the import; the stored order stays as it was.
    EXPECT_TRUE(theDb.m_order == before.m_order);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_TRUE(theDb.Tables() == before);
}

} // namespace
} // namespace viewtest
