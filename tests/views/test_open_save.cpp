// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open, Save and Save As on real files, and opening a file at start.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/main_state.h"

#include <fstream>
#include <iterator>

using namespace res;

namespace viewtest {
namespace {

// Takes File > Open, Save and Save As through files in a test folder and judges the outcome by the
// global theDb, the lists, the messages and the bytes on disk. The agent stands in for the person:
// a test queues the answer a file dialog will give, and the agent records the dialogs and messages
// that came up, which add up until cleared. Bytes reads a file in binary mode for exact comparison
// and gives an empty vector if it cannot be opened. Most save tests open the result again, so that
// what was written is checked through the loader too.
std::vector<char> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WindowTest, OpenFillsEveryListAndTheCombo) {
    mkchannels::Params p = Corners();
    Open(Write(p));
    EXPECT_EQ(theDb.m_path, (dir / "test.bin").string());
    EXPECT_GT(dlg->m_satList.GetItemCount(), 0);
    EXPECT_GT(dlg->m_tpList.GetItemCount(), 0);
    EXPECT_GT(dlg->m_channelList.GetItemCount(), 100);
    EXPECT_EQ(dlg->m_favList.GetItemCount() > 0, true);
    ASSERT_EQ(dlg->m_favGroupCombo.GetCount(), 8);
    EXPECT_EQ(dlg->m_favGroupCombo.GetCurSel(), 0);
    for (int g = 0; g < 8; ++g) {
        // The slot holds 16 bytes, and strnlen stops at a zero or after the 16th, so a name that
        // fills its slot is not read past the end.
        const char* slot = reinterpret_cast<const char*>(theDb.FavName(g));
        EXPECT_EQ(dlg->m_favGroupCombo.GetLBText(g), std::string(slot, strnlen(slot, 16)));
    }
    // Right after Open the channel list is the All Channels view, nothing selected.
    EXPECT_EQ(dlg->m_state.allChannelsMode, 1);
    EXPECT_EQ(dlg->m_state.allChannelsShown, 1);
    EXPECT_EQ(CountLabel(), "0 ch");
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(dlg->m_state.loading, 0);
    ASSERT_EQ(agent.FileDialogs().size(), 1u);
    const plat::FileDialogOptions& o = agent.FileDialogs()[0];
    EXPECT_FALSE(o.save);
    EXPECT_EQ(o.initialName, "aci.bin");
    EXPECT_EQ(o.defaultExt, "bin");
    EXPECT_EQ(o.filter, "Channel data file(*.bin)|*.bin|All files(*.*)|*.*|");
    // The dialog lets a missing name through; the program itself then reports it, as the refused
    // file test checks.
    EXPECT_FALSE(o.mustExist);
    EXPECT_TRUE(o.hideReadOnly);
}

TEST_F(WindowTest, OpenTakesOnlyNamesContainingLowerCaseBin) {
    mkchannels::Params p;
    // The match is case-sensitive: ".BIN" does not count, and the file is passed over without a
    // message. The same contents load below under a lower-case name.
    Open(Write(p, "CHANNELS.BIN"));
    EXPECT_TRUE(theDb.m_path.empty());
    EXPECT_EQ(dlg->m_satList.GetItemCount(), 0);
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_EQ(dlg->m_state.loading, 0);
    Open(Write(p, "channels.bin"));
    EXPECT_FALSE(theDb.m_path.empty());
    EXPECT_GT(dlg->m_satList.GetItemCount(), 0);
    // ".bin" anywhere in the file name counts, not in the folder's name.
    std::filesystem::create_directory(dir / "x.bin");
    // The whole path holds ".bin" but the file name "plain" does not, so the file opened before
    // stays current.
    Open(Write(p, "x.bin/plain"));
    EXPECT_EQ(theDb.m_path, (dir / "channels.bin").string());
}

TEST_F(WindowTest, CancelledOpenLeavesTheListsAndTheyStillWork) {
    Open(Write(Corners()));
    const int channels = dlg->m_channelList.GetItemCount();
    // An empty optional is the answer of a person who cancels the dialog.
    agent.QueueFile(std::nullopt);
    dlg->ChooseMenuItem(ID_FILE_OPEN);
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), channels);
    // The flag must be down after a cancel as well as after a load; the click below then shows
    // that the lists still respond.
    EXPECT_EQ(dlg->m_state.loading, 0);
    dlg->m_satList.ClickRow(0);
    EXPECT_GT(dlg->m_channelList.GetItemCount(), 0);
}

TEST_F(WindowTest, OpenKeepsTheGroupChosenBefore) {
    Open(Write(Corners()));
    dlg->m_favGroupCombo.Choose(7);
    Open(Write(Corners(), "again.bin"));
    // The combo, the stored index and the rows have to agree after the reload: group 7 is chosen
    // and its two favourites are listed.
    EXPECT_EQ(dlg->m_favGroupCombo.GetCurSel(), 7);
    EXPECT_EQ(dlg->m_state.favGroup, 7);
    EXPECT_EQ(dlg->m_favList.GetItemCount(), 2);
}

TEST_F(WindowTest, RefusedFileIsNamedInOneMessageAndTheLoadedFileStays) {
    std::string path = Write(Corners());
    // Cut to 3000 bytes, the file keeps an accepted name but loses part of its contents, so it
    // gets past the name rule and is refused with a message.
    std::filesystem::resize_file(path, 3000);
    Open(path);
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find(path), std::string::npos) << agent.Messages()[0];
    EXPECT_TRUE(theDb.m_path.empty());
    EXPECT_EQ(dlg->m_satList.GetItemCount(), 0);
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), 0);
    // With a file loaded, a refused one changes nothing: the lists, the
    // data and the current path stay.
    agent.Clear();
    const std::string good = Write(Corners(), "good.bin");
    Open(good);
    // Copied before the cut file is tried again, so that a load which failed halfway and had
    // already changed the lists or the order would show up.
    const std::vector<std::string> shown = Column(dlg->m_channelList, 2);
    const auto order = theDb.m_order;
    Open(path);
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_EQ(theDb.m_path, good);
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_EQ(Column(dlg->m_channelList, 2), shown);
    EXPECT_GT(dlg->m_satList.GetItemCount(), 0);
    // Missing files are named the same way.
    agent.Clear();
    Open((dir / "missing.bin").string());
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find("missing.bin"), std::string::npos);
}

TEST_F(WindowTest, OverlongPathIsRefusedAndTheLoadedFileStays) {
    std::string path = Write(Corners());
    Open(path);
    // The path is 5 + 260 + 4 = 269 characters long. It ends in ".bin", so the name rule does not
    // stop it and a message is due.
    std::string longPath = "/tmp/" + std::string(260, 'a') + ".bin";
    Open(longPath);
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_EQ(theDb.m_path, path);
    EXPECT_GT(dlg->m_channelList.GetItemCount(), 0);
}

TEST_F(WindowTest, SaveWritesTheEditedRecordsAndKeepsABackup) {
    std::string path = Write(Corners());
    Open(path);
    const std::vector<char> before = Bytes(path);
    // Moving row 1 down makes the saved bytes differ from the old ones, which the backup
    // comparison needs to mean anything.
    dlg->m_channelList.ClickRow(1);
    dlg->Btn(IDC_CH_DOWN).Click();
    EXPECT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // message to index.
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages()[0];
    // Dropping the last three characters and adding "bak" turns "test.bin" into "test.bak". A
    // missing backup would read as empty and fail here.
    EXPECT_EQ(Bytes(path.substr(0, path.size() - 3) + "bak"), before);
    EXPECT_NE(Bytes(path), before);
    // The status line tells where it saved and where the backup went.
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(),
              "Saved " + path + " (backup: " + path.substr(0, path.size() - 3) + "bak)");
    std::vector<std::string> shown = Column(dlg->m_channelList, 3);
    Open(path);
    EXPECT_EQ(Column(dlg->m_channelList, 3), shown);
}

TEST_F(WindowTest, SaveAsWritesANewFileAndLeavesTheOldOne) {
    std::string path = Write(Corners());
    Open(path);
    const std::vector<char> before = Bytes(path);
    std::string out = (dir / "digital.bin").string();
    // Queued before the menu command, because the dialog takes its answer while the command runs.
    agent.QueueFile(out);
    EXPECT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE_AS));
    EXPECT_TRUE(agent.Messages().empty());
    // The first recorded dialog belongs to Open, so the Save As one is at index 1.
    ASSERT_EQ(agent.FileDialogs().size(), 2u);
    const plat::FileDialogOptions& o = agent.FileDialogs()[1];
    EXPECT_TRUE(o.save);
    EXPECT_EQ(o.initialName, "digital.bin");
    EXPECT_EQ(o.defaultExt, "bin");
    EXPECT_TRUE(o.promptOverwrite);
    EXPECT_EQ(o.filter, "Channel data file(*.bin)|*.bin|All files(*.*)|*.*|");
    // After Save As the new file is the current one, while the old file keeps its bytes.
    EXPECT_EQ(theDb.m_path, out);
    EXPECT_EQ(Bytes(path), before);
    std::vector<std::string> shown = Column(dlg->m_channelList, 3);
    Open(out);
    EXPECT_EQ(Column(dlg->m_channelList, 3), shown);
}

TEST_F(WindowTest, SaveAsOntoTheCurrentFileSavesInPlace) {
    std::string path = Write(Corners());
    Open(path);
    // The answer is the path already loaded, so the file being written is also the one the data
    // came from.
    agent.QueueFile(path);
    EXPECT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE_AS));
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_EQ(theDb.m_path, path);
    std::vector<std::string> shown = Column(dlg->m_channelList, 2);
    Open(path);
    EXPECT_EQ(Column(dlg->m_channelList, 2), shown);
}

TEST_F(WindowTest, SaveAsIntoAMissingFolderSaysWhyAndKeepsTheCurrentFile) {
    std::string path = Write(Corners());
    Open(path);
    // The folder "nowhere" is not created, so the write has to fail; the current path may change
    // only when a save succeeds.
    agent.QueueFile((dir / "nowhere" / "digital.bin").string());
    dlg->ChooseMenuItem(ID_FILE_SAVE_AS);
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find("digital.bin"), std::string::npos);
    EXPECT_EQ(theDb.m_path, path);
}

TEST_F(WindowTest, StartupFileOpensAsFileOpenWould) {
    std::string path = Write(Corners());
    dlg->DestroyWindow();
    // Set while no window exists, since Create is what opens the startup file.
    dlg->m_startupPath = path;
    ASSERT_TRUE(dlg->Create(false));
    EXPECT_EQ(theDb.m_path, path);
    EXPECT_GT(dlg->m_channelList.GetItemCount(), 0);
    EXPECT_EQ(dlg->m_favGroupCombo.GetCount(), 8);

    // theDb outlives the window, so it is emptied by hand; otherwise the path from the first half
    // would still be there for the check below.
    theDb.FreeAll();
    theDb.m_path.clear();
    dlg->DestroyWindow();
    // A startup file follows the same lower-case rule as File > Open, so this one leaves the
    // window empty.
    dlg->m_startupPath = Write(Corners(), "LIST.BIN");
    ASSERT_TRUE(dlg->Create(false));
    EXPECT_TRUE(theDb.m_path.empty());
    EXPECT_EQ(dlg->m_satList.GetItemCount(), 0);
}

} // namespace
} // namespace viewtest
