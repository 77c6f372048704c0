// SPDX-License-Identifier: GPL-3.0-or-later
// What a save leaves around the file: a file that reloads, no temporary
// files of a killed save for long, and a backup that never writes through a
// link to somewhere else.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using dbtest::Bytes;

DbResult SaveBoth(ChannelDb& db) {
    const DbResult saved = db.Save();
    const DbResult stamped = db.StampSectionCrcs();
    return saved != DB_OK ? saved : stamped;
}

// A CRC slot that lies where Save may write it: the file saves, and saved
// again still opens with the header and the section table it had.
struct Slot {
    const char* name;
    // Offset and CRC length of section 4 of five.
    std::function<std::pair<std::string, std::string>(const mkchannels::Layout&)> place;
};

const Slot kSlots[] = {
    {"right_after_the_section_table",
     [](const auto&) {
         return std::pair{std::string("0"), std::to_string(62 + 5 * 119)};
     }},
    {"over_the_first_satellite_name",
     [](const auto& l) {
         return std::pair{std::to_string(l.sectionOffset[1] - 100), std::string("100")};
     }},
};

class SavedFile : public ::testing::TestWithParam<Slot> {};

TEST_P(SavedFile, ReloadsWithItsLayoutAfterTwoSaves) {
    mkchannels::Params params;
    params.sectionCount = 5;
    const auto file = dbtest::Make(params);
    Bytes bytes = file.bytes;
    const auto [offset, length] = GetParam().place(file.layout);
    dbtest::SetField(bytes, 4, dbtest::OFFSET_FIELD, offset);
    dbtest::SetField(bytes, 4, dbtest::CRC_LENGTH_FIELD, length);
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, bytes);
    const Bytes layout(bytes.begin(), bytes.begin() + 62 + 5 * 119);
    for (int round = 0; round < 2; ++round) {
        ChannelDb db;
        db.SetPath(path);
        ASSERT_EQ(db.Load(), DB_OK) << round;
        std::memcpy(db.m_channels[0].name, "EDITED", 7);
        ASSERT_EQ(SaveBoth(db), DB_OK) << round;
        const Bytes saved = dbtest::ReadAll(path);
        EXPECT_TRUE(Bytes(saved.begin(), saved.begin() + 62 + 5 * 119) == layout) << round;
    }
    ChannelDb db;
    db.SetPath(path);
    EXPECT_EQ(db.Load(), DB_OK);
}

INSTANTIATE_TEST_SUITE_P(Slots, SavedFile, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemporaryName, IsTiedToTheFileAndFitsAFolder) {
    EXPECT_EQ(TemporaryPrefixFor("/data/digital.bin"), ".lumetra-digital.bin-");
    EXPECT_EQ(TemporaryPrefixFor("digital.bak"), ".lumetra-digital.bak-");
    const std::string longName(250, 'n');
    EXPECT_EQ(TemporaryPrefixFor("/data/" + longName).size(), 9u + 200u + 1u);
}

void Age(const std::string& path, int seconds) {
    const timespec times[2] = {{std::time(nullptr) - seconds, 0},
                               {std::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A folder after a killed save of digital.bin: its own old temporary files
// among things that only look like them.
struct Leftover {
    const char* name;
    enum Kind { FILE, FOLDER, LINK } kind;
    int age;
    bool removed;
};

const Leftover kLeftovers[] = {
    {".lumetra-digital.bin-Ab3xYz", Leftover::FILE, 3600, true},
    {".lumetra-digital.bak-Qw12er", Leftover::FILE, 3600, true},
    // A save that may still be running.
    {".lumetra-digital.bin-Run123", Leftover::FILE, 60, false},
    // Another file's, or not of the pattern.
    {".lumetra-other.bin-Ab3xYz", Leftover::FILE, 3600, false},
    {".lumetra-Ab3xYz", Leftover::FILE, 3600, false},
    {".lumetra-digital.bin-Ab3xY", Leftover::FILE, 3600, false},
    {".lumetra-digital.bin-Ab3xYz7", Leftover::FILE, 3600, false},
    {".lumetra-digital.bin-Ab3.Yz", Leftover::FILE, 3600, false},
    {"lumetra-digital.bin-Ab3xYz", Leftover::FILE, 3600, false},
    {".lumetra-digital.bin-Dir123", Leftover::FOLDER, 3600, false},
    {".lumetra-digital.bin-Lnk123", Leftover::LINK, 3600, false},
};

class StaleTemporaries : public ::testing::TestWithParam<bool> {};

TEST_P(StaleTemporaries, GoAtTheNextOpenOrSaveAndNothingElseDoes) {
    const bool save = GetParam();
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    dbtest::WriteAll(dir.File("victim.bin"), Bytes(10, 1));
    ChannelDb db;
    db.SetPath(path);
    if (save) {
        ASSERT_EQ(db.Load(), DB_OK);
    }
    for (const Leftover& l : kLeftovers) {
        const std::string at = dir.File(l.name);
        if (l.kind == Leftover::FILE) {
            dbtest::WriteAll(at, Bytes(2000, 7));
        } else if (l.kind == Leftover::FOLDER) {
            fs::create_directory(at);
        } else {
            fs::create_symlink("victim.bin", at);
        }
        Age(at, l.age);
    }
    ASSERT_EQ(save ? SaveBoth(db) : db.Load(), DB_OK);
    for (const Leftover& l : kLeftovers) {
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.File(l.name))), !l.removed) << l.name;
    }
    EXPECT_TRUE(dbtest::ReadAll(dir.File("victim.bin")) == Bytes(10, 1));
}

INSTANTIATE_TEST_SUITE_P(OpenOrSave, StaleTemporaries, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "save" : "open"; });

// A backup name that is a symbolic link: the link is replaced by the backup,
// and whatever it pointed to stays as it was (or absent).
struct BackupLink {
    const char* name;
    const char* target; // relative to the folder
    std::function<void(const std::string&)> makeTarget;
};

const BackupLink kBackupLinks[] = {
    {"to_a_file_elsewhere", "elsewhere/victim.bin",
     [](const std::string& p) { dbtest::WriteAll(p, Bytes(10, 1)); }},
    {"to_a_read_only_file", "elsewhere/victim.bin",
     [](const std::string& p) {
         dbtest::WriteAll(p, Bytes(10, 1));
         ::chmod(p.c_str(), 0444);
     }},
    {"to_nothing", "elsewhere/gone.bin", [](const std::string&) {}},
    {"to_a_folder", "elsewhere/folder", [](const std::string& p) { fs::create_directory(p); }},
};

class BackupThroughALink : public ::testing::TestWithParam<BackupLink> {};

TEST_P(BackupThroughALink, ReplacesTheLinkAndLeavesItsTarget) {
    const BackupLink& b = GetParam();
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    fs::create_directory(dir.File("elsewhere"));
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    b.makeTarget(dir.File(b.target));
    const auto before = dbtest::FolderState(dir.File("elsewhere"));
    fs::create_symlink(b.target, dir.File("digital.bak"));
    ChannelDb db;
    db.SetPath(path);
    ASSERT_EQ(db.Load(), DB_OK);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_FALSE(fs::is_symlink(dir.File("digital.bak")));
    EXPECT_TRUE(dbtest::ReadAll(dir.File("digital.bak")) == file.bytes);
    EXPECT_EQ(dbtest::FolderState(dir.File("elsewhere")), before);
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("digital.bak").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u); // a new backup, as of the file
}

INSTANTIATE_TEST_SUITE_P(Links, BackupThroughALink, ::testing::ValuesIn(kBackupLinks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
