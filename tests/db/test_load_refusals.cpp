// Files that cannot be a channel list are refused as a whole: the database is
// left empty and the result says why.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using dbtest::Bytes;

struct Refusal {
    const char* name;
    bool r1a;
    int sectionCount;
    std::function<void(Bytes&, const mkchannels::Layout&)> damage;
    DbResult expected;
};

void Truncate(Bytes& b, std::size_t length) {
    b.resize(length);
}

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
         dbtest::SetField(b, 2, dbtest::SIZE_FIELD, std::to_string(168 + 8 * 3272 - 1));
     },
     DB_SECTION2_SMALL},
    {"section2_too_small_r1a", true, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 2, dbtest::SIZE_FIELD, "$3337"); },
     DB_SECTION2_SMALL},
    {"section1_beyond_the_end", false, 4,
     [](Bytes& b, const auto&) {
         dbtest::SetField(b, 1, dbtest::OFFSET_FIELD, std::to_string(b.size() - 16000));
     },
     DB_BEYOND_END},
    {"section0_negative", false, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 0, dbtest::OFFSET_FIELD, "4294967295"); },
     DB_BEYOND_END},
    {"section3_beyond_the_end_when_wrapped", true, 4,
     [](Bytes& b, const auto&) {
         dbtest::SetField(b, 3, dbtest::OFFSET_FIELD, std::to_string(b.size() - 100));
     },
     DB_BEYOND_END},
    {"crc_of_section_7_beyond_the_end", false, 9,
     [](Bytes& b, const auto&) {
         dbtest::SetField(b, 7, dbtest::CRC_LENGTH_FIELD, std::to_string(b.size()));
     },
     DB_BEYOND_END},
    {"crc_length_putting_the_crc_before_the_file", false, 4,
     [](Bytes& b, const auto&) { dbtest::SetField(b, 0, dbtest::CRC_LENGTH_FIELD, "$FFFFF000"); },
     DB_BEYOND_END},
    {"table_starting_at_the_section_end_needs_section3", false, 4,
     [](Bytes& b, const auto&) {
         dbtest::SetField(b, 2, dbtest::SIZE_FIELD, std::to_string(168 + 8 * 3272));
     },
     DB_BEYOND_END},
};

class LoadRefusal : public ::testing::TestWithParam<Refusal> {};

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
    EXPECT_EQ(db.m_capacity, CAP_INITIAL);
}

TEST_P(LoadRefusal, LeavesTheDatabaseEmpty) {
    const Refusal& r = GetParam();
    mkchannels::Params params;
    params.r1a = r.r1a;
    params.sectionCount = r.sectionCount;
    const auto file = dbtest::Make(params);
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
    EXPECT_TRUE(g_fileImage.empty());
    EXPECT_EQ(dbtest::ReadAll(bad), bytes); // and nothing was written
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
    EXPECT_EQ(db.Load(), DB_CANNOT_OPEN); // no path at all
    // A FIFO is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.File("fifo.bin").c_str(), 0600), 0);
    db.SetPath(dir.File("fifo.bin"));
    EXPECT_EQ(db.Load(), DB_CANNOT_OPEN);
    ExpectEmpty(db);
}

TEST(LoadRefusalFiles, AFileOfExactlyTheImageSizeLoads) {
    auto file = dbtest::Make(mkchannels::Params{});
    file.bytes.resize(IMAGE_MAX, 0x33);
    ChannelDb db;
    EXPECT_EQ(db.LoadImage(file.bytes), DB_OK);
}

TEST(LoadRefusalFiles, ACrcLengthOfZeroIsAccepted) {
    auto file = dbtest::Make(mkchannels::Params{});
    dbtest::SetField(file.bytes, 3, dbtest::CRC_LENGTH_FIELD, "0");
    ChannelDb db;
    EXPECT_EQ(db.LoadImage(file.bytes), DB_OK);
}

TEST(LoadRefusalFiles, EveryResultHasASentenceNamingTheFile) {
    const DbResult failures[] = {DB_CANNOT_OPEN,   DB_TOO_SHORT,      DB_TOO_LONG,
                                 DB_FEW_SECTIONS,  DB_SECTION2_SMALL, DB_BEYOND_END,
                                 DB_PATH_TOO_LONG, DB_NO_BACKUP_NAME, DB_BACKUP_FAILED,
                                 DB_WRITE_FAILED,  DB_COPY_UNREADABLE};
    std::vector<std::string> seen;
    for (DbResult r : failures) {
        const std::string text = DbResultText(r, "/data/digital.bin");
        EXPECT_NE(text.find("\"/data/digital.bin\""), std::string::npos) << text;
        EXPECT_EQ(text.back(), '.') << text;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << text;
        seen.push_back(text);
    }
    EXPECT_NE(DbResultText(DB_BACKUP_FAILED, "/data/digital.bin").find("\"/data/digital.bak\""),
              std::string::npos);
    EXPECT_FALSE(DbResultText(DB_NOT_LOADED, "").empty());
}

} // namespace
