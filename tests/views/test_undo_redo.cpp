// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Edit > Redo on the window: the items name their step and
// are greyed without one, the lists show the tables after each, and the "*"
// and the close question follow the history.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"

#include "platform/application.h"

#include <cstring>

using namespace res;

namespace viewtest {
namespace {

class UndoRedoTest : public LoadedWindowTest {
protected:
    std::string Caption() {
        plat::ProcessEvents();
        return dlg->GetCaption();
    }
    std::vector<int> Selected(const plat::ListView& list) {
        std::vector<int> rows;
        for (int r = list.GetNextSelected(-1); r >= 0; r = list.GetNextSelected(r))
            rows.push_back(r);
        return rows;
    }
    void Pick(const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            dlg->m_channelList.ClickRow(rows[i], i == 0 ? 0 : plat::MOD_CONTROL);
    }
    std::string UndoItem() { return dlg->GetMenuItemText(ID_EDIT_UNDO); }
    std::string RedoItem() { return dlg->GetMenuItemText(ID_EDIT_REDO); }
    const std::string title = "Lumetra";
};

TEST_F(UndoRedoTest, TheItemsNameTheirStepsAndAreGreyedWithout) {
    EXPECT_EQ(UndoItem(), "&Undo\tCtrl+Z");
    EXPECT_EQ(RedoItem(), "&Redo\tCtrl+Shift+Z");
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_REDO));
    EXPECT_FALSE(dlg->ChooseMenuItem(ID_EDIT_REDO));

    Pick({1, 2, 3});
    dlg->Btn(IDC_CH_DELETE).Click();
    EXPECT_EQ(UndoItem(), "&Undo Delete 3 channels\tCtrl+Z");
    Pick({4});
    dlg->m_moveToEdit.SetText("9");
    dlg->Btn(IDC_GO).Click();
    EXPECT_EQ(UndoItem(), "&Undo Move to 9\tCtrl+Z");
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_REDO));

    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(UndoItem(), "&Undo Delete 3 channels\tCtrl+Z");
    EXPECT_EQ(RedoItem(), "&Redo Move to 9\tCtrl+Shift+Z");
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(RedoItem(), "&Redo Delete 3 channels\tCtrl+Shift+Z");
    // Ctrl+Y redoes as Ctrl+Shift+Z does.
    dlg->m_channelList.SetFocus();
    dlg->PressKey('Y', plat::MOD_CONTROL);
    EXPECT_EQ(UndoItem(), "&Undo Delete 3 channels\tCtrl+Z");
    dlg->PressKey('Z', plat::MOD_CONTROL | plat::MOD_SHIFT);
    EXPECT_EQ(UndoItem(), "&Undo Move to 9\tCtrl+Z");
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_REDO));

    // Sorting, selecting and Find are no steps.
    dlg->m_channelList.ClickHeader(3);
    dlg->m_satList.ClickRow(1);
    EXPECT_EQ(UndoItem(), "&Undo Move to 9\tCtrl+Z");
    // Opening a file starts a new history.
    Open(path);
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_REDO));
}

// After Undo the lists show the tables as before the step, the rows it
// touched selected; after Redo as after it.
TEST_F(UndoRedoTest, TheListsShowTheStepReachedWithItsRowsSelected) {
    const std::vector<std::string> opened = Column(dlg->m_channelList, 3);
    const int favRows = dlg->m_favList.GetItemCount();
    Pick({5, 6});
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    ASSERT_EQ(dlg->m_favList.GetItemCount(), favRows + 2);
    const std::vector<std::string> favs = Column(dlg->m_favList, 2);
    Pick({2, 5});
    dlg->Btn(IDC_CH_DELETE).Click();
    const std::vector<std::string> deleted = Column(dlg->m_channelList, 3);
    ASSERT_EQ(deleted.size(), opened.size() - 2);

    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(Column(dlg->m_channelList, 3), opened);
    EXPECT_EQ(Selected(dlg->m_channelList), (std::vector<int>{2, 5}));
    EXPECT_EQ(Column(dlg->m_favList, 2), favs);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(dlg->m_favList.GetItemCount(), favRows);
    EXPECT_EQ(Selected(dlg->m_channelList), (std::vector<int>{5, 6}));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(Column(dlg->m_favList, 2), favs);
    EXPECT_EQ(Selected(dlg->m_favList), (std::vector<int>{favRows, favRows + 1}));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(Column(dlg->m_channelList, 3), deleted);
}

TEST_F(UndoRedoTest, TheStarAndTheCloseQuestionFollowTheHistory) {
    dlg->m_channelList.ClickRow(1);
    dlg->Btn(IDC_CH_DOWN).Click();
    EXPECT_EQ(Caption(), "test.bin* \u2013 " + title);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(Caption(), "test.bin \u2013 " + title);
    EXPECT_FALSE(dlg->IsModified());
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(Caption(), "test.bin* \u2013 " + title);
    // Saved here: one step back is a change again, and forward is none.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_EQ(Caption(), "test.bin \u2013 " + title);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(Caption(), "test.bin* \u2013 " + title);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(Caption(), "test.bin \u2013 " + title);
    // Back at the saved state, closing asks nothing.
    dlg->CloseBox();
    EXPECT_TRUE(agent.Questions().empty());
}

// A name typed key by key is one step; Undo brings back the old name into
// the combo and the slot, and shows that group.
TEST_F(UndoRedoTest, AGroupNameTypedKeyByKeyIsOneStep) {
    plat::ComboBox combo = dlg->m_favGroupCombo;
    combo.Choose(1);
    const std::string old = combo.GetLBText(1);
    const std::vector<std::uint8_t> names = theDb.m_favNames;
    combo.Type("N");
    combo.Type("Ne");
    combo.Type("News");
    EXPECT_EQ(UndoItem(), "&Undo Rename group 2\tCtrl+Z");
    combo.Choose(0);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(theDb.m_favNames, names);
    EXPECT_EQ(combo.GetLBText(1), old);
    EXPECT_EQ(dlg->m_state.favGroup, 1);
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(RedoItem(), "&Redo Rename group 2\tCtrl+Shift+Z");
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(combo.GetLBText(1), "News");
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_REDO));
}

// Each dialog's OK is a step: Add Transponder here, taken back and done
// again.
TEST_F(UndoRedoTest, ADialogsOkIsAStep) {
    const std::vector<TpRecord> before = theDb.m_tps;
    plat::ScriptedAgent::ModalAnswer answer;
    answer.texts = {{IDC_AT_SAT_NO, "1"}, {IDC_AT_FREQ, "12345"}, {IDC_AT_SYMBOL_RATE, "22000"}};
    answer.press = plat::IDOK;
    agent.QueueModal(answer);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_ADD_TRANSPONDER));
    const std::string item = UndoItem();
    EXPECT_EQ(item.rfind("&Undo Add TP ", 0), 0u) << item;
    const std::vector<TpRecord> added = theDb.m_tps;
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(std::memcmp(theDb.m_tps.data(), before.data(), before.size() * sizeof(TpRecord)), 0);
    EXPECT_FALSE(dlg->IsModified());
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_REDO));
    EXPECT_EQ(std::memcmp(theDb.m_tps.data(), added.data(), added.size() * sizeof(TpRecord)), 0);
}

} // namespace
} // namespace viewtest
