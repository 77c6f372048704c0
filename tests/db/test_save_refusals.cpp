// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the system does not allow, or that would go wrong half-way, are
// refused before anything is written: the message says why in the system's
// words, and the folder is exactly as it was.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dbtest::Bytes;
namespace fs = std::filesystem;

// The expected message: {file} stands for the path, {backup} for its backup.
std::string Fill(std::string text, const std::string& path) {
    // For a path ending in digital.bin, {backup} becomes the digital.bak beside it.
    const std::pair<std::string, std::string> fields[] = {{"{file}", path},
                                                          {"{backup}", BackupPathFor(path)}};
    for (const auto& [field, value] : fields) {
        // A message may hold the same field twice, as the read-only folder one does, so the search
        // runs until none is left. It starts again from the front each time, which means the value
        // put in must not contain the field itself.
        for (auto at = text.find(field); at != std::string::npos; at = text.find(field)) {
            text.replace(at, field.size(), value);
        }
    }
    return text;
}

// One way a save is refused. The arranging step runs on a file that is already loaded, and the
// folder it leaves behind is the state the save must not change.
struct SaveRefusal {
    const char* name;
    // Changes the file or its folder after the file was opened.
    std::function<void(const testline::TempDir& dir, const std::string& path)> arrange;
    // Saves as an ordinary user; such cases need the tests to run as root.
    bool asNobody;
    DbResult expected;
    // A template for Fill, compared whole, so the wording and the system's reason both count.
    const char* message;
};

// A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
// goes on. chmod follows symbolic links, so given a link it changes the file behind it.
void Chmod(const std::string& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// Only rows with asNobody set are skipped without root; the others must give the same refusal to
// root and to an ordinary user. The kernel lets root write to a 0444 file, so for root the refusal
// has to come from the mode bits, not from a failed write.
const SaveRefusal kSaveRefusals[] = {
    {"read_only_file", [](const auto&, const std::string& path) { Chmod(path, 0444); }, false,
     DB_READ_ONLY,
     "The file \"{file}\" is read-only, so it was not saved. Reason: Permission denied."},
    {"file_only_its_owner_may_read",
     [](const auto&, const std::string& path) { Chmod(path, 0400); }, false, DB_READ_ONLY,
     "The file \"{file}\" is read-only, so it was not saved. Reason: Permission denied."},
    {"link_to_a_read_only_file",
     [](const testline::TempDir& dir, const std::string& path) {
         // The name must be free before a link can take it, hence the rename first. The link's
         // target is relative and so is looked up in the link's own folder. The message still
         // names the link, not real.bin.
         fs::rename(path, dir.File("real.bin"));
         fs::create_symlink("real.bin", path);
         Chmod(dir.File("real.bin"), 0444);
     },
     false, DB_READ_ONLY,
     "The file \"{file}\" is read-only, so it was not saved. Reason: Permission denied."},
    {"read_only_folder",
     [](const testline::TempDir& dir, const std::string&) { Chmod(dir.path(), 0555); }, false,
     DB_FOLDER_READ_ONLY,
     "The folder holding \"{file}\" may not be written into, so \"{file}\" was not saved. "
     "Reason: Permission denied."},
    {"missing_file", [](const auto&, const std::string& path) { fs::remove(path); }, false,
     DB_CANNOT_OPEN,
     "The channel data file \"{file}\" cannot be opened. Reason: No such file or directory."},
    {"folder_in_place_of_the_file",
     [](const auto&, const std::string& path) {
         // A folder cannot be created under a name a file still holds, so the file goes first.
         fs::remove(path);
         fs::create_directory(path);
     },
     false, DB_CANNOT_OPEN,
     "The channel data file \"{file}\" cannot be opened. Reason: Is a directory."},
    {"link_to_nothing",
     [](const auto&, const std::string& path) {
         // Opening follows the link and finds nothing, so result and reason are those of the
         // missing file.
         fs::remove(path);
         fs::create_symlink("gone.bin", path);
     },
     false, DB_CANNOT_OPEN,
     "The channel data file \"{file}\" cannot be opened. Reason: No such file or directory."},
    {"read_only_backup",
     [](const auto&, const std::string& path) {
         // Filled before the chmod, because an ordinary user could not write the bytes into a 0444
         // file afterwards.
         dbtest::WriteAll(BackupPathFor(path), Bytes(2000, 0x42));
         Chmod(BackupPathFor(path), 0444);
     },
     false, DB_BACKUP_FAILED,
     "The backup file \"{backup}\" cannot be written, so \"{file}\" was not changed. Reason: "
     "Permission denied."},
    // Made between Open and Save: the new content is written first, then
    // found to have no backup, and goes again.
    {"folder_in_place_of_the_backup",
     [](const auto&, const std::string& path) { fs::create_directory(BackupPathFor(path)); }, false,
     DB_BACKUP_FAILED,
     "The backup file \"{backup}\" cannot be written, so \"{file}\" was not changed. Reason: Is "
     "a directory."},
    // As an ordinary user, write bits that are not the user's do not count.
    {"file_of_another_user",
     [](const testline::TempDir& dir, const std::string& path) {
         // The folder lets everyone write, which leaves the file's mode as the one reason to
         // refuse: 0644 gives others only the read bit.
         Chmod(dir.path(), 0777);
         Chmod(path, 0644);
     },
     true, DB_READ_ONLY,
     "The file \"{file}\" is read-only, so it was not saved. Reason: Permission denied."},
    {"folder_of_another_user",
     [](const testline::TempDir& dir, const std::string& path) {
         // The reverse of the row before: 0666 lets everyone write the file, but 0755 keeps others
         // from creating or renaming anything in the folder, so the folder is what gets the blame.
         Chmod(dir.path(), 0755);
         Chmod(path, 0666);
     },
     true, DB_FOLDER_READ_ONLY,
     "The folder holding \"{file}\" may not be written into, so \"{file}\" was not saved. "
     "Reason: Permission denied."},
    // A sticky folder lets no one but the owner rename a file over another's.
    {"file_of_another_user_in_a_sticky_folder",
     [](const testline::TempDir& dir, const std::string& path) {
         // Both modes let everyone write, so plain permission checks pass and only the sticky bit
         // stands in the way. The system reports that as EPERM, hence "Operation not permitted"
         // where the other rows have "Permission denied".
         Chmod(dir.path(), 01777);
         Chmod(path, 0666);
     },
     true, DB_READ_ONLY,
     "The file \"{file}\" is read-only, so it was not saved. Reason: Operation not permitted."},
};

class SaveRefusalTest : public ::testing::TestWithParam<SaveRefusal> {};

// The order matters: load, edit, arrange, take the folder's state, save. Arranging before the load
// would test opening instead of saving, and taking the state before arranging would count the
// row's own changes as the save's.
TEST_P(SaveRefusalTest, SaysWhyAndChangesNothing) {
    const SaveRefusal& r = GetParam();
    if (r.asNobody && !dbtest::RunningAsRoot()) {
        GTEST_SKIP() << "needs root to save as another user";
    }
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    // Gives every row the same starting mode, whatever the umask made of the new file.
    Chmod(path, 0644);
    ChannelDb db;
    ASSERT_EQ(db.SetPath(path), 1);
    ASSERT_EQ(db.Load(), DB_OK);
    // Makes the content in memory differ from the file, so that a write that went through would
    // show. Seven bytes are the six letters and the closing NUL.
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    r.arrange(dir, path);
    const auto before = dbtest::FolderState(dir.path());

    // The text is made right after Save, while m_lastError still holds its reason. Number and text
    // travel as one string, so the check below is the same whether the lambda runs directly or
    // through AsNobody.
    auto save = [&db, &path] {
        const DbResult result = db.Save();
        return std::to_string(result) + " " + DbResultText(result, path, db.m_lastError);
    };
    const std::string got = r.asNobody ? dbtest::AsNobody(save) : save();
    EXPECT_EQ(got, std::to_string(r.expected) + " " + Fill(r.message, path));
    EXPECT_EQ(dbtest::FolderState(dir.path()), before);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Saves, SaveRefusalTest, ::testing::ValuesIn(kSaveRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveRefusal, StampingTheCrcsOfAReadOnlyFileIsRefusedToo) {
    mkchannels::Params params;
    params.rightCrcs = false; // so that stamping has something to write
    const auto file = dbtest::Make(params);
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    ASSERT_EQ(db.SetPath(path), 1);
    ASSERT_EQ(db.Load(), DB_OK);
    // Taken away after the load, so it is the stamping that meets the read-only file. The read
    // bits stay, since the file is read back below.
    Chmod(path, 0440);
    EXPECT_EQ(db.StampSectionCrcs(), DB_READ_ONLY);
    EXPECT_EQ(db.m_lastError, EACCES);
    EXPECT_TRUE(dbtest::ReadAll(path) == file.bytes);
    // The file alone in its folder: neither a backup nor a temporary file was left by the refused
    // call.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bin"}));
    // Writable again, the same call goes through and forgets the old reason.
    Chmod(path, 0640);
    EXPECT_EQ(db.StampSectionCrcs(), DB_OK);
    EXPECT_EQ(db.m_lastError, 0);
    // The layout from before the stamping still applies, as stamping fills in CRCs and moves no
    // section.
    EXPECT_TRUE(dbtest::CrcsRight(dbtest::ReadAll(path), file.layout));
}

// Save As copies the current file over the chosen one first; that copy is
// refused the same way.
struct CopyRefusal {
    const char* name;
    // Returns the path to copy to; the source is dir/aci.bin.
    std::function<std::string(const testline::TempDir& dir)> arrange;
    DbResult expected;
    const char* message;
};

// The target differs in each row but the last, where the target is fine and the source is missing.
const CopyRefusal kCopyRefusals[] = {
    {"read_only_file_chosen",
     [](const testline::TempDir& dir) {
         dbtest::WriteAll(dir.File("old.bin"), Bytes(3000, 0x11));
         Chmod(dir.File("old.bin"), 0444);
         return dir.File("old.bin");
     },
     DB_READ_ONLY,
     "The file \"{file}\" is read-only, so it was not saved. Reason: Permission denied."},
    {"read_only_folder_chosen",
     [](const testline::TempDir& dir) {
         fs::create_directory(dir.File("shut"));
         Chmod(dir.File("shut"), 0555);
         // The file itself does not exist yet, so only the folder's mode can be the reason.
         return dir.File("shut/new.bin");
     },
     DB_FOLDER_READ_ONLY,
     "The folder holding \"{file}\" may not be written into, so \"{file}\" was not saved. "
     "Reason: Permission denied."},
    {"folder_chosen",
     [](const testline::TempDir& dir) {
         // A folder as the target counts as a failed write here, while Save reports a folder in
         // place of its own file as one that cannot be opened.
         fs::create_directory(dir.File("folder.bin"));
         return dir.File("folder.bin");
     },
     DB_WRITE_FAILED, "The file \"{file}\" cannot be written. Reason: Is a directory."},
    {"missing_folder_chosen", [](const testline::TempDir& dir) { return dir.File("no/new.bin"); },
     DB_WRITE_FAILED, "The file \"{file}\" cannot be written. Reason: No such file or directory."},
    {"current_file_gone",
     [](const testline::TempDir& dir) {
         fs::remove(dir.File("aci.bin"));
         return dir.File("new.bin");
     },
     DB_COPY_UNREADABLE,
     "The current channel data file cannot be read, so \"{file}\" was not written. Reason: No "
     "such file or directory."},
};

TEST(SaveRefusal, SaveAsSaysWhyAndChangesNothing) {
    const auto file = dbtest::Make(mkchannels::Params{});
    for (const CopyRefusal& c : kCopyRefusals) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that one row's modes and leftovers do not reach the next.
        testline::TempDir dir;
        dbtest::WriteAll(dir.File("aci.bin"), file.bytes);
        const std::string to = c.arrange(dir);
        const auto before = dbtest::FolderState(dir.path());
        // Only one row makes this folder; in the others both looks at it find the same missing
        // path.
        const auto beforeShut = dbtest::FolderState(dir.File("shut"));
        // No errno value is -1, so the reason in the text comes out right only if CopyChannelFile
        // stores one.
        int error = -1;
        const DbResult result = CopyChannelFile(dir.File("aci.bin"), to, &error);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(DbResultText(result, to, error), Fill(c.message, to));
        EXPECT_EQ(dbtest::FolderState(dir.path()), before);
        EXPECT_EQ(dbtest::FolderState(dir.File("shut")), beforeShut);
    }
}

} // namespace
