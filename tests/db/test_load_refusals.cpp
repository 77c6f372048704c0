// SPDX-License-Identifier: GPL-3.0-or-later
// Files that cannot be a channel list are refused as a whole: the database is
// left empty and the result says why.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using dbtest::Bytes;

// Checks that a damaged or unopenable file leaves the database with nothing from an earlier load.
// The table-driven tests take a generated good file, load it, then point the same database at a
// bad path and compare the result, the members and the folder with what is expected. Damaged
// content goes through both Load and LoadImage, while the unreadable paths also check the errno
// value and the finished message. The remaining tests pin accepted limits, such as a file of
// exactly IMAGE_MAX bytes, and the wording of DbResultText. A refused load also clears the path,
// so SetPath has to come before each new attempt.
struct Refusal {
    // Becomes the test's name through the generator lambda, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    bool r1a;
    // A row that edits section 4 or 7 needs a larger count than 4, so that the section table has
    // that entry.
    int sectionCount;
    // Edits a copy of the good file in place; the layout it receives still describes the undamaged
    // file.
    std::function<void(Bytes&, const mkchannels::Layout&)> damage;
    DbResult expected;
};

// The length must not exceed the current size, because resize would then pad with zeros instead of
// cutting.
void Truncate(Bytes& b, std::size_t length) {
    b.resize(length);
}

// Each row spoils one property of a good file and names the refusal it must cause. The header
// takes 62 bytes and each section entry 119, so with four sections the table ends at 62 + 476 =
// 538; the lengths 61 and 537 are each one byte short of a limit.
const Refusal kRefusals[] = {
    {"shorter_than_the_header", false, 4, [](Bytes& b, const auto&) { Truncate(b, 61); },
     DB_TOO_SHORT},
    {"empty", false, 4, [](Bytes& b, const auto&) { Truncate(b, 0); }, DB_TOO_SHORT},
    {"shorter_than_the_section_table", false, 4,
     [](Bytes& b, const auto&) { Truncate(b, 62 + 4 * 119 - 1); }, DB_TOO_SHORT},
    {"cut_inside_the_channel_table", false, 4,
     [](Bytes& b, const auto& l) { Truncate(b, l.channelTable + 1000); }, DB_BEYOND_END},
    {"cut_before_the_last_crc_ends", false, 4,
     [](Bytes& b, const auto& l) { Truncate(b, l.sectionOffset[3] + l.crcLength[3] + 3); },
     DB_BEYOND_END},
    {"longer_than_the_image", false, 4, [](Bytes& b, const auto&) { b.resize(IMAGE_MAX + 1); },
     DB_TOO_LONG},
    {"three_sections", false, 4, [](Bytes& b, const auto&) { b[60] = '3'; }, DB_FEW_SECTIONS},
    {"letter_as_section_count", false, 4, [](Bytes& b, const auto&) { b[60] = 'A'; },
     DB_FEW_SECTIONS},
    {"section2_one_byte_too_small", false, 4,
     [](Bytes& b, const auto&) {
         // The blocks ahead of the channel table need 168 + 8 * 3272 = 26344 bytes of section 2,
         // and this gives 26343. The last row of the table uses 26344 and gets past this check.
         dbtest::SetField(b, 2, dbtest::SIZE_FIELD, std::to_string(168 + 8 * 3272 - 1));
     },
     DB_SECTION2_SMALL},
    {"section2_too_small_r1a", true, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 2, dbtest::SIZE_FIELD, "$3337"); },
     DB_SECTION2_SMALL},
    {"section1_beyond_the_end", false, 4,
     [](Bytes& b, const auto&) {
         // Section 1 needs 16200 bytes: 5000 for the name slots and 11200 for the block after
         // them. Only 16000 are left before the end.
         dbtest::SetField(b, 1, dbtest::OFFSET_FIELD, std::to_string(b.size() - 16000));
     },
     DB_BEYOND_END},
    {"section0_negative", false, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 0, dbtest::OFFSET_FIELD, "4294967295"); },
     DB_BEYOND_END},
    {"section3_beyond_the_end_when_wrapped", true, 4,
     [](Bytes& b, const auto&) {
         // With r1a set the last 152 bytes of the channel table lie in section 3, and this offset
         // leaves it only 100.
         dbtest::SetField(b, 3, dbtest::OFFSET_FIELD, std::to_string(b.size() - 100));
     },
     DB_BEYOND_END},
    {"crc_of_section_7_beyond_the_end", false, 9,
     [](Bytes& b, const auto&) {
         // The CRC is stored at offset plus CRC length, so a length equal to the file size puts it
         // past the end wherever section 7 starts. Sections that hold no edited block are checked
         // too.
         dbtest::SetField(b, 7, dbtest::CRC_LENGTH_FIELD, std::to_string(b.size()));
     },
     DB_BEYOND_END},
    {"crc_length_putting_the_crc_before_the_file", false, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 0, dbtest::CRC_LENGTH_FIELD, "$FFFFF000"); },
     DB_BEYOND_END},
    // Save would write these CRCs or blocks over the layout itself.
    {"crc_slot_over_the_section_count", false, 5,
     [](Bytes& b, const auto&) {
         // Offset 0 and length 58 put the four CRC bytes at 58..61, which takes in byte 60, the
         // section count.
         dbtest::SetField(b, 4, dbtest::OFFSET_FIELD, "0");
         dbtest::SetField(b, 4, dbtest::CRC_LENGTH_FIELD, "58");
     },
     DB_CRC_IN_TABLE},
    {"crc_slot_inside_the_section_table", false, 5,
     [](Bytes& b, const auto&) {
         // 62 + 119 + 44 = 225, so the CRC would land at byte 44 of the second section entry.
         dbtest::SetField(b, 4, dbtest::OFFSET_FIELD, "0");
         dbtest::SetField(b, 4, dbtest::CRC_LENGTH_FIELD, std::to_string(62 + 119 + 44));
     },
     DB_CRC_IN_TABLE},
    {"satellites_inside_the_section_table", false, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 0, dbtest::OFFSET_FIELD, "100"); },
     DB_BLOCK_IN_TABLE},
    // A CRC length that wraps below zero brings the CRC into the layout too.
    {"crc_stored_over_the_section_count", false, 4,
     [](Bytes& b, const auto& l) {
         // The 32-bit sum of offset and length wraps: offset + 2^32 - (offset - 58) leaves 58.
         const std::uint64_t back = l.sectionOffset[0] - 58; // to bytes 58..61
         dbtest::SetField(b, 0, dbtest::CRC_LENGTH_FIELD, std::to_string((1ull << 32) - back));
     },
     DB_CRC_IN_TABLE},
    {"crc_inside_the_header", false, 4,
     [](Bytes& b, const auto& l) {
         // The same wrap as above, ending at 20, so the CRC would cover header bytes 20..23.
         dbtest::SetField(b, 3, dbtest::CRC_LENGTH_FIELD,
                          std::to_string((1ull << 32) - (l.sectionOffset[3] - 20)));
     },
     DB_CRC_IN_TABLE},
    {"table_starting_at_the_section_end_needs_section3", false, 4,
     [](Bytes& b, const auto&) {
         // 26344 bytes are just enough for the blocks before the channel table. The table then
         // starts where section 2 ends, and its 3272 * 32 = 104704 bytes would have to come from
         // section 3.
         dbtest::SetField(b, 2, dbtest::SIZE_FIELD, std::to_string(168 + 8 * 3272));
     },
     DB_BEYOND_END},
};

class LoadRefusal : public ::testing::TestWithParam<Refusal> {};

// Uses EXPECT throughout, so one run reports every member that was left behind. A new member of
// ChannelDb that holds loaded data needs a line here.
void ExpectEmpty(const ChannelDb& db) {
    EXPECT_TRUE(db.m_path.empty());
    EXPECT_FALSE(db.m_header);
    EXPECT_TRUE(db.m_sections.empty());
    EXPECT_TRUE(db.m_headWord.empty());
    EXPECT_TRUE(db.m_sats.empty());
    EXPECT_TRUE(db.m_satNames.empty());
    EXPECT_TRUE(db.m_tps.empty());
    EXPECT_TRUE(db.m_favNames.empty());
    EXPECT_TRUE(db.m_block15.empty());
    EXPECT_TRUE(db.m_order.empty());
    EXPECT_TRUE(db.m_favs.empty());
    EXPECT_TRUE(db.m_channels.empty());
    EXPECT_EQ(db.m_satCount, 0);
    // The capacity goes back to its starting value, not to zero.
    EXPECT_EQ(db.m_capacity, CAP_INITIAL);
}

TEST_P(LoadRefusal, LeavesTheDatabaseEmpty) {
    const Refusal& r = GetParam();
    mkchannels::Params params;
    params.r1a = r.r1a;
    params.sectionCount = r.sectionCount;
    const auto file = dbtest::Make(params);
    // A copy, because file.bytes must stay good for good.bin.
    Bytes bytes = file.bytes;
    r.damage(bytes, file.layout);

    testline::TempDir dir;
    const std::string good = dir.File("good.bin");
    const std::string bad = dir.File("bad.bin");
    dbtest::WriteAll(good, file.bytes);
    dbtest::WriteAll(bad, bytes);
    ChannelDb db;
    db.SetPath(good);
    ASSERT_EQ(db.Load(), DB_OK); // something loaded before, which must go
    db.SetPath(bad);
    EXPECT_EQ(db.Load(), r.expected);
    ExpectEmpty(db);
    // The image buffer is global, not a member, so ExpectEmpty does not cover it.
    EXPECT_TRUE(g_fileImage.empty());
    EXPECT_EQ(dbtest::ReadAll(bad), bytes); // and nothing was written
    // No backup or temporary file may appear beside the two inputs.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"bad.bin", "good.bin"}));

    // The in-memory form refuses the same way.
    ChannelDb memory;
    EXPECT_EQ(memory.LoadImage(bytes), r.expected);
    ExpectEmpty(memory);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadRefusalFiles, MissingFileAndFolderCannotBeOpened) {
    testline::TempDir dir;
    ChannelDb db;
    db.SetPath(dir.File("none.bin"));
    EXPECT_EQ(db.Load(), DB_CANNOT_OPEN);
    ExpectEmpty(db);
    db.SetPath(dir.path());
    EXPECT_EQ(db.Load(), DB_CANNOT_OPEN);
    ExpectEmpty(db);
    // The refusal before this one cleared the path, so this call runs without one.
    EXPECT_EQ(db.Load(), DB_CANNOT_OPEN); // no path at all
    // A FIFO is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo.bin").c_str(), 0600), 0);
    db.SetPath(dir.File("fifo.bin"));
    EXPECT_EQ(db.Load(), DB_NOT_A_FILE);
    ExpectEmpty(db);
    // ... and so is a device, each told for what it is.
    EXPECT_NE(DbResultText(DB_NOT_A_FILE, dir.File("fifo.bin")).find("(a FIFO)"),
              std::string::npos);
    // Reading this device never reaches an end, so it has to be refused by its type and not by its
    // length.
    db.SetPath("/dev/zero");
    EXPECT_EQ(db.Load(), DB_NOT_A_FILE);
    EXPECT_NE(DbResultText(DB_NOT_A_FILE, "/dev/zero").find("(a device)"), std::string::npos);
}

// Files the system will not give us: the message adds the system's words.
struct Unreadable {
    const char* name;
    // Returns the path to open, given a readable channel file in dir.
    std::function<std::string(const testline::TempDir& dir, const std::string& good)> arrange;
    bool asNobody; // opened as an ordinary user; needs the tests to run as root
    // The errno value expected in m_lastError after the refusal.
    int error;
    // The system's text for that errno, without the full stop that the message adds.
    const char* words;
};

// A folder counts as a path that cannot be opened, with EISDIR, whereas a FIFO or device gives
// DB_NOT_A_FILE.
const Unreadable kUnreadable[] = {
    {"missing_file", [](const auto& dir, const auto&) { return dir.File("none.bin"); }, false,
     ENOENT, "No such file or directory"},
    {"missing_folder", [](const auto& dir, const auto&) { return dir.File("no/such.bin"); }, false,
     ENOENT, "No such file or directory"},
    {"folder", [](const auto& dir, const auto&) { return dir.path(); }, false, EISDIR,
     "Is a directory"},
    {"path_through_a_file", [](const auto&, const auto& good) { return good + "/x.bin"; }, false,
     ENOTDIR, "Not a directory"},
    {"link_to_nothing",
     [](const auto& dir, const auto&) {
         // A relative target is resolved from the link's own folder, where gone.bin does not
         // exist.
         std::filesystem::create_symlink("gone.bin", dir.File("link.bin"));
         return dir.File("link.bin");
     },
     false, ENOENT, "No such file or directory"},
    {"link_loop",
     [](const auto& dir, const auto&) {
         // The two links point at each other, so following either one never reaches a file.
         std::filesystem::create_symlink("b.bin", dir.File("a.bin"));
         std::filesystem::create_symlink("a.bin", dir.File("b.bin"));
         return dir.File("a.bin");
     },
     false, ELOOP, "Too many levels of symbolic links"},
    {"file_only_its_owner_may_read",
     [](const auto& dir, const auto& good) {
         ::chmod(dir.path().c_str(), 0755);
         ::chmod(good.c_str(), 0600);
         // The folder was opened to everyone first, so the refusal comes from the file's own mode
         // 0600.
         return good;
     },
     true, EACCES, "Permission denied"},
};

class LoadUnreadable : public ::testing::TestWithParam<Unreadable> {};

TEST_P(LoadUnreadable, SaysWhyInTheSystemsWords) {
    const Unreadable& u = GetParam();
    // Root is not held back by file modes, and only root can switch to another user, so this case
    // needs both.
    if (u.asNobody && !dbtest::RunningAsRoot()) {
        GTEST_SKIP() << "needs root to open as another user";
    }
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    const std::string good = dir.File("good.bin");
    dbtest::WriteAll(good, file.bytes);
    const std::string path = u.arrange(dir, good);
    // Taken after arrange has made its links and mode changes, so that only what Load does could
    // differ.
    const auto before = dbtest::FolderState(dir.path());

    ChannelDb db;
    db.SetPath(good);
    ASSERT_EQ(db.Load(), DB_OK);
    EXPECT_EQ(db.m_lastError, 0);
    // Packs the result, errno and message into one string, so that a direct call and one through
    // AsNobody are compared the same way.
    auto load = [&db, &path] {
        db.SetPath(path);
        const DbResult result = db.Load();
        return std::to_string(result) + " " + std::to_string(db.m_lastError) + " " +
               DbResultText(result, path, db.m_lastError);
    };
    const std::string got = u.asNobody ? dbtest::AsNobody(load) : load();
    EXPECT_EQ(got, std::to_string(DB_CANNOT_OPEN) + " " + std::to_string(u.error) +
                       " The channel data file \"" + path +
                       "\" cannot be opened. Reason: " + u.words + ".");
    // The members of this db are checked only when load() was called directly; otherwise the
    // returned string is the whole evidence.
    if (!u.asNobody) {
        ExpectEmpty(db);
    }
    EXPECT_EQ(dbtest::FolderState(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadRefusalFiles, ARefusedContentHasNoSystemReason) {
    testline::TempDir dir;
    // 100 bytes are enough for the 62-byte header but not for a section table. Byte 60 is a space,
    // not a digit, so the section count is refused before the table's length matters.
    dbtest::WriteAll(dir.File("short.bin"), Bytes(100, 0x20));
    ChannelDb db;
    db.SetPath(dir.File("none.bin"));
    ASSERT_EQ(db.Load(), DB_CANNOT_OPEN);
    ASSERT_EQ(db.m_lastError, ENOENT);
    // The next refusal is about the file's content, not the system's.
    db.SetPath(dir.File("short.bin"));
    EXPECT_EQ(db.Load(), DB_FEW_SECTIONS);
    EXPECT_EQ(db.m_lastError, 0);
    // An error of 0 must read the same as no error given, with no reason added.
    EXPECT_EQ(DbResultText(DB_FEW_SECTIONS, dir.File("short.bin"), db.m_lastError),
              DbResultText(DB_FEW_SECTIONS, dir.File("short.bin")));
}

TEST(LoadRefusalFiles, AFileOfExactlyTheImageSizeLoads) {
    auto file = dbtest::Make(mkchannels::Params{});
    // The bytes added after the generated content are tolerated; one byte more is refused by the
    // row longer_than_the_image.
    file.bytes.resize(IMAGE_MAX, 0x33);
    ChannelDb db;
    EXPECT_EQ(db.LoadImage(file.bytes), DB_OK);
}

TEST(LoadRefusalFiles, ACrcLengthOfZeroIsAccepted) {
    auto file = dbtest::Make(mkchannels::Params{});
    // With length 0 the CRC's place is the section's own offset, which is still inside the file.
    dbtest::SetField(file.bytes, 3, dbtest::CRC_LENGTH_FIELD, "0");
    ChannelDb db;
    EXPECT_EQ(db.LoadImage(file.bytes), DB_OK);
}

TEST(LoadRefusalFiles, EveryResultHasASentenceNamingTheFile) {
    // Kept by hand: a new DbResult is tested here only once it is added.
    const DbResult failures[] = {DB_CANNOT_OPEN,      DB_TOO_SHORT,       DB_TOO_LONG,
                                 DB_FEW_SECTIONS,     DB_SECTION2_SMALL,  DB_BEYOND_END,
                                 DB_PATH_TOO_LONG,    DB_NO_BACKUP_NAME,  DB_BACKUP_FAILED,
                                 DB_WRITE_FAILED,     DB_COPY_UNREADABLE, DB_READ_ONLY,
                                 DB_FOLDER_READ_ONLY, DB_CRC_IN_TABLE,    DB_BLOCK_IN_TABLE};
    std::vector<std::string> seen;
    for (DbResult r : failures) {
        const std::string text = DbResultText(r, "/data/digital.bin");
        EXPECT_NE(text.find("\"/data/digital.bin\""), std::string::npos) << text;
        EXPECT_EQ(text.back(), '.') << text;
        // Looked up before the text is added, so two results sharing a sentence fail.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
        seen.push_back(text);
    }
    // A failed backup names the backup as well, with .bin turned into .bak.
    EXPECT_NE(DbResultText(DB_BACKUP_FAILED, "/data/digital.bin").find("\"/data/digital.bak\""),
              std::string::npos);
    EXPECT_FALSE(DbResultText(DB_NOT_LOADED, "").empty());
    EXPECT_NE(DbResultText(DB_READ_ONLY, "/data/digital.bin").find("read-only"), std::string::npos);
}

TEST(LoadRefusalFiles, TheSystemsReasonFollowsTheSentence) {
    const DbResult results[] = {DB_CANNOT_OPEN,     DB_BACKUP_FAILED, DB_WRITE_FAILED,
                                DB_COPY_UNREADABLE, DB_READ_ONLY,     DB_FOLDER_READ_ONLY};
    const std::pair<int, const char*> reasons[] = {{EACCES, "Permission denied"},
                                                   {ENOENT, "No such file or directory"},
                                                   {EISDIR, "Is a directory"},
                                                   {EROFS, "Read-only file system"},
                                                   {ENOSPC, "No space left on device"}};
    for (DbResult r : results) {
        for (const auto& [error, words] : reasons) {
            // The reason is appended to the unchanged sentence, so the 6 * 5 = 30 pairs need no
            // texts of their own.
            EXPECT_EQ(DbResultText(r, "/data/digital.bin", error),
                      DbResultText(r, "/data/digital.bin") + " Reason: " + words + ".");
        }
    }
}

} // namespace
