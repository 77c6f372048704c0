// SPDX-License-Identifier: GPL-3.0-or-later
// A saved file stays the same kind of file: its owner, group and permission
// bits are kept, and a symbolic link stays a link whose target is written.

#include "tests/db/db_test_files.h"

#include "db/file_replace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using dbtest::Bytes;
namespace fs = std::filesystem;

// These tests write channel files to disk and check that what surrounds the content survives:
// owner, group, mode bits, links, second names and extended attributes. Most build an image with
// dbtest::Make, write it into a temporary folder, load it into a ChannelDb, change the first
// channel's name and run Save followed by StampSectionCrcs. NatureOfFile takes a snapshot before
// and after, so two Nature values can be compared as a whole, while HoldsEdit proves that the new
// content really reached the disk. Exact folder listings then show that no helper file stayed
// behind. Cases that give files to another user need root and are skipped without it.
struct Nature {
    unsigned mode;
    unsigned uid;
    unsigned gid;
    bool operator==(const Nature&) const = default;
};

// GoogleTest prints a failed comparison through this operator. std::oct sticks to the stream, so
// std::dec has to follow the mode, or an owner of 65534 would come out in octal.
std::ostream& operator<<(std::ostream& out, const Nature& n) {
    return out << "mode 0" << std::oct << n.mode << std::dec << " owner " << n.uid << ":" << n.gid;
}

// lstat looks at the name itself and does not follow a link. The mask 07777 drops the file type
// and keeps the set-id and sticky bits with the nine permission bits. EXPECT is used because
// ASSERT cannot stand in a function that returns a value; on failure the zeroed st gives an
// all-zero Nature.
Nature NatureOfFile(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return {static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// A failed ASSERT leaves only this helper, and the calling test goes on.
void Open(ChannelDb& db, const std::string& path) {
    ASSERT_EQ(db.SetPath(path), 1);
    ASSERT_EQ(db.Load(), DB_OK);
}

DbResult SaveBoth(ChannelDb& db) {
    const DbResult saved = db.Save();
    return saved != DB_OK ? saved : db.StampSectionCrcs();
}

// The name field starts 15 bytes into the channel table. The size test comes first so that memcmp
// never reads past a short file. The terminator is not compared, so a longer name that begins with
// the same letters matches too.
bool HoldsEdit(const std::string& path, const mkchannels::Layout& layout, const char* name) {
    const Bytes bytes = dbtest::ReadAll(path);
    return bytes.size() > layout.channelTable + 15 + std::strlen(name) &&
           std::memcmp(bytes.data() + layout.channelTable + 15, name, std::strlen(name)) == 0;
}

struct KeptCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    unsigned mode;
    bool ownedByNobody; // needs root to arrange
};

const KeptCase kKept[] = {
    {"owner_only", 0600, false},
    {"group_may_read", 0640, false},
    {"group_may_write", 0664, false},
    {"owner_only_of_another_user", 0600, true},
    {"group_may_read_of_another_user", 0640, true},
    // A change of owner clears these two bits; they must come back.
    {"set_id_bits_of_another_user", 06750, true},
};

class SaveKeeps : public ::testing::TestWithParam<KeptCase> {};

TEST_P(SaveKeeps, OwnerGroupAndModeOfTheFileAndGivesThemToANewBackup) {
    const KeptCase& c = GetParam();
    if (c.ownedByNobody && !dbtest::RunningAsRoot()) {
        GTEST_SKIP() << "needs root to give a file away";
    }
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    if (c.ownedByNobody) {
        ASSERT_EQ(::chown(path.c_str(), dbtest::NOBODY, dbtest::NOBODY), 0);
    }
    // The mode is set after the owner, since chown would clear set-id bits again: 06750 set first
    // would be left as 0750.
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const Nature before = NatureOfFile(path);
    // Makes sure the file system took all the bits; otherwise the later comparisons would prove
    // less than the case claims.
    ASSERT_EQ(before.mode, c.mode);

    ChannelDb db;
    Open(db, path);
    // Seven bytes are the six letters and the terminating zero.
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(HoldsEdit(path, file.layout, "EDITED"));
    EXPECT_EQ(NatureOfFile(path), before);
    EXPECT_EQ(NatureOfFile(dir.File("digital.bak")), before);

    // The second save replaces both files once more.
    std::memcpy(db.m_channels[0].name, "AGAIN", 6);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(HoldsEdit(path, file.layout, "AGAIN"));
    // The backup now holds what the first save wrote, so it was made anew and is not left over
    // from that save.
    EXPECT_TRUE(HoldsEdit(dir.File("digital.bak"), file.layout, "EDITED"));
    EXPECT_EQ(NatureOfFile(path), before);
    EXPECT_EQ(NatureOfFile(dir.File("digital.bak")), before);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Files, SaveKeeps, ::testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveKeepsFile, AnOrdinaryUserKeepsTheGroupWhereTheOwnerCannotBeKept) {
    // Root's file, writable by its group, saved by a member of that group:
    // the new file is the saving user's, but keeps the group, although the
    // folder would give a new file another one.
    if (!dbtest::RunningAsRoot()) {
        GTEST_SKIP() << "needs root to set up the owners";
    }
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    dbtest::WriteAll(path, file.bytes);
    ASSERT_EQ(::chown(dir.path().c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 02777), 0); // new files get group 0
    ASSERT_EQ(::chown(path.c_str(), 0, dbtest::NOBODY), 0);
    // The saving user is not the owner, so write access comes from the group bits of 0664 alone.
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    ChannelDb db;
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    // The file is loaded as root and only the save runs as the other user. The result travels back
    // as text, hence the comparison with std::to_string(DB_OK).
    const std::string result = dbtest::AsNobody([&db] { return std::to_string(SaveBoth(db)); });
    EXPECT_EQ(result, std::to_string(DB_OK));
    EXPECT_TRUE(HoldsEdit(path, file.layout, "EDITED"));
    // Only the owner differs from the set-up: 0 becomes NOBODY, while group and mode stay.
    const Nature expected{0664, dbtest::NOBODY, dbtest::NOBODY};
    EXPECT_EQ(NatureOfFile(path), expected);
    EXPECT_EQ(NatureOfFile(dir.File("digital.bak")), expected);
}

TEST(SaveKeepsFile, ALinkIntoAnotherFolderIsWrittenThroughAndStaysALink) {
    // links/digital.bin -> ../store/real.bin, reached through a second link.
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    fs::create_directory(dir.File("links"));
    fs::create_directory(dir.File("store"));
    const std::string real = dir.File("store/real.bin");
    dbtest::WriteAll(real, file.bytes);
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // A relative target is resolved from the folder the link lies in, so "../store" starts at
    // links/, not at the working directory.
    fs::create_symlink("../store/real.bin", dir.File("links/digital.bin"));
    fs::create_symlink("links/digital.bin", dir.File("chain.bin"));

    ChannelDb db;
    Open(db, dir.File("chain.bin"));
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    EXPECT_TRUE(HoldsEdit(real, file.layout, "EDITED"));
    EXPECT_EQ(NatureOfFile(real).mode, 0640u);
    // Both links still read as before; the backup lies next to the name that
    // was opened, and the target's folder holds nothing new.
    EXPECT_EQ(fs::read_symlink(dir.File("chain.bin")), "links/digital.bin");
    EXPECT_EQ(fs::read_symlink(dir.File("links/digital.bin")), "../store/real.bin");
    EXPECT_TRUE(dbtest::ReadAll(dir.File("chain.bak")) == file.bytes);
    EXPECT_FALSE(fs::is_symlink(dir.File("chain.bak")));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"chain.bak", "chain.bin", "links", "store"}));
    EXPECT_EQ(dbtest::FolderState(dir.File("links")).size(), 1u);
    EXPECT_EQ(dbtest::FolderState(dir.File("store")).size(), 1u);
}

TEST(SaveKeepsFile, SaveAsOntoALinkWritesItsTarget) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string from = dir.File("aci.bin");
    dbtest::WriteAll(from, file.bytes);
    // The target begins as 3000 filler bytes, so equality with the image afterwards shows that
    // both content and length were replaced.
    dbtest::WriteAll(dir.File("real.bin"), Bytes(3000, 0x77));
    fs::create_symlink("real.bin", dir.File("digital.bin"));
    ASSERT_EQ(CopyChannelFile(from, dir.File("digital.bin")), DB_OK);
    EXPECT_EQ(fs::read_symlink(dir.File("digital.bin")), "real.bin");
    EXPECT_TRUE(dbtest::ReadAll(dir.File("real.bin")) == file.bytes);
    // No .bak is expected here: CopyChannelFile replaces the target without making a backup.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"aci.bin", "digital.bin", "real.bin"}));
}

TEST(SaveKeepsFile, ALinkWhoseTargetIsALinkLoopIsNotReplaced) {
    testline::TempDir dir;
    fs::create_symlink("b.bin", dir.File("a.bin"));
    fs::create_symlink("a.bin", dir.File("b.bin"));
    const auto before = dbtest::FolderState(dir.path());
    // a.bin and b.bin point at each other, so no real file can be found. The result is an errno
    // value, and both links must survive, not be overwritten by a regular file.
    EXPECT_EQ(ReplaceFileContent(dir.File("a.bin"), Bytes(2000, 1), FileNature{}), ELOOP);
    EXPECT_EQ(dbtest::FolderState(dir.path()), before);
}

} // namespace

namespace {

// A file with a second name keeps it: every name reads the saved content,
// once the backup and the version are safely written.
TEST(SaveKeepsFile, HardLinksStayOneFile) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir, history;
    const std::string path = dir.File("aci.bin");
    dbtest::WriteAll(path, file.bytes);
    ASSERT_EQ(::link(path.c_str(), dir.File("other-name.bin").c_str()), 0);
    ChannelDb db;
    // The history goes to a folder of its own, so nothing written there can show up in dir.List()
    // below.
    db.m_historyRoot = history.path();
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Renaming a new file over the path would leave it with a count of 1 and the other name with
    // the old content. A count of 2 and equal bytes show that both names still share one file.
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_TRUE(dbtest::ReadAll(dir.File("other-name.bin")) == dbtest::ReadAll(path));
    EXPECT_TRUE(HoldsEdit(path, file.layout, "EDITED"));
    // The old bytes here also prove that the backup is a separate file and not a third name for
    // the saved one.
    EXPECT_TRUE(dbtest::ReadAll(dir.File("aci.bak")) == file.bytes);
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"aci.bak", "aci.bin", "other-name.bin"}));
}

// Extended attributes go with the content to the file that replaces it,
// where the file system has them.
TEST(SaveKeepsFile, ExtendedAttributesAreKept) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir, history;
    const std::string path = dir.File("aci.bin");
    dbtest::WriteAll(path, file.bytes);
    // Four bytes are stored, without a terminator.
    if (::setxattr(path.c_str(), "user.lumetra.note", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "no user attributes on this file system";
    }
    ChannelDb db;
    db.m_historyRoot = history.path();
    Open(db, path);
    std::memcpy(db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(SaveBoth(db), DB_OK);
    // The zeroed buffer supplies the terminator that EXPECT_STREQ needs after the four bytes read.
    char value[16] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.lumetra.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
}

TEST(DamagedPath, SaysWhatTheFileIsAndKeepsItsEnding) {
    // An ending .bin in either case shown moves behind the inserted words and keeps its letters.
    // Other names get the words appended whole, and so does a name that is nothing but ".bin", as
    // it has no stem to put in front.
    const std::pair<std::string, std::string> cases[] = {
        {"/pc/aci.bin", "/pc/aci.received-damaged.bin"},
        {"aci.BIN", "aci.received-damaged.BIN"},
        {"/pc/notes.txt", "/pc/notes.txt.received-damaged"},
        {"/pc/.bin", "/pc/.bin.received-damaged"},
    };
    for (const auto& [path, damaged] : cases) {
        EXPECT_EQ(DamagedPathFor(path), damaged) << path;
    }
}

} // namespace
