// SPDX-License-Identifier: GPL-3.0-or-later
// The gestures lumetra-cli edit replays, checked on the window they act on.

#include "cli/edit_actions.h"
#include "cli/offscreen_window.h"
#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "tests/support/temp_dir.h"
#include "tests/views/window_fixture.h"
#include "tools/mkchannels/mkchannels.h"
#include "views/list_csv.h"
#include "views/main_state.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace viewtest {
namespace {

// Runs each edit action against a real off-screen window on a freshly generated file of 40
// channels with six favourites in group 0. Act returns whether the action succeeded and leaves its
// error text in last and its printed output in out, so the tests can check the window, the message
// and the output separately.
class EditActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // theDb is global and may still hold an earlier test's file.
        theDb.FreeAll();
        theDb.m_path.clear();
        mkchannels::Params p;
        p.channels = 40;
        p.favourites = {6, 0, 0, 0, 0, 0, 0, 0};
        path = dir.File("a.bin");
        ASSERT_TRUE(mkchannels::WriteFile(path, mkchannels::Generate(p).bytes));
        w = std::make_unique<cli::OffscreenWindow>();
        std::string error;
        ASSERT_TRUE(w->Open(path, error)) << error;
    }
    // Members are destroyed in reverse order, which would remove dir before w; resetting here
    // closes the window while its folder still exists.
    void TearDown() override { w.reset(); }
    bool Act(const std::string& action) {
        std::string error;
        bool ok = cli::RunEditAction(*w, action, out, error);
        last = error;
        return ok;
    }
    std::vector<int> Selected(const plat::ListView& list) {
        std::vector<int> rows;
        // The search starts before the first row and ends at a negative result, so the rows come
        // out in ascending order.
        for (int r = list.GetNextSelected(-1); r >= 0; r = list.GetNextSelected(r))
            rows.push_back(r);
        return rows;
    }
    std::unique_ptr<cli::OffscreenWindow> w;
    testline::TempDir dir;
    std::string path, out, last;
};

TEST_F(EditActionTest, SelectReplacesTheSelectionByNo) {
    CMainDlg& dlg = w->Window();
    // Actions name rows by their "No", counted from 1, while the checks use row indexes from 0:
    // 1,4-6 becomes 0, 3, 4 and 5.
    ASSERT_TRUE(Act("select=1,4-6"));
    EXPECT_EQ(Selected(dlg.m_channelList), (std::vector<int>{0, 3, 4, 5}));
    EXPECT_EQ(dlg.Item(res::IDC_CH_COUNT).GetText(), "4 ch");
    // The last row of the selection counts as the clicked one.
    EXPECT_EQ(dlg.m_state.chClickedRow, 5);
    ASSERT_TRUE(Act("select=2"));
    EXPECT_EQ(Selected(dlg.m_channelList), (std::vector<int>{1}));
    ASSERT_TRUE(Act("select=all"));
    EXPECT_EQ(dlg.m_channelList.GetSelectedCount(), dlg.m_channelList.GetItemCount());
    // The items may be unsorted, repeated or a range of one: 7, 3, 5-5 and 3 again select rows 2,
    // 4 and 6 once each.
    ASSERT_TRUE(Act("select=7,3,5-5,3"));
    EXPECT_EQ(Selected(dlg.m_channelList), (std::vector<int>{2, 4, 6}));
    // No row has the number 0. The action fails, names itself in the message and leaves the
    // earlier selection in place.
    EXPECT_FALSE(Act("select=0"));
    EXPECT_NE(last.find("select=0"), std::string::npos);
    EXPECT_EQ(Selected(dlg.m_channelList), (std::vector<int>{2, 4, 6}));
}

TEST_F(EditActionTest, SelectFollowsNoNotPosition) {
    CMainDlg& dlg = w->Window();
    // The view of one satellite numbers its rows from 1 as well, but after a
    // label change the "No" decides.
    dlg.m_channelList.SetItemText(0, 0, "100");
    ASSERT_TRUE(Act("select=100"));
    EXPECT_EQ(Selected(dlg.m_channelList), (std::vector<int>{0}));
    // Row 0 is still there but no row is labelled 1 any more, so the action fails instead of
    // falling back to the position.
    EXPECT_FALSE(Act("select=1"));
}

TEST_F(EditActionTest, FavSelectAndClicks) {
    CMainDlg& dlg = w->Window();
    ASSERT_TRUE(Act("favselect=2-3,5"));
    EXPECT_EQ(Selected(dlg.m_favList), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(dlg.m_state.favClickedRow, 4);
    ASSERT_TRUE(Act("sat=1"));
    EXPECT_EQ(dlg.m_state.satView, 1);
    EXPECT_EQ(dlg.m_satList.GetItemText(dlg.m_state.selSatRow, 0), "1");
    // The number is read from the list that the satellite action has just filled, so the TP is
    // known to be listed.
    ASSERT_TRUE(Act("tp=" + dlg.m_tpList.GetItemText(0, 0)));
    EXPECT_EQ(dlg.m_state.tpView, 1);
    ASSERT_TRUE(Act("all"));
    EXPECT_EQ(dlg.m_state.allChannelsMode, 1);
    ASSERT_TRUE(Act("group=3"));
    EXPECT_EQ(dlg.m_state.favGroup, 3);
    // The generated file gives group 3 no favourites.
    EXPECT_EQ(dlg.m_favList.GetItemCount(), 0);
}

TEST_F(EditActionTest, ExportPrintsTheListAsCsv) {
    ASSERT_TRUE(Act("export=favourites"));
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(out.rfind("No,SID,Ch name\r\n1,", 0), 0u) << out;
    // One line for the header and one for each of the six favourites in the group.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7);
}

TEST(Csv, QuotesOnlyWhatNeedsIt) {
    struct Case {
        std::vector<std::string> fields;
        const char* line;
    };
    // A comma, a quote or a line break puts the field in quotes, and quotes inside it are doubled.
    // Spaces and bytes above 0x7F need none, and an empty field leaves nothing before its comma. A
    // line break inside a field stays "\n" while the line itself ends in "\r\n".
    const Case cases[] = {
        {{"1", "TV", " "}, "1,TV, \r\n"},
        {{"a,b", "say \"hi\"", "two\nlines"}, "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n"},
        {{"", "\xE4\xFF"}, ",\xE4\xFF\r\n"},
        {{"$ F"}, "$ F\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvLine(c.fields), c.line);
}

} // namespace
} // namespace viewtest
