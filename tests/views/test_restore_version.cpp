// SPDX-License-Identifier: GPL-3.0-or-later
// File > Restore Version: the dialog lists what the history keeps, the
// chosen version opens as unsaved changes, and Save writes it over the file.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/version_history.h"
#include "res/resource_ids.h"

#include "platform/application.h"

using namespace res;

namespace viewtest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Modal = plat::ScriptedAgent::ModalAnswer;

// Restores earlier versions of a saved file through the window and checks the data in theDb, the
// file on disk and the history against each other. Saves made by the fixture build up the history,
// and a scripted answer then records the dialog's rows, picks one and presses a button. That
// answer must be queued before the menu item is chosen, because the dialog runs to its end inside
// the command.
Bytes Read(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(testline::ReadBytes(path, &bytes)) << path;
    return bytes;
}

class RestoreVersionTest : public LoadedWindowTest {
protected:
    // Deletes the first channel row and saves: one more version kept.
    void DeleteAndSave() {
        // Row 0 goes each time, so every call lowers the channel count by one.
        dlg->m_channelList.ClickRow(0);
        dlg->Btn(IDC_CH_DELETE).Click();
        ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
        ASSERT_TRUE(agent.Messages().empty()) << agent.Messages().front();
    }
    // The dialog's rows as "No|Saved|Channels" when it opens; then row
    // `choose` (from 0, -1: none) is clicked and `press` pressed.
    Modal Answer(int choose, int press, std::vector<std::string>* rows) {
        Modal m;
        m.press = press;
        // The script runs later, when the dialog opens. It copies the pointer and not the vector,
        // so the caller's rows must still exist then.
        m.script = [=](plat::Dialog& d) {
            plat::ListView list = d.List(IDC_RV_LIST);
            for (int r = 0; r < list.GetItemCount(); ++r)
                rows->push_back(list.GetItemText(r, 0) + "|" + list.GetItemText(r, 1) + "|" +
                                list.GetItemText(r, 2));
            if (choose >= 0)
                list.ClickRow(choose);
        };
        return m;
    }
    std::string Caption() {
        // Pending events are handled first, so a caption change still waiting in the queue is
        // included.
        plat::ProcessEvents();
        return dlg->GetCaption();
    }
};

TEST_F(RestoreVersionTest, TheChosenVersionOpensUnsavedAndSaveWritesItOverTheFile) {
    const Bytes original = Read(path);
    const int channels = ChannelsInVersion(path);
    DeleteAndSave();
    DeleteAndSave();
    const Bytes saved = Read(path);
    const auto versions = VersionHistory(path).List();
    ASSERT_EQ(versions.size(), 2u);

    std::vector<std::string> rows;
    agent.QueueModal(Answer(1, plat::IDOK, &rows));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RESTORE_VERSION));
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"Restore Version"});
    EXPECT_EQ(rows,
              (std::vector<std::string>{
                  "1|" + VersionTimeText(versions[0].timeNs) + "|" + std::to_string(channels - 1),
                  "2|" + VersionTimeText(versions[1].timeNs) + "|" + std::to_string(channels),
              }));
    // The lists show the version; the file is not touched until Save.
    EXPECT_EQ(theDb.m_path, path);
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), static_cast<int>(listedSlots.size()));
    EXPECT_TRUE(Read(path) == saved);
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_EQ(Caption().substr(0, 9), "test.bin*");
    // The two deletions are not steps of the version opened.
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));

    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_TRUE(Read(path) == original);
    EXPECT_TRUE(Read(BackupPathFor(path)) == saved);
    EXPECT_FALSE(dlg->IsModified());
    EXPECT_EQ(Caption().substr(0, 9), "test.bin ");
    // What was overwritten is kept too.
    EXPECT_TRUE(Read(VersionHistory(path).List().front().path) == saved);
}

TEST_F(RestoreVersionTest, UnsavedChangesAreAskedAboutAndCancelKeepsThem) {
    DeleteAndSave();
    dlg->m_channelList.ClickRow(0);
    // This deletion is not saved, so the history still has one version and the window has changes
    // to ask about.
    dlg->Btn(IDC_CH_DELETE).Click();
    const auto edited = theDb.m_channels;
    std::vector<std::string> rows;
    agent.QueueModal(Answer(0, plat::IDOK, &rows));
    // The question comes on top of the dialog's OK, so both answers are queued; Cancel here must
    // leave the edited records byte for byte as they were.
    agent.QueueSaveChoice(plat::SaveChoice::Cancel);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RESTORE_VERSION));
    EXPECT_EQ(agent.Questions(), std::vector<std::string>{"Save changes to test.bin?"});
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_TRUE(theDb.m_baseImage.empty());
    EXPECT_EQ(
        std::memcmp(theDb.m_channels.data(), edited.data(), edited.size() * sizeof(ChannelRecord)),
        0);
}

TEST_F(RestoreVersionTest, CancelInTheDialogChangesNothing) {
    DeleteAndSave();
    std::vector<std::string> rows;
    // A row is clicked before Cancel is pressed, so selecting alone must not load anything.
    agent.QueueModal(Answer(0, plat::IDCANCEL, &rows));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RESTORE_VERSION));
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_FALSE(dlg->IsModified());
    EXPECT_TRUE(agent.Questions().empty());
}

// A file that no longer opens (damaged here) still gets its version back:
// with no file open, Restore Version asks which file and writes the chosen
// version over it at once, keeping what it held in the backup.
TEST_F(RestoreVersionTest, WithNoFileOpenItAsksWhichFileAndWritesTheVersionBack) {
    const Bytes original = Read(path);
    DeleteAndSave();
    const Bytes damaged(500, 7);
    ASSERT_TRUE(testline::WriteBytes(path, damaged));
    dlg.reset();
    theDb.FreeAll();
    theDb.m_path.clear();
    dlg = std::make_unique<CMainDlg>();
    ASSERT_TRUE(dlg->Create(false));
    agent.Clear();
    agent.QueueFile(path);
    std::vector<std::string> rows;
    agent.QueueModal(Answer(0, plat::IDOK, &rows));
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RESTORE_VERSION));
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages().front();
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_TRUE(Read(path) == original);
    EXPECT_TRUE(Read(BackupPathFor(path)) == damaged);
    EXPECT_EQ(theDb.m_path, path);
    EXPECT_FALSE(dlg->IsModified());
}

TEST_F(RestoreVersionTest, AFileWithoutVersionsSaysSo) {
    // The file was loaded but never saved here, so its history is empty; no dialog answer is
    // queued because only a message appears.
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_RESTORE_VERSION));
    EXPECT_EQ(agent.Messages(),
              std::vector<std::string>{"No earlier version of test.bin is kept."});
    EXPECT_TRUE(agent.Modals().empty());
}

} // namespace
} // namespace viewtest
