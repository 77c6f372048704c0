// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse: a drag begun on a list row, the capture that hands every move
// and the release to the dialog in its client coordinates, and the
// application's cursor.

#include "tests/platform/recording_dialog.h"

#include "platform/application.h"
#include "platform/types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace plattest {
namespace {

using plat::Point;

struct MouseMsg {
    unsigned flags;
    Point pt;
};

class MouseDialog : public RecordingDialog {
public:
    void OnMouseMove(unsigned flags, Point pt) override { moves.push_back({flags, pt}); }
    void OnLButtonUp(unsigned flags, Point pt) override {
        ups.push_back({flags, pt});
        // As the window ends its drag: from the captured release itself.
        if (releaseOnUp)
            ReleaseCapture();
    }
    void OnTimer(int) override { EndDialog(plat::IDOK); }
    std::vector<MouseMsg> moves, ups;
    bool releaseOnUp = false;
};

Point Center(const plat::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::EnsureApplication();
        ASSERT_TRUE(dlg.Create(false));
        single = dlg.List(ID_SINGLE);
        multi = dlg.List(ID_MULTI);
        for (plat::ListView* l : {&single, &multi}) {
            l->InsertColumn(0, "No", 30);
            l->InsertColumn(1, "Name", 60);
            for (int r = 0; r < 20; ++r)
                l->InsertItem(r, std::to_string(r + 1));
        }
    }
    long Count(const std::string& entry) const {
        return std::count(dlg.log.begin(), dlg.log.end(), entry);
    }
    MouseDialog dlg;
    plat::ListView single, multi;
};

TEST_F(MouseTest, CaptureTakesEveryMoveAndTheReleaseInClientCoordinates) {
    dlg.OnNotification(ID_SINGLE, plat::Event::BeginDrag, [this](const plat::Notification&) {
        dlg.SetCapture();
        return 0L;
    });
    single.PressRow(3, plat::MOD_SHIFT);
    EXPECT_TRUE(single.GetItemState(3, plat::LVIS_SELECTED));
    // The move that begins the drag is the list's own.
    dlg.MouseMoveTo(single.RowCenter(5));
    ASSERT_EQ(Count("drag 10 3"), 1);
    EXPECT_TRUE(dlg.HasCapture());
    EXPECT_TRUE(dlg.moves.empty());

    // From then on the dialog has them, over the pressed list, another
    // list, and beyond the window.
    const Point inList = single.RowCenter(6);
    const Point overOther = Center(multi.WindowRect());
    const Point beyond{-15, dlg.ClientRect().bottom + 40};
    for (Point p : {inList, overOther, beyond})
        dlg.MouseMoveTo(p);
    ASSERT_EQ(dlg.moves.size(), 3u);
    EXPECT_TRUE(single.WindowRect().Contains(dlg.moves[0].pt));
    EXPECT_EQ(dlg.moves[0].pt.y, inList.y);
    EXPECT_TRUE(multi.WindowRect().Contains(dlg.moves[1].pt));
    EXPECT_EQ(dlg.moves[1].pt.x, overOther.x);
    EXPECT_EQ(dlg.moves[1].pt.y, overOther.y);
    EXPECT_EQ(dlg.moves[2].pt.x, beyond.x);
    EXPECT_EQ(dlg.moves[2].pt.y, beyond.y);
    for (const MouseMsg& m : dlg.moves)
        EXPECT_EQ(m.flags, plat::MK_LBUTTON | plat::MK_SHIFT);

    const std::size_t notes = dlg.log.size();
    dlg.releaseOnUp = true;
    dlg.MouseReleaseAt(overOther);
    ASSERT_EQ(dlg.ups.size(), 1u);
    EXPECT_EQ(dlg.ups[0].pt.x, overOther.x);
    EXPECT_EQ(dlg.ups[0].pt.y, overOther.y);
    EXPECT_EQ(dlg.ups[0].flags, plat::MK_SHIFT); // the button is up
    // Neither list heard of the moves or the release.
    EXPECT_EQ(dlg.log.size(), notes);
    EXPECT_EQ(Count("drag 10 3"), 1);
    EXPECT_EQ(multi.GetSelectedCount(), 0);

    EXPECT_FALSE(dlg.HasCapture());
    dlg.MouseMoveTo(overOther);
    dlg.MouseReleaseAt(overOther);
    EXPECT_EQ(dlg.moves.size(), 3u);
    EXPECT_EQ(dlg.ups.size(), 1u);
}

TEST_F(MouseTest, WithoutCaptureTheListsKeepTheirMouse) {
    // A press and a release on the same row are a click.
    single.PressRow(2);
    dlg.MouseReleaseAt(single.RowCenter(2));
    EXPECT_EQ(Count("click 10 2"), 1);
    EXPECT_TRUE(single.GetItemState(2, plat::LVIS_SELECTED));

    // A drag: the pressed list gets every move (one BeginDrag, with the
    // pressed row) and the release, which is no click then.
    dlg.log.clear();
    dlg.notes.clear();
    multi.PressRow(4, plat::MOD_CONTROL);
    dlg.MouseMoveTo(multi.RowCenter(7));
    dlg.MouseMoveTo(single.RowCenter(1));
    dlg.MouseReleaseAt(single.RowCenter(1));
    EXPECT_EQ(Count("drag 11 4"), 1);
    auto drags = std::count_if(dlg.notes.begin(), dlg.notes.end(), [](const plat::Notification& n) {
        return n.event == plat::Event::BeginDrag;
    });
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(Count("click 11 4") + Count("click 10 1") + Count("click 11 -1"), 0);
    EXPECT_FALSE(single.GetItemState(1, plat::LVIS_SELECTED));

    // Moves with no press go to the widget under the point, which ignores
    // them here.
    dlg.log.clear();
    dlg.MouseMoveTo(multi.RowCenter(2));
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_TRUE(dlg.moves.empty());
    EXPECT_TRUE(dlg.ups.empty());
}

TEST_F(MouseTest, ListsHearNothingWhileCapturedAndCaptureEnds) {
    // Captured, a list hears of no press and no release: the press it got
    // before is no click, and a press now selects nothing.
    single.PressRow(2);
    dlg.SetCapture();
    dlg.MouseReleaseAt(single.RowCenter(2));
    EXPECT_EQ(Count("click 10 2"), 0);
    multi.PressRow(5);
    dlg.MouseReleaseAt(multi.RowCenter(5));
    EXPECT_EQ(multi.GetSelectedCount(), 0);
    EXPECT_EQ(dlg.ups.size(), 2u);

    // The capture takes the mouse from every window of the application.
    MouseDialog other;
    ASSERT_TRUE(other.Create(false));
    other.MouseMoveTo({3, 3});
    EXPECT_EQ(dlg.moves.size(), 1u);
    EXPECT_TRUE(other.moves.empty());

    // One capture at a time.
    other.SetCapture();
    EXPECT_FALSE(dlg.HasCapture());
    other.MouseMoveTo({4, 4});
    EXPECT_EQ(dlg.moves.size(), 1u);
    EXPECT_EQ(other.moves.size(), 1u);

    // The window's end ends it, and so does the dialog's.
    other.DestroyWindow();
    EXPECT_FALSE(other.HasCapture());
    {
        auto gone = std::make_unique<MouseDialog>();
        ASSERT_TRUE(gone->Create(false));
        gone->SetCapture();
    }
    dlg.MouseMoveTo(single.RowCenter(1));
    single.PressRow(1);
    dlg.MouseReleaseAt(single.RowCenter(1));
    EXPECT_EQ(dlg.moves.size(), 1u);
    EXPECT_EQ(Count("click 10 1"), 1);

    // A modal window shown ends it, so that its clicks reach it.
    dlg.SetCapture();
    MouseDialog modal;
    ASSERT_TRUE(modal.Create(false));
    modal.SetTimer(1, 0); // ends its modal loop
    EXPECT_EQ(modal.RunModalLoop(), plat::IDOK);
    EXPECT_FALSE(dlg.HasCapture());
}

// Tiny images in two colours, 2 by 2 pixels.
const char* const kArrow[] = {"2 2 2 1", ". c #000000", "o c #ffffff", ".o", "o."};
const char* const kHand[] = {"2 2 2 1", ". c #000000", "o c #ffffff", "oo", ".."};

TEST_F(MouseTest, CursorImageIsSetAndRestoredInBalance) {
    MouseDialog other;
    ASSERT_TRUE(other.Create(false));
    EXPECT_FALSE(dlg.HasCursorImage());
    dlg.SetCursorImage(kArrow, {0, 0});
    EXPECT_TRUE(dlg.HasCursorImage());

    // Another dialog's cursor covers it until that one is restored; setting
    // one twice and restoring it twice takes back only its own.
    other.SetCursorImage(kHand, {1, 1});
    other.SetCursorImage(kArrow, {1, 0});
    EXPECT_FALSE(dlg.HasCursorImage());
    EXPECT_TRUE(other.HasCursorImage());
    other.RestoreCursor();
    other.RestoreCursor();
    EXPECT_FALSE(other.HasCursorImage());
    EXPECT_TRUE(dlg.HasCursorImage());

    // The window's end restores it.
    other.SetCursorImage(kHand, {0, 1});
    other.DestroyWindow();
    EXPECT_TRUE(dlg.HasCursorImage());
    dlg.SetCursorImage(kHand, {0, 0}); // replaced in place
    EXPECT_TRUE(dlg.HasCursorImage());
    dlg.RestoreCursor();
    EXPECT_FALSE(dlg.HasCursorImage());
    dlg.SetCursorImage(kArrow, {0, 0});
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.HasCursorImage());
}

} // namespace
} // namespace plattest
