// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save when the file changed under the window after Open: the
// message says why in the user's words, the edits stay on screen as unsaved
// changes, and a Save after the cause is gone writes them.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "res/resource_ids.h"

#include <filesystem>
#include <sys/stat.h>

using namespace res;

namespace viewtest {
namespace {

namespace fs = std::filesystem;

// One way the file can change under the window. The test calls make after an edit, expects message
// from the Save, then calls undo and saves again. The members are plain function pointers, so the
// lambdas in the table may not capture anything.
struct Change {
    const char* name;
    void (*make)(const std::string& path); // after Open
    void (*undo)(const std::string& path, const std::vector<std::uint8_t>& bytes);
    const char* message; // {} stands for the path
};

// remove_all clears a folder or a link alike, and takes the link itself, not its target. Left in
// place, the link would lead the write to another file.
void PutBack(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::remove_all(path);
    ASSERT_TRUE(testline::WriteBytes(path, bytes));
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits and
// underscores.
const Change kChanges[] = {
    {"folder_in_place_of_the_file",
     [](const std::string& path) {
         // The file has to go first, as a folder cannot be created where a file of that name
         // stands.
         fs::remove(path);
         fs::create_directory(path);
     },
     PutBack, "The channel data file \"{}\" cannot be opened. Reason: Is a directory."},
    {"link_to_nothing_in_place_of_the_file",
     [](const std::string& path) {
         // The relative target is looked up in the link's own folder, where no such file exists,
         // so opening path fails although the link is there.
         fs::remove(path);
         fs::create_symlink("gone.bin", path);
     },
     PutBack, "The channel data file \"{}\" cannot be opened. Reason: No such file or directory."},
    {"folder_made_read_only",
     [](const std::string& path) { ::chmod(fs::path(path).parent_path().c_str(), 0555); },
     [](const std::string& path, const std::vector<std::uint8_t>&) {
         ::chmod(fs::path(path).parent_path().c_str(), 0755);
     },
     "The folder holding \"{}\" may not be written into, so \"{}\" was not saved. Reason: "
     "Permission denied."},
};

// WithParamInterface adds only the parameter, since the window fixture already brings the test
// base class.
class SaveFailureTest : public LoadedWindowTest, public ::testing::WithParamInterface<Change> {};

TEST_P(SaveFailureTest, SaysWhyAndKeepsTheEditsForALaterSave) {
    const Change& c = GetParam();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(testline::ReadBytes(path, &bytes));
    dlg->m_channelList.ClickRow(0);
    dlg->Btn(IDC_CH_DELETE).Click();
    // This copy holds the records after the deletion, which the later Save must write.
    const auto edited = theDb.m_channels;
    c.make(path);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    std::string expected = c.message;
    // Every {} is filled in, as the read-only message names the path twice. The loop ends only
    // because the path itself holds no {}.
    for (auto at = expected.find("{}"); at != std::string::npos; at = expected.find("{}"))
        expected.replace(at, 2, path);
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{expected});
    EXPECT_TRUE(dlg->IsModified());
    // A Save that failed must not leave a backup behind.
    EXPECT_FALSE(fs::exists(BackupPathFor(path)));

    c.undo(path, bytes);
    // The first Save's message is dropped, so the check below sees only what the second one says.
    agent.Clear();
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
    EXPECT_TRUE(agent.Messages().empty());
    EXPECT_FALSE(dlg->IsModified());
    // A separate ChannelDb reads the file back, so the comparison is with what reached the disk
    // and not with the window's own tables.
    ChannelDb saved;
    saved.SetPath(path);
    ASSERT_EQ(saved.Load(), DB_OK);
    EXPECT_EQ(
        std::memcmp(saved.m_channels.data(), edited.data(), edited.size() * sizeof(ChannelRecord)),
        0);
}

INSTANTIATE_TEST_SUITE_P(Changes, SaveFailureTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace viewtest
