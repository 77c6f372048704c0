// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging channel rows with real mouse events: onto the favourites list,
// onto another channel row, outside both, and the scrolling while the
// pointer is held above or below the channel list.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/main_state.h"

using namespace res;

namespace viewtest {
namespace {

// Loads a generated channel list and drives a drag in two steps: StartDrag presses a row and moves
// until the window is dragging, DropAt moves on and releases. Each checks the drag state, the
// mouse capture and the cursor image, so the tests need to look only at the result. LoadChannels
// must run first, as it also records the SID column that results are compared with.
class DragTest : public WindowTest {
protected:
    void LoadChannels(int channels) {
        mkchannels::Params p;
        p.seed = 41;
        p.satellites = 3;
        p.tps = 6;
        p.channels = channels;
        Load(p);
        sids = Column(dlg->m_channelList, 2);
    }
    // Presses on row from and moves far enough for the list to start a drag.
    void StartDrag(int from) {
        plat::ListView ch = dlg->m_channelList;
        // The full click leaves this row as the only one selected; the press after it keeps the
        // button down for the drag.
        ch.ClickRow(from);
        ch.PressRow(from);
        plat::Point p = ch.RowCenter(from);
        dlg->MouseMoveTo({p.x + 20, p.y});
        // A failed ASSERT returns from this helper only, and the calling test runs on.
        ASSERT_EQ(dlg->m_state.dragging, 1);
        EXPECT_TRUE(dlg->HasCapture());
        EXPECT_TRUE(dlg->HasCursorImage());
        EXPECT_EQ(dlg->m_state.dragFromRow, from);
    }
    void DropAt(plat::Point p) {
        // The move comes before the release so that the window has seen the pointer at the drop
        // position.
        dlg->MouseMoveTo(p);
        dlg->MouseReleaseAt(p);
        EXPECT_EQ(dlg->m_state.dragging, 0);
        EXPECT_FALSE(dlg->HasCapture());
        EXPECT_FALSE(dlg->HasCursorImage());
    }
    std::vector<std::string> sids;
};

TEST_F(DragTest, ADropOnAnotherRowMovesByTheDistance) {
    struct Case {
        const char* what;
        int from, to;
    };
    for (const Case& c :
         {Case{"three below", 2, 5}, Case{"two above", 6, 4}, Case{"same row", 3, 3}}) {
        SCOPED_TRACE(c.what);
        // The data is loaded afresh for each case because the previous drop changed the order.
        LoadChannels(30);
        StartDrag(c.from);
        DropAt(dlg->m_channelList.RowCenter(c.to));
        std::vector<std::string> expected = sids;
        const std::string moved = expected[static_cast<std::size_t>(c.from)];
        expected.erase(expected.begin() + c.from);
        // The target index applies after the removal. From 2 to 5, old rows 3 to 5 move up one and
        // the row lands on 5; from 6 to 4, old rows 4 and 5 move down one.
        expected.insert(expected.begin() + c.to, moved);
        EXPECT_EQ(Column(dlg->m_channelList, 2), expected);
        EXPECT_EQ(dlg->m_state.dropRow, c.to);
    }
}

TEST_F(DragTest, ADropWhereNoRowIsOrOutsideBothListsMovesNothing) {
    LoadChannels(8); // the list has room below its last row
    const plat::Rect list = dlg->m_channelList.WindowRect();
    StartDrag(2);
    // Three pixels above the bottom edge is still inside the list's window but below its eighth
    // and last row.
    DropAt({list.left + 40, list.bottom - 3});
    EXPECT_EQ(Column(dlg->m_channelList, 2), sids);
    // The rejected drop changed nothing, so the same row can be dragged again and compared with
    // the same SIDs.
    StartDrag(2);
    const plat::Rect sats = dlg->m_satList.WindowRect();
    DropAt({sats.left + 10, sats.top + 10});
    EXPECT_EQ(Column(dlg->m_channelList, 2), sids);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 0);
}

TEST_F(DragTest, ADropOnTheFavouritesListAddsTheSelection) {
    LoadChannels(20);
    dlg->m_favGroupCombo.Choose(4);
    // StartDrag is not used here, since its plain click would reduce the selection to one row.
    dlg->m_channelList.ClickRow(1);
    dlg->m_channelList.ClickRow(3, plat::MOD_CONTROL);
    // A plain press on a row of the selection keeps the others selected.
    dlg->m_channelList.PressRow(3);
    const plat::Point p = dlg->m_channelList.RowCenter(3);
    dlg->MouseMoveTo({p.x + 20, p.y});
    const plat::Rect fav = dlg->m_favList.WindowRect();
    DropAt({fav.left + 20, fav.top + 30});
    // Both selected rows arrive in list order, although only row 3 was pressed and dragged.
    EXPECT_EQ(Column(dlg->m_favList, 1), (std::vector<std::string>{sids[1], sids[3]}));
    EXPECT_EQ(Column(dlg->m_channelList, 2), sids);
}

TEST_F(DragTest, HeldAboveTheListItScrollsUpEveryTickUntilMovedIntoIt) {
    LoadChannels(150);
    plat::ListView ch = dlg->m_channelList;
    // Scrolling down first leaves lines above the visible part, without which the list could not
    // scroll up.
    ch.ScrollLines(40);
    const int top = ch.GetTopIndex();
    ASSERT_GT(top, 10);
    StartDrag(top + 1);
    const plat::Rect list = ch.WindowRect();
    const plat::Point above{list.left + 30, list.top - 5};
    dlg->MouseMoveTo(above); // recorded; the next move acts on it
    dlg->MouseMoveTo(above);
    EXPECT_TRUE(dlg->HasTimer(TIMER_SCROLL_UP));
    EXPECT_FALSE(dlg->HasTimer(TIMER_SCROLL_DOWN));
    EXPECT_EQ(ch.GetTopIndex(), top - 1);
    // The ticks are delivered by hand, so the test waits for no real timer. The move already
    // scrolled one line and each tick adds one, which gives top - 3.
    dlg->OnTimer(TIMER_SCROLL_UP);
    dlg->OnTimer(TIMER_SCROLL_UP);
    EXPECT_EQ(ch.GetTopIndex(), top - 3);
    // Beside the list's width: no scrolling.
    dlg->MouseMoveTo({list.right + 5, list.top - 5});
    dlg->MouseMoveTo({list.left + 30, list.top + 30});
    EXPECT_FALSE(dlg->HasTimer(TIMER_SCROLL_UP));
    const plat::Point below{list.left + 30, list.bottom + 5};
    // As above the list, the first move is only recorded and the second one starts the timer.
    dlg->MouseMoveTo(below);
    dlg->MouseMoveTo(below);
    EXPECT_TRUE(dlg->HasTimer(TIMER_SCROLL_DOWN));
    // The pointer is still below the list at the release, so it is the end of the drag that has to
    // stop the timer.
    DropAt({list.left + 30, list.bottom + 5});
    EXPECT_FALSE(dlg->HasTimer(TIMER_SCROLL_DOWN));
}

TEST_F(DragTest, OtherTimerIdsDoNothing) {
    LoadChannels(150);
    plat::ListView ch = dlg->m_channelList;
    // Away from the top, a mistaken scroll up would show in the top index.
    ch.ScrollLines(20);
    const int top = ch.GetTopIndex();
    dlg->OnTimer(7);
    dlg->OnTimer(TIMER_TRANSFER_WATCH);
    EXPECT_EQ(ch.GetTopIndex(), top);
    EXPECT_TRUE(dlg->IsOpen());
}

} // namespace
} // namespace viewtest
