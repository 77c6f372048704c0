// SPDX-License-Identifier: GPL-3.0-or-later
// Saving on disk: backups, the file replaced as a whole, failures that leave
// the original untouched, permissions, and the path limit.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dbtest::Bytes;
namespace fs = std::filesystem;

// Opens path as the window's Open does.
void Open(ChannelDb& db, const std::string& path) {
    ASSERT_EQ(db.SetPath(path), 1);
    // The old data is dropped after the new path is set and before Load; the path must survive
    // this call, because Load reads from it.
    db.FreeAll();
    ASSERT_EQ(db.Load(), DB_OK);
}

// Saves as the window's Save does.
DbResult SaveBoth(ChannelDb& db) {
    const DbResult saved = db.Save();
    // Returning here keeps the first failure as the result and never stamps after a save that did
    // not happen.
    if (saved != DB_OK) {
        return saved;
    }
    return db.StampSectionCrcs();
}

// stat follows links, so for a link this gives the bits of its target. A failed call is reported
// and yields 0.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(SaveFile, AnUneditedRightFileIsByteIdenticalAndItsBackupToo) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    EXPECT_EQ(db.Save(), DB_OK);
    EXPECT_EQ(db.StampSectionCrcs(), DB_OK);
    EXPECT_TRUE(dbtest::ReadAll(path) == file.bytes);
    EXPECT_TRUE(dbtest::ReadAll(dir.File("digital.bak")) == file.bytes);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"}));
}

TEST(SaveFile, AnUneditedFileWithWrongCrcsChangesOnlyInItsCrcs) {
    mkchannels::Params params;
    // The image starts with CRCs that do not match its content, so a save that merely copied them
    // would fail the CrcsRight check.
    params.rightCrcs = false;
    params.r1a = true;
    const auto file = dbtest::Make(params);
    testline::TempDir dir;
    const std::string path = dir.File("aci.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    const Bytes saved = dbtest::ReadAll(path);
    EXPECT_TRUE(dbtest::EqualOutsideCrcs(saved, file.bytes, file.layout));
    EXPECT_TRUE(dbtest::CrcsRight(saved, file.layout));
}

TEST(SaveFile, StampSectionCrcsAloneRepairsTheCrcsWithoutABackup) {
    mkchannels::Params params;
    params.rightCrcs = false;
    const auto file = dbtest::Make(params);
    testline::TempDir dir;
    const std::string path = dir.File("aci.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    // Called without a Save before it, so the stamp has to work from the file on disk alone. The
    // listing below shows that a backup belongs to Save and not to this step.
    EXPECT_EQ(db.StampSectionCrcs(), DB_OK);
    const Bytes stamped = dbtest::ReadAll(path);
    EXPECT_TRUE(dbtest::EqualOutsideCrcs(stamped, file.bytes, file.layout));
    EXPECT_TRUE(dbtest::CrcsRight(stamped, file.layout));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"aci.bin"}));
}

TEST(SaveFile, TheBackupIsOneSaveBehind) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "FIRST", 6);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    // Taken after the stamp, so the next backup has to match the first save including its
    // corrected CRCs.
    const Bytes afterFirst = dbtest::ReadAll(path);
    EXPECT_FALSE(afterFirst == file.bytes);
    EXPECT_TRUE(dbtest::ReadAll(dir.File("digital.bak")) == file.bytes);
    EXPECT_TRUE(dbtest::CrcsRight(afterFirst, file.layout));

    std::memcpy(db.m_channels[0].name, "SECOND", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(dbtest::ReadAll(dir.File("digital.bak")) == afterFirst);
    const Bytes afterSecond = dbtest::ReadAll(path);
    // Seven bytes include the terminator, so the stored name must end right after "SECOND".
    EXPECT_EQ(std::memcmp(afterSecond.data() + file.layout.channelTable + 15, "SECOND", 7), 0);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"}));
}

TEST(SaveFile, SaveThenStampGivesTheSameBytesAsOnePatchedImage) {
    // With a CRC inside another section's covered bytes, stamping twice would
    // change the file again; Save followed by StampSectionCrcs must not.
    mkchannels::Params params;
    params.sectionCount = 5;
    auto file = dbtest::Make(params);
    // This spot lies among the bytes that CRC 0 covers. Pointing the last of the five sections
    // here, with a CRC length of 0, puts that section's own CRC inside section 0.
    const std::size_t inside = file.layout.sectionOffset[0] + 4100;
    dbtest::SetField(file.bytes, 4, dbtest::OFFSET_FIELD, std::to_string(inside));
    dbtest::SetField(file.bytes, 4, dbtest::CRC_LENGTH_FIELD, "0");
    testline::TempDir dir;
    const std::string path = dir.File("f.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    db.m_tps[0].frequency = ChannelDb::Swap16(11111);
    // PatchImage applies the same edit to a copy in memory, which gives the bytes the two steps on
    // disk must produce together.
    Bytes expected = file.bytes;
    ASSERT_EQ(db.PatchImage(expected), DB_OK);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(dbtest::ReadAll(path) == expected);
    // A later stamp on its own does recompute (and here changes section 0's CRC).
    EXPECT_EQ(db.StampSectionCrcs(), DB_OK);
    // Section 4's CRC is part of what CRC 0 is computed over, so once it has been written,
    // computing CRC 0 anew gives another value. That is why the stamp right after a Save must
    // leave the file alone.
    EXPECT_FALSE(dbtest::ReadAll(path) == expected);
}

TEST(SaveFile, StampAfterSaveRunsAgainWhenTheFileChangedInBetween) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("f.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    ASSERT_EQ(db.Save(), DB_OK);
    Bytes changed = file.bytes;
    // XOR with 0xFF flips all eight bits, so the byte differs whatever it was, and the CRC 0 in
    // the file no longer fits.
    changed[file.layout.sectionOffset[0] + 4100] ^= 0xFF; // reserved, covered by CRC 0
    dbtest::WriteAll(path, changed);
    // The stamp directly after a Save may be skipped only while the file is still the one Save
    // wrote. If it relied on the earlier Save alone, the stale CRC would remain and the next check
    // would fail.
    EXPECT_EQ(db.StampSectionCrcs(), DB_OK);
    EXPECT_TRUE(dbtest::CrcsRight(dbtest::ReadAll(path), file.layout));
}

// A file that changed on disk since it was opened and can no longer hold its
// blocks is refused by both steps of a save, Save for the change itself:
// untouched, and no backup made.
struct ChangedOnDisk {
    const char* name;
    std::size_t newLength;
    // What StampSectionCrcs returns; Save gives DB_CHANGED_ON_DISK in every case.
    DbResult expected;
};

TEST(SaveFile, AFileThatNoLongerFitsIsLeftUntouchedWithoutBackup) {
    const ChangedOnDisk cases[] = {
        {"1023 bytes", 1023, DB_TOO_SHORT},
        {"too short for its blocks", 30000, DB_BEYOND_END},
        {"grown past the image", IMAGE_MAX + 1, DB_TOO_LONG},
    };
    const auto file = dbtest::Make(mkchannels::Params{});
    for (const ChangedOnDisk& c : cases) {
        SCOPED_TRACE(c.name);
        testline::TempDir dir;
        const std::string path = dir.File("digital.bin");
        dbtest::WriteAll(path, file.bytes);
        ChannelDb db;
        Open(db, path);
        Bytes changed = file.bytes;
        // Cuts the image short or, for the last case, fills it up with zero bytes to one byte past
        // IMAGE_MAX.
        changed.resize(c.newLength);
        dbtest::WriteAll(path, changed);
        // The two steps are called one by one, because SaveBoth would stop at this failure and
        // never reach the stamp.
        EXPECT_EQ(db.Save(), DB_CHANGED_ON_DISK);
        EXPECT_EQ(db.StampSectionCrcs(), c.expected);
        EXPECT_TRUE(dbtest::ReadAll(path) == changed);
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bin"}));
    }
}

TEST(SaveFile, ABackupPathThatIsAFolderLeavesTheOriginalUntouched) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    // A folder under the backup's name cannot be replaced by a file, so the backup fails. Save
    // must then stop before it touches the original, which would otherwise lose its only old copy.
    fs::create_directory(dir.File("digital.bak"));
    ChannelDb db;
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    EXPECT_EQ(db.Save(), DB_BACKUP_FAILED);
    EXPECT_TRUE(dbtest::ReadAll(path) == file.bytes);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"}));
}

TEST(SaveFile, AWriteErrorLeavesTheOriginalAndNoTemporaryFile) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    // Files may not grow past 4096 bytes: every write of the file fails. The
    // new content is written first, so not even the backup is made.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that Save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after limit and handler are restored, because the limit
    // holds for the whole process, including files the test framework may write.
    const DbResult result = db.Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, DB_WRITE_FAILED);
    EXPECT_TRUE(dbtest::ReadAll(path) == file.bytes);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bin"}));
}

TEST(SaveFile, AFolderThatCannotBeWrittenKeepsTheOriginalAndReportsIt) {
    // The file is reached through a link from a writable folder (where the
    // backup goes) into one the saving user may not write. Root may write
    // anywhere, so the save runs in a child as an unprivileged user.
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    fs::create_directory(dir.File("open"));
    fs::create_directory(dir.File("shut"));
    const std::string real = dir.File("shut/digital.bin");
    const std::string link = dir.File("open/digital.bin");
    dbtest::WriteAll(real, file.bytes);
    // The target is given as a full path, so it does not depend on the folder of the link.
    fs::create_symlink(real, link);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(dir.File("open").c_str(), 0777);
    ::chmod(dir.File("shut").c_str(), 0555);
    ::chmod(real.c_str(), 0666); // only the folder stops the save

    // Giving up root cannot be undone within a process, so it happens in a child and the parent
    // keeps its rights for the checks and the clean-up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process would no longer be allowed to change it.
        // Without root the child simply keeps its user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(100);
        }
        // The child leaves through _exit on every path, which runs no destructors, so its copy of
        // dir cannot act on the folder the parent still has to look at.
        ChannelDb db;
        db.SetPath(link);
        if (db.Load() != DB_OK) {
            ::_exit(101);
        }
        std::memcpy(db.m_channels[0].name, "EDITED", 7);
        ::_exit(static_cast<int>(db.Save()) + 50);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    // Refused before the backup is made: nothing changes anywhere.
    EXPECT_EQ(WEXITSTATUS(status), DB_FOLDER_READ_ONLY + 50);
    EXPECT_TRUE(dbtest::ReadAll(real) == file.bytes);
    EXPECT_FALSE(fs::exists(dir.File("open/digital.bak")));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"open", "shut"}));
    // dir.List() names only the top level, so the shut folder is read separately to show that no
    // temporary file was left in it.
    std::vector<std::string> shut;
    for (const auto& entry : fs::directory_iterator(dir.File("shut"))) {
        shut.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(shut, (std::vector<std::string>{"digital.bin"}));
}

TEST(SaveFile, PermissionsAreKeptForTheFileAndGivenToANewBackup) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ::chmod(path.c_str(), 0640);
    ChannelDb db;
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(ModeOf(dir.File("digital.bak")), 0640u);
    // An existing backup keeps its own bits.
    ::chmod(dir.File("digital.bak").c_str(), 0600);
    ::chmod(path.c_str(), 0604);
    // The file is now 0604 and the backup 0600. The differing bits tell whether the backup kept
    // its own mode or took the file's again.
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_EQ(ModeOf(path), 0604u);
    EXPECT_EQ(ModeOf(dir.File("digital.bak")), 0600u);
}

TEST(SaveFile, ALinkStaysALinkAndItsTargetIsSaved) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string real = dir.File("real.bin");
    const std::string link = dir.File("link.bin");
    dbtest::WriteAll(real, file.bytes);
    fs::create_symlink(real, link);
    ChannelDb db;
    Open(db, link);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(fs::is_symlink(link));
    // The vector returned by ReadAll lives until the end of the whole expression, so the pointer
    // into it is valid during memcmp.
    EXPECT_EQ(
        std::memcmp(dbtest::ReadAll(real).data() + file.layout.channelTable + 15, "EDITED", 7), 0);
    // The backup takes its name from the link that was opened, not from real.bin.
    EXPECT_TRUE(dbtest::ReadAll(dir.File("link.bak")) == file.bytes);
}

TEST(SaveFile, AFileThatIsItsOwnBackupIsNotSaved) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    // Both names now lead to one file. Writing the backup would not preserve anything apart from
    // the original, so Save has to refuse before it writes.
    ASSERT_EQ(::link(path.c_str(), dir.File("digital.bak").c_str()), 0);
    ChannelDb db;
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    EXPECT_EQ(db.Save(), DB_NO_BACKUP_NAME);
    EXPECT_TRUE(dbtest::ReadAll(path) == file.bytes);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"}));
}

TEST(SaveFile, NothingLoadedIsReported) {
    ChannelDb db;
    EXPECT_EQ(db.Save(), DB_NOT_LOADED);
    EXPECT_EQ(db.StampSectionCrcs(), DB_NOT_LOADED);
}

TEST(SaveFile, AMissingFileCannotBeSaved) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    Open(db, path);
    fs::remove(path);
    // The loaded data is still in memory, but Save does not create the file again from it: the
    // folder stays empty.
    EXPECT_EQ(db.Save(), DB_CANNOT_OPEN);
    EXPECT_EQ(db.StampSectionCrcs(), DB_CANNOT_OPEN);
    EXPECT_TRUE(dir.List().empty());
}

TEST(SetPath, RefusesMoreThan255CharactersAndNeverCuts) {
    ChannelDb db;
    const std::string longest(255, 'a');
    EXPECT_EQ(db.SetPath(longest), 1);
    EXPECT_EQ(db.m_path, longest);
    // 255 characters are accepted and 256 refused. A refusal also clears the path accepted before,
    // so a caller that ignores the 0 cannot go on working on the previous file; Load then finds
    // nothing to open.
    EXPECT_EQ(db.SetPath(std::string(256, 'a')), 0);
    EXPECT_TRUE(db.m_path.empty());
    EXPECT_EQ(db.Load(), DB_CANNOT_OPEN);
}

TEST(BackupPath, BinBecomesBakAndEveryOtherNameKeepsAllOfItself) {
    // The literal is split before "b" because b is a hex digit and would be read as part of the
    // escape \xA9.
    const std::string cut = std::string(250, 'a') + "\xC3\xA9" + "b"; // 253 bytes, é at 250
    // Only a final .bin, in any mix of cases, is replaced; other names get .bak appended, so
    // aci.bin and aci.bin.1 do not share a backup. For the long name, 253 bytes plus 4 would be
    // 257. Cutting to 251 would give 255 but split the two-byte é at 250 and 251, so the cut falls
    // at 250 and the result has 254. A path without a file name gives an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"/data/digital.bin", "/data/digital.bak"},
        {"aci.BIN", "aci.bak"},
        {"aci.Bin", "aci.bak"},
        {"aci.bin.1", "aci.bin.1.bak"},
        {"aci.bin.2", "aci.bin.2.bak"},
        {"list", "list.bak"},
        {"/data/ab", "/data/ab.bak"},
        {"digital.bak", "digital.bak.bak"},
        {"/data/\xC3\xA9", "/data/\xC3\xA9.bak"},
        // Cut to the longest name a folder takes, before the é, not inside it.
        {"/d/" + cut, "/d/" + std::string(250, 'a') + ".bak"},
        {"/data/", ""},
    };
    for (const auto& [path, backup] : cases) {
        EXPECT_EQ(BackupPathFor(path), backup) << path;
    }
}

TEST(CopyChannelFile, CopiesForSaveAsAndReportsFailures) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string from = dir.File("aci.bin");
    const std::string to = dir.File("digital.bin");
    dbtest::WriteAll(from, file.bytes);
    ::chmod(from.c_str(), 0600);
    ASSERT_EQ(CopyChannelFile(from, to), DB_OK);
    EXPECT_TRUE(dbtest::ReadAll(to) == file.bytes);
    EXPECT_EQ(ModeOf(to), 0600u);
    // The source is missing, and the listing further down shows that no empty x.bin was created
    // for it.
    EXPECT_EQ(CopyChannelFile(dir.File("none.bin"), dir.File("x.bin")), DB_COPY_UNREADABLE);
    EXPECT_EQ(CopyChannelFile(from, dir.File("no/such/folder.bin")), DB_WRITE_FAILED);
    // The name's 250 letters would fit by themselves; it is the folder in front that makes the
    // path too long.
    EXPECT_EQ(CopyChannelFile(from, dir.File(std::string(250, 'n'))), DB_PATH_TOO_LONG);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"aci.bin", "digital.bin"}));

    // Save As: copy, then name the new file and save it there.
    ChannelDb db;
    Open(db, from);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    const std::string other = dir.File("other.bin");
    // The copy has to exist before the save, since Save works on a file that is already there and
    // reports DB_CANNOT_OPEN without one.
    ASSERT_EQ(CopyChannelFile(db.m_path, other), DB_OK);
    // Only the path changes. Calling Open here would run FreeAll and Load and so throw away the
    // edit still held in memory.
    ASSERT_EQ(db.SetPath(other), 1);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(dbtest::ReadAll(from) == file.bytes);
    // The backup of the new name holds the copy as it was before the edit, so it equals the source
    // file.
    EXPECT_TRUE(dbtest::ReadAll(dir.File("other.bak")) == file.bytes);
    EXPECT_EQ(
        std::memcmp(dbtest::ReadAll(other).data() + file.layout.channelTable + 15, "EDITED", 7), 0);
}

} // namespace
