// SPDX-License-Identifier: GPL-3.0-or-later
// The status line tells what the last command did: Open, deletes, "==>",
// moves by button, "Go" and drag; and what Open resets (Find) and records
// (Recent Files, as absolute paths); Add Transponder's start; All Channels'
// clearing of the satellite highlight.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"

#include <unistd.h>

#include <climits>
#include <string>

using namespace res;

namespace viewtest {
namespace {

class StatusLineTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        path = Load(ThreeSatellites(21, 40, 4));
    }
    // Three satellites, six TPs, the channels and a first group of favs.
    static mkchannels::Params ThreeSatellites(std::uint32_t seed, int channels, int favs) {
        mkchannels::Params p;
        p.seed = seed;
        p.satellites = 3;
        p.tps = 6;
        p.channels = channels;
        p.favourites = {favs, 0, 0, 0, 0, 0, 0, 0};
        return p;
    }
    std::string Status() const { return dlg->Item(IDC_STATUS).GetText(); }
    void Pick(const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            dlg->m_channelList.ClickRow(rows[i], i == 0 ? 0 : plat::MOD_CONTROL);
    }
    std::string path;
};

TEST_F(StatusLineTest, OpenSaysWhatItOpened) {
    EXPECT_EQ(Status(), "Opened " + path);
}

TEST_F(StatusLineTest, EveryListEditSaysWhatItDid) {
    const int favsBefore = dlg->m_favList.GetItemCount();
    Pick({3, 5});
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    const int added = dlg->m_favList.GetItemCount() - favsBefore;
    ASSERT_GE(added, 1);
    EXPECT_EQ(Status(), "Added " + std::to_string(added) + (added == 1 ? " channel" : " channels") +
                            " to \"News\"");
    Pick({6});
    dlg->Btn(IDC_CH_DOWN).Click();
    EXPECT_EQ(Status(), "Moved 1 channel down");
    dlg->Btn(IDC_CH_UP).Click();
    EXPECT_EQ(Status(), "Moved 1 channel up");
    Pick({2, 4});
    dlg->m_moveToEdit.Type("10");
    dlg->Btn(IDC_GO).Click();
    EXPECT_EQ(Status(), "Moved 2 channels to row 10");
    // A drag: the row pressed, moved far enough, dropped three rows lower.
    plat::ListView ch = dlg->m_channelList;
    ch.ClickRow(1);
    ch.PressRow(1);
    const plat::Point p = ch.RowCenter(1);
    dlg->MouseMoveTo({p.x + 20, p.y});
    dlg->MouseMoveTo(ch.RowCenter(4));
    dlg->MouseReleaseAt(ch.RowCenter(4));
    EXPECT_EQ(Status(), "Moved 1 channel to row 5");
    dlg->m_favList.ClickRow(1);
    dlg->Btn(IDC_FAV_UP).Click();
    EXPECT_EQ(Status(), "Moved 1 favourite up in \"News\"");
    dlg->Btn(IDC_FAV_DELETE).Click();
    EXPECT_EQ(Status(), "Removed 1 favourite from \"News\"");
    Pick({7, 8, 9});
    dlg->Btn(IDC_CH_DELETE).Click();
    EXPECT_EQ(Status(), "Deleted 3 channels");
    // What changes nothing says nothing new.
    Pick({0});
    dlg->Btn(IDC_CH_UP).Click();
    EXPECT_EQ(Status(), "Deleted 3 channels");
}

TEST_F(StatusLineTest, RowsAddedToALongGroupAreScrolledIntoView) {
    Load(ThreeSatellites(22, 200, 150));
    plat::ListView favs = dlg->m_favList;
    const int before = favs.GetItemCount();
    ASSERT_FALSE(favs.IsLastFullyVisible(before - 1));
    for (int r = 0, n = 0; r < dlg->m_channelList.GetItemCount() && n < 40; ++r, ++n)
        dlg->m_channelList.ClickRow(r, n == 0 ? 0 : plat::MOD_CONTROL);
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    ASSERT_GT(favs.GetItemCount(), before);
    EXPECT_TRUE(favs.IsLastFullyVisible(favs.GetItemCount() - 1));
}

TEST_F(StatusLineTest, AddTransponderTakesTheSelectedSatelliteAndSaysAtOnceWhenTheFileIsFull) {
    dlg->m_satList.ClickRow(1);
    std::string shown;
    plat::ScriptedAgent::ModalAnswer look;
    look.script = [&](plat::Dialog& d) { shown = d.Item(IDC_AT_SAT_NO).GetText(); };
    agent.QueueModal(look);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_ADD_TRANSPONDER));
    EXPECT_EQ(shown, dlg->m_satList.GetItemText(1, 0));
    // Every slot holding a frequency: told before the form opens, with
    // advice that works (a deleted TP keeps its frequency).
    for (TpRecord& tp : theDb.m_tps)
        if (tp.frequency == 0)
            tp.frequency = ChannelDb::Swap16(10000);
    agent.Clear();
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_ADD_TRANSPONDER));
    EXPECT_TRUE(agent.Modals().empty());
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find("a deleted TP keeps its frequency"), std::string::npos);
    EXPECT_NE(agent.Messages()[0].find("TP Setting"), std::string::npos);
}

TEST_F(StatusLineTest, AllChannelsLeavesNoSatelliteHighlighted) {
    dlg->m_satList.ClickRow(1);
    dlg->m_tpList.ClickRow(0);
    const int tpView = dlg->m_channelList.GetItemCount();
    dlg->Btn(IDC_ALL_CHANNELS).Click();
    EXPECT_EQ(dlg->m_satList.GetSelectedCount(), 0);
    // The TP row stays: TP Delete acts on it in this view too.
    EXPECT_EQ(dlg->m_tpList.GetSelectedCount(), 1);
    // Still every channel, not the TP's.
    EXPECT_GT(dlg->m_channelList.GetItemCount(), tpView);
    EXPECT_EQ(dlg->m_state.allChannelsMode, 1);
}

TEST_F(StatusLineTest, TheCountLabelCountsTheSelectedRowsInEveryView) {
    dlg->m_satList.ClickRow(0);
    Pick({0, 1});
    EXPECT_EQ(CountLabel(), "2 ch");
    dlg->m_tpList.ClickRow(0);
    Pick({0});
    EXPECT_EQ(CountLabel(), "1 ch");
}

TEST_F(StatusLineTest, OpenClosesFindAndRecentFilesHoldAbsolutePaths) {
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_FIND));
    dlg->EditBox(IDC_FIND).Type("zzz");
    ASSERT_EQ(dlg->m_channelList.GetItemCount(), 0);
    // Opened by a path relative to the working folder.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    dlg->OpenChannelPath("./test.bin");
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_FALSE(dlg->Item(IDC_FIND).IsVisible());
    EXPECT_GT(dlg->m_channelList.GetItemCount(), 0);
    ASSERT_FALSE(dlg->RecentFiles().empty());
    EXPECT_EQ(dlg->RecentFiles()[0], (dir / "test.bin").string());
}

} // namespace
} // namespace viewtest
