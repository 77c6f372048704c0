// SPDX-License-Identifier: GPL-3.0-or-later
// List views: rows, cells, state bits and their notifications, clicks,
// keys, scrolling and hit testing.

#include "tests/platform/recording_dialog.h"

#include "platform/application.h"
#include "platform/types.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plattest {
namespace {

using plat::LVIS_FOCUSED;
using plat::LVIS_SELECTED;

// These tests check two list views on one recording dialog, one for single and one for multiple
// selection, through program calls and simulated clicks and keys. The fixture opens the dialog and
// gives both lists two columns; each test then adds the rows it needs with Fill. The dialog's log
// writes a state change as control, row, old bits and new bits, so comparing it checks the order
// of notifications as well as their content. Since preparing a list can itself leave entries,
// tests that compare the log or the notes clear them first.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display is needed (and none is used when one is there).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::EnsureApplication();
        ASSERT_TRUE(dlg.Create(false));
        single = dlg.List(ID_SINGLE);
        multi = dlg.List(ID_MULTI);
        // The loop goes over pointers so that the columns are added through the fixture's own
        // members.
        for (plat::ListView* l : {&single, &multi}) {
            l->InsertColumn(0, "No", 30);
            l->InsertColumn(1, "Name", 60);
        }
    }
    // Labels count from 1 and the second column from 0: row 0 reads "1" and "row0". Row numbers
    // start at 0, so the list should be empty beforehand.
    void Fill(plat::ListView& l, int rows) {
        for (int r = 0; r < rows; ++r) {
            l.InsertItem(r, std::to_string(r + 1));
            l.SetItemText(r, 1, "row" + std::to_string(r));
        }
    }
    RecordingDialog dlg;
    plat::ListView single, multi;
};

TEST_F(ListTest, RowsAndCells) {
    Fill(multi, 3);
    EXPECT_EQ(multi.GetItemCount(), 3);
    EXPECT_EQ(multi.GetHeaderItemCount(), 2);
    EXPECT_EQ(multi.GetColumnWidth(1), 60);
    EXPECT_EQ(multi.InsertItem(1, "x"), 1);
    EXPECT_EQ(multi.GetItemText(1, 0), "x");
    EXPECT_EQ(multi.GetItemText(1, 1), "");
    // The new row pushed the old row 1 down to 2, and its second cell moved with it.
    EXPECT_EQ(multi.GetItemText(2, 1), "row1");
    EXPECT_EQ(multi.GetItemText(9, 0), "");
    EXPECT_EQ(multi.GetItemText(0, 7), "");
    EXPECT_FALSE(multi.SetItemText(0, 2, "beyond the columns"));
    // An index past the end appends: with four rows present, 99 becomes 4.
    EXPECT_EQ(multi.InsertItem(99, "end"), 4);
    EXPECT_TRUE(multi.DeleteItem(0));
    EXPECT_EQ(multi.GetItemText(0, 0), "x");
    // Four rows are left after the deletion, 0 to 3, so 4 is just past the end.
    EXPECT_FALSE(multi.DeleteItem(4));
    multi.SetItemText(0, 0, "123456789");
    // The third argument is a buffer size that includes the terminating zero, so 5 leaves room for
    // four characters.
    EXPECT_EQ(multi.GetItemText(0, 0, 5), "1234");
    EXPECT_TRUE(multi.DeleteAllItems());
    EXPECT_EQ(multi.GetItemCount(), 0);
}

TEST_F(ListTest, EveryByteSurvivesACell) {
    Fill(multi, 1);
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    multi.SetItemText(0, 1, all);
    EXPECT_EQ(multi.GetItemText(0, 1), all);
    plat::Control edit = dlg.Item(ID_EDIT);
    std::string printable;
    // The edit gets the bytes from 0x20 up without 0x7F, which leaves out the low control bytes
    // that the cell above had to keep.
    for (int b = 0x20; b < 256; ++b)
        if (b != 0x7F)
            printable += static_cast<char>(b);
    edit.SetText(printable);
    EXPECT_EQ(edit.GetText(), printable);
}

TEST_F(ListTest, StateChangesNotifyWithOldAndNewState) {
    Fill(multi, 3);
    dlg.log.clear();
    multi.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    multi.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // no change, no notification
    multi.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // One row at most has the focus, so this call causes two notifications: row 2 goes from 3 to
    // 2, losing the focus bit but staying selected, and then row 0 goes from 0 to 1.
    multi.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED); // takes the focus from row 2
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"changed 11 1 0->2", "changed 11 2 0->3",
                                                 "changed 11 2 3->2", "changed 11 0 0->1"}));
    EXPECT_EQ(multi.GetSelectedCount(), 2);
    // The search starts behind the given row, so -1 begins at row 0 and passing the last hit
    // continues from there. It ends with -1.
    EXPECT_EQ(multi.GetNextSelected(-1), 1);
    EXPECT_EQ(multi.GetNextSelected(1), 2);
    EXPECT_EQ(multi.GetNextSelected(2), -1);
    EXPECT_EQ(multi.GetFocusedItem(), 0);
    // Row -1 addresses every row.
    multi.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(multi.GetSelectedCount(), 0);
}

TEST_F(ListTest, SingleSelectionListDropsTheOldRowFirst) {
    Fill(single, 3);
    single.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    dlg.log.clear();
    single.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The old row is reported as cleared before the new one is reported as set, so a handler does
    // not see two selected rows.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"changed 10 0 3->0", "changed 10 2 0->3"}));
    EXPECT_EQ(single.GetSelectedCount(), 1);
}

TEST_F(ListTest, ExchangeOfRowsWithStateMaskFF0F) {
    Fill(multi, 2);
    const std::uint32_t mask = 0xFF0F;
    multi.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED | 0x0300 | 0x2000, mask);
    multi.SetItemImage(0, 4);
    multi.SetItemData(0, 77);
    // Both states are read before either is written; otherwise the first write would destroy the
    // value the second one needs. 0x2303 is the sum of selected (2), focused (1), 0x0300 and
    // 0x2000, which all lie inside the mask.
    std::uint32_t a = multi.GetItemState(0, mask), b = multi.GetItemState(1, mask);
    EXPECT_EQ(a, 0x2303u);
    multi.SetItemState(0, b, mask);
    multi.SetItemState(1, a, mask);
    EXPECT_EQ(multi.GetItemState(1, mask), 0x2303u);
    EXPECT_EQ(multi.GetItemState(0, mask), 0u);
    // The exchange moves state bits alone: the image and the data stay with row 0.
    EXPECT_EQ(multi.GetItemImage(0), 4);
    EXPECT_EQ(multi.GetItemData(0), 77);
}

TEST_F(ListTest, LabelChangeIsAnItemChangeSubItemsAreNot) {
    Fill(multi, 1);
    dlg.notes.clear();
    multi.SetItemText(0, 1, "other");
    EXPECT_TRUE(dlg.notes.empty());
    multi.SetItemText(0, 0, "9");
    ASSERT_EQ(dlg.notes.size(), 1u);
    EXPECT_EQ(dlg.notes[0].event, plat::Event::ItemChanged);
    // The notification names what changed, here the text, so a handler can tell a new label from a
    // new selection.
    EXPECT_EQ(dlg.notes[0].changed, plat::LVIF_TEXT);
}

TEST_F(ListTest, SwappingSubItemTextsLeavesTheLabelsAndNotifiesNothing) {
    Fill(multi, 3);
    dlg.notes.clear();
    multi.SwapSubItemTexts(0, 2, 1);
    EXPECT_EQ(multi.GetItemText(0, 1), "row2");
    EXPECT_EQ(multi.GetItemText(2, 1), "row0");
    EXPECT_EQ(multi.GetItemText(0, 0), "1");
    EXPECT_EQ(multi.GetItemText(2, 0), "3");
    EXPECT_TRUE(dlg.notes.empty());
    // One valid row is not enough: with row 5 missing, row 0 keeps its text too.
    multi.SwapSubItemTexts(0, 5, 1); // no such row: nothing
    EXPECT_EQ(multi.GetItemText(0, 1), "row2");
}

TEST_F(ListTest, ClickSelectsThenNotifiesTheClick) {
    Fill(single, 5);
    dlg.log.clear();
    single.ClickRow(3);
    // The selection is reported before the click, so a click handler already finds the new row
    // selected.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"changed 10 3 0->3", "click 10 3"}));
    dlg.log.clear();
    single.ClickRow(1);
    EXPECT_EQ(dlg.log,
              (std::vector<std::string>{"changed 10 3 3->0", "changed 10 1 0->3", "click 10 1"}));
    dlg.log.clear();
    single.ClickBeside();
    // A click beside the rows is still reported, with row -1, and clears the selection.
    EXPECT_EQ(dlg.log.back(), "click 10 -1");
    EXPECT_EQ(single.GetSelectedCount(), 0);
}

TEST_F(ListTest, ShiftAndCtrlClicksInAMultipleSelectionList) {
    Fill(multi, 10);
    multi.ClickRow(2);
    multi.ClickRow(5, plat::MOD_SHIFT);
    // Shift selects from the anchor, row 2, to row 5: four rows. Ctrl then adds row 8 and takes
    // out row 3, which leaves 2, 4, 5 and 8.
    EXPECT_EQ(multi.GetSelectedCount(), 4);
    multi.ClickRow(8, plat::MOD_CONTROL);
    EXPECT_EQ(multi.GetSelectedCount(), 5);
    multi.ClickRow(3, plat::MOD_CONTROL);
    EXPECT_EQ(multi.GetSelectedCount(), 4);
    EXPECT_EQ(multi.GetItemState(3, LVIS_SELECTED), 0u);
    // The range from the anchor (row 3, the last ctrl-click) is added.
    multi.ClickRow(9, plat::MOD_CONTROL | plat::MOD_SHIFT);
    // Rows 3 to 9 are seven, and row 2 stays from before, which makes eight.
    EXPECT_EQ(multi.GetSelectedCount(), 8);
    multi.ClickRow(0);
    EXPECT_EQ(multi.GetSelectedCount(), 1);
    EXPECT_EQ(multi.GetFocusedItem(), 0);
}

TEST_F(ListTest, APlainPressOnASelectedRowKeepsTheSelectionUntilTheButtonComesUp) {
    Fill(multi, 10);
    multi.ClickRow(2);
    multi.ClickRow(5, plat::MOD_SHIFT);
    multi.PressRow(4);
    EXPECT_EQ(multi.GetSelectedCount(), 4); // the rows may be dragged
    EXPECT_EQ(multi.GetFocusedItem(), 4);
    // The release comes on the pressed row with no move between, so it completes a click and
    // reduces the selection to that row.
    dlg.MouseReleaseAt(multi.RowCenter(4));
    EXPECT_EQ(multi.GetSelectedCount(), 1); // a click after all
    EXPECT_NE(multi.GetItemState(4, LVIS_SELECTED), 0u);
    EXPECT_EQ(multi.GetNextSelected(-1), 4);
}

TEST_F(ListTest, DoubleClickHeaderClickAndKeys) {
    Fill(multi, 4);
    dlg.log.clear();
    multi.DoubleClickRow(2);
    EXPECT_EQ(dlg.log.back(), "dblclick 11 2");
    // A double click reports the single click once, not twice, and ends with the double click.
    EXPECT_EQ(std::count(dlg.log.begin(), dlg.log.end(), "click 11 2"), 1);
    multi.ClickHeader(1);
    EXPECT_EQ(dlg.log.back(), "column 11 1");
    multi.PressKey(plat::VK_DELETE);
    EXPECT_EQ(std::find(dlg.log.begin(), dlg.log.end(), "key 11 46") != dlg.log.end(), true);
    dlg.log.clear();
    multi.PressKey(plat::VK_DOWN);
    // The double click left the focus on row 2, so Down moves it to 3 and the selection follows.
    EXPECT_EQ(multi.GetFocusedItem(), 3);
    EXPECT_EQ(multi.GetSelectedCount(), 1);
}

TEST_F(ListTest, ScrollingVisibilityAndHitTesting) {
    Fill(multi, 100);
    // The number of rows that fit depends on the font, so the checks below are written in terms of
    // page. The two asserts make sure there is something to scroll.
    const int page = multi.GetCountPerPage();
    ASSERT_GT(page, 3);
    ASSERT_LT(page, 100);
    EXPECT_EQ(multi.GetTopIndex(), 0);
    EXPECT_TRUE(multi.IsLastFullyVisible(page - 1));
    EXPECT_FALSE(multi.IsLastFullyVisible(page));
    multi.ScrollLines(5);
    EXPECT_EQ(multi.GetTopIndex(), 5);
    // With row 5 on top, the last full row is 5 + page - 1, that is page + 4.
    EXPECT_TRUE(multi.IsLastFullyVisible(page + 4));
    multi.ScrollLines(-2);
    EXPECT_EQ(multi.GetTopIndex(), 3);
    // Scroll takes pixels, unlike ScrollLines: four row heights move the top from 3 to 7.
    multi.Scroll(0, 4 * multi.GetRowHeight());
    EXPECT_EQ(multi.GetTopIndex(), 7);
    multi.EnsureVisible(60);
    EXPECT_LE(multi.GetTopIndex(), 60);
    EXPECT_GE(multi.GetTopIndex() + page - 1, 60);
    multi.EnsureVisible(0);
    EXPECT_EQ(multi.GetTopIndex(), 0);
    for (int r : {0, 1, page - 1}) {
        plat::Rect rc = multi.GetItemRect(r);
        // The point lies two pixels inside the left edge at half the row's height, clear of the
        // borders with its neighbours. The row number is printed if the check fails.
        EXPECT_EQ(multi.HitTest({rc.left + 2, (rc.top + rc.bottom) / 2}), r) << r;
    }
    EXPECT_EQ(multi.HitTest({-5, 5}), -1);
    // Below the last row of a short list: no row.
    Fill(single, 2);
    plat::Rect last = single.GetItemRect(1);
    EXPECT_EQ(single.HitTest({last.left + 2, last.bottom + 3}), -1);
    // A click on a row out of view scrolls it in first.
    multi.ClickRow(90);
    EXPECT_EQ(multi.GetFocusedItem(), 90);
    EXPECT_LE(multi.GetTopIndex(), 90);
}

} // namespace
} // namespace plattest
