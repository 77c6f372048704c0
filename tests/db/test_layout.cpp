// SPDX-License-Identifier: GPL-3.0-or-later
// Capacity, section count and block positions, and the channel table's wrap
// into section 3.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dbtest::Bytes;

// Checks how ChannelDb derives its capacity, section count and block positions, and how it joins a
// channel table that runs past the end of section 2. Capacity and section count need only a
// header, so WithHeader sets one by hand and loads nothing. The other tests load a generated image
// and compare with the layout the generator reports. The channel table is the last block of
// section 2, and what does not fit there continues at the start of section 3.
ChannelDb WithHeader(const char* model, char sectionDigit) {
    ChannelDb db;
    ChannelFileHeader header{};
    std::memcpy(header.modelCode, model, 3);
    header.sectionCountDigit = sectionDigit;
    db.m_header = header;
    return db;
}

// The model code is compared exactly, case included. SelectCapacity both returns the capacity and
// stores it in m_capacity, so the two are checked.
TEST(Capacity, OnlyR1AGetsTheSmallCapacity) {
    struct Case {
        const char* model;
        int capacity;
    };
    for (const Case& c : {Case{"R1A", CAP_R1A}, Case{"R1B", CAP_DEFAULT}, Case{"r1A", CAP_DEFAULT},
                          Case{"   ", CAP_DEFAULT}, Case{"R1a", CAP_DEFAULT}}) {
        ChannelDb db = WithHeader(c.model, '4');
        EXPECT_EQ(db.SelectCapacity(), c.capacity) << c.model;
        EXPECT_EQ(db.m_capacity, c.capacity) << c.model;
    }
}

TEST(Capacity, BeforeAnyLoadItIsTheInitialValue) {
    ChannelDb db;
    EXPECT_EQ(db.m_capacity, CAP_INITIAL);
    EXPECT_EQ(db.m_satCount, 0);
    EXPECT_EQ(db.m_listedSatCount, 0);
    EXPECT_TRUE(db.m_path.empty());
}

// The count is a single ASCII digit. A character that is no digit gives 0, and so does a database
// without a header.
TEST(SectionCount, IsTheDigitAtHeaderByte60) {
    EXPECT_EQ(WithHeader("R1A", '4').SectionCount(), 4);
    EXPECT_EQ(WithHeader("R1A", '9').SectionCount(), 9);
    EXPECT_EQ(WithHeader("R1A", 'A').SectionCount(), 0);
    EXPECT_EQ(WithHeader("R1A", ' ').SectionCount(), 0);
    EXPECT_EQ(ChannelDb{}.SectionCount(), 0);
}

// Mixed number styles in the section table make the offsets depend on the parsing of each
// notation.
TEST(BlockOffset, FollowsTheSectionTable) {
    mkchannels::Params params;
    params.numbers = mkchannels::NumberStyle::Mixed;
    const auto file = dbtest::Make(params);
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    const auto& l = file.layout;
    const std::int64_t s0 = l.sectionOffset[0];
    const std::int64_t s1 = l.sectionOffset[1];
    const std::int64_t s2 = l.sectionOffset[2];
    const std::int64_t cap = l.capacity;
    struct Case {
        int block;
        int idx;
        std::int64_t offset;
    };
    // An index of -1 gives the start of a block; otherwise it is multiplied by the element size,
    // so block 10, index 3 adds 3 * 20 = 60 and block 12, index 5 adds 5 * 25 = 125. In block 1
    // the index does not move the offset: ReadBlock takes it as the number of entries. Block
    // numbers that are not known give -1.
    const Case cases[] = {
        {0, 1, 0},
        {1, 4, 62},
        {2, 1, s0},
        {9, 0, s0 + 4},
        {10, 3, s0 + 68 + 60},
        {11, 2, s0 + 4068 + 8},
        {12, 5, s1 + 125},
        {13, 7, s1 + 5000 + 56},
        {14, -1, s2},
        {15, -1, s2 + 128},
        {16, -1, s2 + 168},
        {16, 2, s2 + 168 + 8},
        {17, -1, s2 + 168 + 4 * cap},
        {20, -1, s2 + 168 + 8 * cap},
        {20, 1, s2 + 168 + 8 * cap + 32},
        {3, 0, -1},
        {18, 0, -1},
        {19, 0, -1},
        {21, -1, -1},
        {-1, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.BlockOffset(c.block, c.idx), c.offset) << "block " << c.block;
    }
    EXPECT_EQ(db.BlockOffset(20, -1), l.channelTable);
}

// The header and the section table lie at fixed places, 0 and 62. The other blocks hang on a
// section offset, which is not there before a load.
TEST(BlockOffset, WithoutSectionsOnlyTheFixedBlocksAreKnown) {
    ChannelDb db;
    EXPECT_EQ(db.BlockOffset(0, 1), 0);
    EXPECT_EQ(db.BlockOffset(1, 0), 62);
    EXPECT_EQ(db.BlockOffset(2, 1), -1);
    EXPECT_EQ(db.BlockOffset(20, -1), -1);
}

// The table starts 168 + 8 * 1638 = 13272 bytes into section 2, so 65536 - 13272 = 52264 bytes
// fit. The whole table takes 1638 * 32 = 52416, which leaves 152 for section 3.
TEST(ChannelTableWrap, SplitsAfter52264BytesAndReads152FromSection3) {
    mkchannels::Params params;
    params.r1a = true;
    params.channels = CAP_R1A - 1;
    const auto file = dbtest::Make(params);
    ASSERT_EQ(file.layout.sectionSize[2], 65536u);
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    ASSERT_EQ(db.m_capacity, CAP_R1A);
    const auto* table = reinterpret_cast<const std::uint8_t*>(db.m_channels.data());
    const std::size_t t = file.layout.channelTable;
    const std::size_t s3 = file.layout.sectionOffset[3];
    EXPECT_EQ(t, file.layout.sectionOffset[2] + 13272u);
    EXPECT_EQ(std::memcmp(table, file.bytes.data() + t, 52264), 0);
    EXPECT_EQ(std::memcmp(table + 52264, file.bytes.data() + s3, 152), 0);
    // Record 1633 is cut after its first 8 bytes.
    EXPECT_EQ(std::memcmp(&db.m_channels[1633], file.bytes.data() + t + 1633 * 32, 8), 0);
    // 1633 * 32 = 52256, so 8 bytes of this record fit before the cut at 52264 and the other 24
    // open section 3.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const std::uint8_t*>(&db.m_channels[1633]) + 8,
                          file.bytes.data() + s3, 24),
              0);
}

// ReadBlock fetches from the file and not from the loaded buffers, so it has to join the two parts
// as well, both for the single record on the cut and for the whole table.
TEST(ChannelTableWrap, ElementReadsFollowTheSplitToo) {
    mkchannels::Params params;
    params.r1a = true;
    const auto file = dbtest::Make(params);
    testline::TempDir dir;
    const std::string path = dir.File("wrap.bin");
    dbtest::WriteAll(path, file.bytes);
    ChannelDb db;
    db.SetPath(path);
    ASSERT_EQ(db.Load(), DB_OK);
    ChannelRecord cut{};
    ASSERT_EQ(db.ReadBlock(20, 1633, &cut), 1);
    EXPECT_EQ(std::memcmp(&cut, &db.m_channels[1633], sizeof cut), 0);
    std::vector<ChannelRecord> whole(CAP_R1A);
    ASSERT_EQ(db.ReadBlock(20, -1, whole.data()), 1);
    EXPECT_EQ(std::memcmp(whole.data(), db.m_channels.data(), CAP_R1A * 32), 0);
}

TEST(ChannelTableWrap, ATableThatFitsReadsNothingFromSection3) {
    mkchannels::Params params; // capacity 3272, Z2 131072
    const auto file = dbtest::Make(params);
    ASSERT_EQ(file.layout.sectionSize[2], 131072u);
    EXPECT_EQ(file.layout.channelTable + 3272u * 32, file.layout.sectionOffset[2] + 131048u);
    Bytes changed = file.bytes;
    // XOR with a nonzero value changes each byte of section 3, so a single byte taken from there
    // would make the two tables differ.
    for (std::size_t i = 0; i < file.layout.sectionSize[3]; ++i) {
        changed[file.layout.sectionOffset[3] + i] ^= 0x5A;
    }
    ChannelDb a;
    ChannelDb b;
    ASSERT_EQ(a.LoadImage(file.bytes), DB_OK);
    ASSERT_EQ(b.LoadImage(changed), DB_OK);
    EXPECT_EQ(std::memcmp(a.m_channels.data(), b.m_channels.data(), 3272 * 32), 0);
    EXPECT_EQ(
        std::memcmp(a.m_channels.data(), file.bytes.data() + file.layout.channelTable, 3272 * 32),
        0);
}

TEST(ChannelTableWrap, ATableEndingExactlyAtTheSectionEndNeedsNoSection3) {
    mkchannels::Params params;
    params.r1a = true;
    // The generator then lays the table out in one piece, so it can be compared with a single run
    // of the image.
    params.wrapChannelTable = false;
    auto file = dbtest::Make(params);
    // Shrink Z2 so the table ends exactly at S2 + Z2.
    const std::uint32_t z2 = 168 + 8 * CAP_R1A + 32 * CAP_R1A;
    dbtest::SetField(file.bytes, 2, dbtest::SIZE_FIELD, std::to_string(z2));
    // And point S3 far away: it must not matter.
    dbtest::SetField(file.bytes, 3, dbtest::OFFSET_FIELD, std::to_string(file.bytes.size() - 200));
    // With length 0 the CRC lies at the section's start, 200 bytes before the end of the file. A
    // longer one could put it past the end, and the load would be refused.
    dbtest::SetField(file.bytes, 3, dbtest::CRC_LENGTH_FIELD, "0");
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    EXPECT_EQ(std::memcmp(db.m_channels.data(), file.bytes.data() + file.layout.channelTable,
                          CAP_R1A * 32),
              0);
}

} // namespace
