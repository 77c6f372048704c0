// SPDX-License-Identifier: GPL-3.0-or-later
// Changes not saved yet: the caption shows them, and every way out (Open,
// Exit, the close box) asks before they would be lost.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"

#include "platform/application.h"

using namespace res;

namespace viewtest {
namespace {

class UnsavedTest : public LoadedWindowTest {
protected:
    void Edit() {
        dlg->m_channelList.ClickRow(1);
        dlg->Btn(IDC_CH_DOWN).Click();
    }
    std::string Caption() {
        plat::ProcessEvents();
        return dlg->GetCaption();
    }
    const std::string title = "Lumetra";
};

TEST_F(UnsavedTest, TheCaptionShowsTheFileAndItsChanges) {
    EXPECT_EQ(Caption(), "test.bin \u2013 " + title);
    dlg->m_channelList.ClickHeader(3); // a sort changes no data
    EXPECT_EQ(Caption(), "test.bin \u2013 " + title);
    EXPECT_FALSE(dlg->IsModified());
    // The moves by row act in "No" order only.
    dlg->m_channelList.ClickHeader(0);
    Edit();
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_EQ(Caption(), "test.bin* \u2013 " + title);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_EQ(Caption(), "test.bin \u2013 " + title);
    EXPECT_TRUE(agent.Questions().empty());
}

TEST_F(UnsavedTest, OpenAsksAndEachAnswerDoesWhatItSays) {
    const std::string other = Write(Corners(), "other.bin");
    Edit();
    const auto edited = theDb.m_order;
    // Cancel: nothing happens, not even the file dialog.
    agent.QueueSaveChoice(plat::SaveChoice::Cancel);
    agent.QueueFile(other);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_OPEN));
    EXPECT_EQ(agent.Questions(), std::vector<std::string>{"Save changes to test.bin?"});
    EXPECT_EQ(theDb.m_path, path);
    EXPECT_EQ(theDb.m_order, edited);
    agent.Clear();
    // Save: the changes go into the file, then the other one opens.
    agent.QueueSaveChoice(plat::SaveChoice::Save);
    agent.QueueFile(other);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_OPEN));
    EXPECT_EQ(theDb.m_path, other);
    ChannelDb saved;
    saved.SetPath(path);
    ASSERT_EQ(saved.Load(), DB_OK);
    EXPECT_EQ(saved.m_order, edited);
    // Discard: the other file's changes are dropped.
    Edit();
    agent.Clear();
    agent.QueueSaveChoice(plat::SaveChoice::Discard);
    agent.QueueFile(path);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_OPEN));
    EXPECT_EQ(theDb.m_path, path);
    ChannelDb untouched;
    untouched.SetPath(other);
    ASSERT_EQ(untouched.Load(), DB_OK);
    EXPECT_NE(untouched.m_order, theDb.m_order);
}

TEST_F(UnsavedTest, EveryWayOutAsksAndCancelKeepsTheWindow) {
    Edit();
    for (auto leave :
         {+[](CMainDlg& d) { d.CloseBox(); }, +[](CMainDlg& d) { d.ChooseMenuItem(ID_EXIT); }}) {
        agent.Clear();
        agent.QueueSaveChoice(plat::SaveChoice::Cancel);
        leave(*dlg);
        EXPECT_TRUE(dlg->IsOpen());
        EXPECT_EQ(agent.Questions().size(), 1u);
    }
    agent.QueueSaveChoice(plat::SaveChoice::Discard);
    dlg->CloseBox();
    EXPECT_FALSE(dlg->IsOpen());
}

TEST_F(UnsavedTest, WithoutChangesNothingIsAsked) {
    dlg->CloseBox();
    EXPECT_FALSE(dlg->IsOpen());
    EXPECT_TRUE(agent.Questions().empty());
}

} // namespace
} // namespace viewtest
