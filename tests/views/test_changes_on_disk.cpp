// SPDX-License-Identifier: GPL-3.0-or-later
// What the window writes never destroys what another program or another
// file held: a change on disk since Open is asked about, Save As keeps the
// file it replaces, and an export never lands on the open channel file.

#include "tests/views/window_fixture.h"

#include "cli/offscreen_window.h"
#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/version_history.h"
#include "res/resource_ids.h"

#include <cstring>

using namespace res;

namespace viewtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks what saving and exporting leave on disk when a file there is not the one the window
// opened. ChangesOnDiskTest loads a file, edits one channel in memory and then replaces the file
// with OtherWriters' bytes, so each of its tests starts with an edit and a conflict. The tests
// queue the user's answers in the agent, choose a menu item, and compare whole files, backups and
// the version history with the expected bytes. The remaining tests cover the command line's
// window, Save As over an existing file, and export.
Bytes Read(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(testline::ReadBytes(path, &bytes)) << path;
    return bytes;
}

// A file of another layout (more sections), as another program may write.
Bytes OtherWriters() {
    // The tests compare files with a fresh call of this function, so the same parameters must give
    // the same bytes each time.
    mkchannels::Params other;
    other.seed = 31;
    other.sectionCount = 6;
    return mkchannels::Generate(other).bytes;
}

class ChangesOnDiskTest : public LoadedWindowTest {
protected:
    void SetUp() override {
        LoadedWindowTest::SetUp();
        // Read before the file is replaced below: afterwards the bytes that Open saw are no longer
        // at this path, and EditedOriginal needs them.
        original = Read(path);
        // Seven bytes are the six letters and the terminating zero. The edit goes straight into
        // the database, past the window's own editing.
        std::memcpy(theDb.m_channels[0].name, "EDITED", 7);
        ASSERT_TRUE(testline::WriteBytes(path, OtherWriters()));
        // Drops what the agent recorded so far, so that Questions and Messages hold only what the
        // test itself causes.
        agent.Clear();
    }
    // What a save of the edit makes of the file as it was opened.
    Bytes EditedOriginal() const {
        // Patches a copy, so original stays as read. The edits come from theDb as it stands at the
        // time of the call.
        Bytes image = original;
        EXPECT_EQ(theDb.PatchImage(image), DB_OK);
        return image;
    }
    Bytes original;
};

// No choice is queued, and the test expects the agent's answer to count as Cancel: the other file
// stays, the edit is still pending and no backup appears.
TEST_F(ChangesOnDiskTest, SaveAsksAndCancelWritesNothing) {
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_EQ(agent.Questions(),
              std::vector<std::string>{"test.bin has changed on disk since it was opened."});
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_TRUE(Read(path) == OtherWriters());
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_FALSE(std::filesystem::exists(BackupPathFor(path)));
}

TEST_F(ChangesOnDiskTest, OverwriteWritesTheEditsIntoWhatOpenReadAndKeepsTheOtherFile) {
    agent.QueueChangedChoice(plat::ChangedChoice::Overwrite);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    // gtest evaluates the streamed text only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages().front();
    // The saved file has the layout that was opened, not the six sections of the file it replaces;
    // that one must survive both as the backup and as the first entry of the history.
    EXPECT_TRUE(Read(path) == EditedOriginal());
    EXPECT_TRUE(Read(BackupPathFor(path)) == OtherWriters());
    EXPECT_TRUE(Read(VersionHistory(path).List().front().path) == OtherWriters());
    EXPECT_FALSE(dlg->IsModified());
}

TEST_F(ChangesOnDiskTest, SaveAsLeavesTheChangedFileAlone) {
    const std::string other = (dir / "other.bin").string();
    agent.QueueChangedChoice(plat::ChangedChoice::SaveAs);
    // Two answers are needed: the choice above for the question about the change, then this path
    // for the file to save as.
    agent.QueueFile(other);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages().front();
    EXPECT_TRUE(Read(path) == OtherWriters());
    EXPECT_TRUE(Read(other) == EditedOriginal());
    // After Save As the window goes on with the new file.
    EXPECT_EQ(theDb.m_path, other);
}

// lumetra-cli's window: refused (exit 1 there) unless --overwrite.
TEST(CliWindowChangesOnDisk, RefusedUnlessOverwrite) {
    // A plain TEST has no fixture to reset the shared database, so it is emptied here.
    theDb.FreeAll();
    theDb.m_path.clear();
    testline::TempDir dir;
    const std::string path = dir.File("a.bin");
    ASSERT_TRUE(mkchannels::WriteFile(path, mkchannels::Generate({}).bytes));
    cli::OffscreenWindow w;
    std::string error;
    ASSERT_TRUE(w.Open(path, error)) << error;
    ASSERT_TRUE(testline::WriteBytes(path, OtherWriters()));
    EXPECT_FALSE(w.Save(error));
    EXPECT_EQ(error, "a.bin has changed on disk since it was opened. It was not saved; --overwrite "
                     "saves over it.");
    EXPECT_TRUE(Read(path) == OtherWriters());
    // The same window is used again: after the refusal the save must still go through once
    // overwriting is allowed, and keep the other file as a backup.
    w.SetOverwrite(true);
    EXPECT_TRUE(w.Save(error)) << error;
    EXPECT_TRUE(Read(BackupPathFor(path)) == OtherWriters());
}

TEST_F(LoadedWindowTest, SaveAsOverAFileKeepsItInItsBackupAndHistory) {
    const std::string other = (dir / "other.bin").string();
    // Here the opened file is unchanged; it is the target of Save As that already holds another
    // file's data.
    ASSERT_TRUE(testline::WriteBytes(other, OtherWriters()));
    std::memcpy(theDb.m_channels[0].name, "EDITED", 7);
    agent.QueueFile(other);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE_AS));
    EXPECT_TRUE(agent.Messages().empty()) << agent.Messages().front();
    EXPECT_TRUE(Read((dir / "other.bak").string()) == OtherWriters());
    const auto versions = VersionHistory(other).List();
    // Must be an ASSERT, because front() below needs at least one version.
    ASSERT_FALSE(versions.empty());
    EXPECT_TRUE(Read(versions.front().path) == OtherWriters());
    EXPECT_EQ(theDb.m_path, other);
}

TEST_F(LoadedWindowTest, ExportOntoTheOpenFileIsRefused) {
    const Bytes before = Read(path);
    agent.QueueFile(path);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_EXPORT_CSV));
    ASSERT_EQ(agent.Messages().size(), 1u);
    EXPECT_NE(agent.Messages()[0].find("is the open channel data file"), std::string::npos)
        << agent.Messages()[0];
    EXPECT_TRUE(Read(path) == before);
    // A refused export must not get as far as making a backup either.
    EXPECT_FALSE(std::filesystem::exists(BackupPathFor(path)));
}

} // namespace
} // namespace viewtest
