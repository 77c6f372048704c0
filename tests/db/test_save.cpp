// SPDX-License-Identifier: GPL-3.0-or-later
// What saving writes into the file's image and what it keeps, in memory.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dbtest::Bytes;

// Checks, without touching a disk, which bytes PatchImage writes into a copy of a loaded file.
// LoadImage fills the database, PatchImage puts its blocks and fresh CRCs into the given image,
// and the result is compared byte by byte with the original. Unedited data must come back
// identical, while buffers filled with a marker byte show where each block lands and what stays
// untouched. The last test works on the global g_fileImage, which WriteBlock and PutAt write to
// and FreeAll releases.
class Unedited : public ::testing::TestWithParam<mkchannels::Params> {};

// The image starts as a copy of the file, so bytes that no block covers match from the outset; the
// blocks and the recomputed CRCs have to match as well.
TEST_P(Unedited, ARightFileComesBackByteIdentical) {
    const auto file = dbtest::Make(GetParam());
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    Bytes image = file.bytes;
    ASSERT_EQ(db.PatchImage(image), DB_OK);
    EXPECT_TRUE(image == file.bytes);
}

TEST_P(Unedited, AFileWithWrongCrcsChangesOnlyInItsCrcs) {
    mkchannels::Params params = GetParam();
    params.rightCrcs = false;
    const auto file = dbtest::Make(params);
    // Makes sure the generator really spoiled the CRCs, or the checks below would prove nothing.
    ASSERT_FALSE(dbtest::CrcsRight(file.bytes, file.layout));
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    Bytes image = file.bytes;
    ASSERT_EQ(db.PatchImage(image), DB_OK);
    EXPECT_TRUE(dbtest::EqualOutsideCrcs(image, file.bytes, file.layout));
    EXPECT_TRUE(dbtest::CrcsRight(image, file.layout));
    for (int k = 0; k < file.layout.sectionCount; ++k) {
        // The database takes no edits here, so the same db can judge both the patched and the
        // original bytes.
        EXPECT_EQ(db.SectionCrcIsRight(image, k), 1) << k;
        EXPECT_EQ(db.SectionCrcIsRight(file.bytes, k), 0) << k;
    }
}

mkchannels::Params R1a() {
    mkchannels::Params p;
    p.r1a = true;
    return p;
}

mkchannels::Params Corners() {
    mkchannels::Params p;
    p.seed = 11;
    p.numbers = mkchannels::NumberStyle::Mixed;
    p.sectionCount = 7;
    mkchannels::EnableAllCorners(p);
    return p;
}

// With no satellites the records take no bytes, but one name slot is still written.
mkchannels::Params Empty() {
    mkchannels::Params p;
    p.satellites = 0;
    p.tps = 0;
    p.channels = 0;
    return p;
}

INSTANTIATE_TEST_SUITE_P(Files, Unedited,
                         ::testing::Values(mkchannels::Params{}, R1a(), Corners(), Empty(),
                                           mkchannels::FullParams(5)));

// Byte ranges Save may write, worked out from the generator's layout.
std::vector<bool> WrittenMask(const mkchannels::Generated& file, int satCount) {
    const auto& l = file.layout;
    std::vector<bool> mask(file.bytes.size(), false);
    // Does no bounds check, so each range must lie inside the file.
    auto mark = [&mask](std::size_t from, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            mask[from + i] = true;
        }
    };
    const std::size_t cap = static_cast<std::size_t>(l.capacity);
    const std::size_t s0 = l.sectionOffset[0];
    const std::size_t s1 = l.sectionOffset[1];
    const std::size_t s2 = l.sectionOffset[2];
    mark(s0, 4);
    mark(s0 + 68, 20u * static_cast<std::size_t>(satCount));
    // One name slot more than there are satellites, up to 200: two satellites give 3 * 25 = 75
    // bytes, and 200 give 5000, not 5025.
    mark(s1, 25u * static_cast<std::size_t>(std::min(satCount + 1, 200)));
    // Written in full whatever the number of records in use. It starts at 5000, right after the
    // 200 name slots of 25 bytes.
    mark(s1 + 5000, 11200);
    // The 40 bytes from 128 to 168 are left unmarked, so they must keep their old content.
    mark(s2, 128);
    mark(s2 + 168, 8 * cap);
    mark(l.channelTable, l.channelBytesInSection2);
    // The part of the table that did not fit in section 2; zero bytes when it all fits.
    mark(l.sectionOffset[3], 32 * cap - l.channelBytesInSection2);
    return mask;
}

// Every buffer filled with one byte, so that the image shows what was written.
void FillEveryBuffer(ChannelDb& db, std::uint8_t fill) {
    auto fillBytes = [fill](void* data, std::size_t length) { std::memset(data, fill, length); };
    fillBytes(&*db.m_header, sizeof(ChannelFileHeader) - 2); // keep model code and count
    fillBytes(db.m_headWord.data(), db.m_headWord.size());
    fillBytes(db.m_sats.data(), db.m_sats.size() * sizeof(SatelliteRecord));
    fillBytes(db.m_satNames.data(), db.m_satNames.size());
    fillBytes(db.m_tps.data(), db.m_tps.size() * sizeof(TpRecord));
    fillBytes(db.m_favNames.data(), db.m_favNames.size());
    fillBytes(db.m_block15.data(), db.m_block15.size());
    fillBytes(db.m_order.data(), db.m_order.size() * sizeof(OrderEntry));
    fillBytes(db.m_favs.data(), db.m_favs.size() * sizeof(FavEntry));
    fillBytes(db.m_channels.data(), db.m_channels.size() * sizeof(ChannelRecord));
}

void ExpectWrittenAndKept(const mkchannels::Params& params, int satCount) {
    const auto file = dbtest::Make(params);
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    // The mask is built from satCount, so a generator that made another number must stop the test
    // here.
    ASSERT_EQ(db.m_satCount, satCount);
    FillEveryBuffer(db, 0xA5);
    // The fill also went over the model code, so its three bytes are put back from offset 29 of
    // the file.
    std::memcpy(db.m_header->modelCode, file.bytes.data() + 29, 3);
    Bytes image = file.bytes;
    ASSERT_EQ(db.PatchImage(image), DB_OK);

    const std::vector<bool> mask = WrittenMask(file, satCount);
    std::vector<bool> isCrc(image.size(), false);
    // CRC bytes are neither marker nor old content, so they are left out of the comparison and
    // checked by CrcsRight at the end.
    for (std::size_t at : dbtest::CrcPositions(file.layout)) {
        for (int i = 0; i < 4; ++i) {
            isCrc[at + i] = true;
        }
    }
    // Mismatches are counted, so a misplaced block gives one failure and not thousands.
    std::size_t wrongWritten = 0;
    std::size_t wrongKept = 0;
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (isCrc[i]) {
            continue;
        }
        if (mask[i]) {
            wrongWritten += image[i] != 0xA5;
        } else {
            wrongKept += image[i] != file.bytes[i];
        }
    }
    EXPECT_EQ(wrongWritten, 0u) << "bytes of the edited blocks not written";
    EXPECT_EQ(wrongKept, 0u) << "bytes outside the edited blocks changed";
    EXPECT_TRUE(dbtest::CrcsRight(image, file.layout));
}

TEST(PatchImage, TwoSatellitesWriteRecords0And1AndNameSlots0To2Only) {
    mkchannels::Params params;
    params.satellites = 2;
    params.tps = 4;
    // Two records take 2 * 20 = 40 bytes, three name slots 75.
    ExpectWrittenAndKept(params, 2);
}

TEST(PatchImage, WrittenAndKeptWithAWrappedTableAndNineSections) {
    mkchannels::Params params;
    params.r1a = true;
    params.sectionCount = 9;
    params.numbers = mkchannels::NumberStyle::Mixed;
    ExpectWrittenAndKept(params, 4);
}

TEST(PatchImage, TwoHundredSatellitesWriteNoSlotBeyondThem) {
    // A slot 201 would cover bytes 5000..5024 of section 1 and run into the block that starts
    // there.
    ExpectWrittenAndKept(mkchannels::FullParams(2), 200);
}

TEST(PatchImage, TheLast152BytesOfAWrappedTableGoToSection3) {
    mkchannels::Params params;
    params.r1a = true;
    const auto file = dbtest::Make(params);
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    // Record 1633 starts at 1633 * 32 = 52256, and section 2 holds the table only up to 52264. Its
    // first 8 bytes stay there and the other 24 open section 3.
    std::memset(&db.m_channels[1633], 0x11, 32);
    // The last record: 1637 * 32 - 52264 = 120, so it fills bytes 120..151 of section 3.
    std::memset(&db.m_channels[1637], 0x22, 32);
    Bytes image = file.bytes;
    ASSERT_EQ(db.PatchImage(image), DB_OK);
    const std::size_t t = file.layout.channelTable;
    const std::size_t s3 = file.layout.sectionOffset[3];
    // Fixes the split the numbers below rely on: section 2 ends 65536 bytes after its start, 52264
    // bytes into the table.
    ASSERT_EQ(t + 52264, file.layout.sectionOffset[2] + 65536u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(image[t + 1633 * 32 + i], 0x11);
    }
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_EQ(image[s3 + i], 0x11);
    }
    for (std::size_t i = 120; i < 152; ++i) {
        EXPECT_EQ(image[s3 + i], 0x22);
    }
    // The first byte after the table's 152 in section 3 must be left alone.
    EXPECT_EQ(image[s3 + 152], file.bytes[s3 + 152]);
    // The end of section 2 is not crossed: its CRC follows, then untouched bytes.
    EXPECT_EQ(image[t + 52264 + 4], file.bytes[t + 52264 + 4]);
}

TEST(PatchImage, AZeroCrcLengthStoresFFFFFFFFAtTheSectionOffset) {
    auto file = dbtest::Make(mkchannels::Params{});
    dbtest::SetField(file.bytes, 3, dbtest::CRC_LENGTH_FIELD, "0");
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    Bytes image = file.bytes;
    ASSERT_EQ(db.PatchImage(image), DB_OK);
    // A CRC over no bytes is just its starting value, and offset plus 0 is where it is stored.
    EXPECT_EQ(dbtest::Get32(image, file.layout.sectionOffset[3]), 0xFFFFFFFFu);
}

TEST(PatchImage, CrcsAreAllComputedBeforeAnyIsStored) {
    // Section 4's CRC (length 0) lies inside section 0's covered bytes, in the
    // reserved area no block writes.
    mkchannels::Params params;
    params.sectionCount = 5;
    auto file = dbtest::Make(params);
    // The satellite records end at 68 + 200 * 20 = 4068 at most, so 4100 is clear of them.
    const std::size_t inside = file.layout.sectionOffset[0] + 4100;
    dbtest::SetField(file.bytes, 4, dbtest::OFFSET_FIELD, std::to_string(inside));
    dbtest::SetField(file.bytes, 4, dbtest::CRC_LENGTH_FIELD, "0");
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    Bytes image = file.bytes;
    ASSERT_EQ(db.PatchImage(image), DB_OK);
    Bytes expected = file.bytes;
    // Taken over the file as loaded, without the 0xFFFFFFFF that is stored inside the range. If
    // section 4's CRC were stored first, section 0's would come out different.
    const std::uint32_t crc0 = mkchannels::Crc32Jam(
        file.bytes.data() + file.layout.sectionOffset[0], file.layout.crcLength[0]);
    dbtest::Put32(expected, inside, 0xFFFFFFFFu);
    dbtest::Put32(expected, file.layout.sectionOffset[0] + file.layout.crcLength[0], crc0);
    EXPECT_TRUE(image == expected);
}

TEST(PatchImage, RefusesAnImageTooShortForTheBlocks) {
    const auto file = dbtest::Make(mkchannels::Params{});
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    Bytes image(file.bytes.begin(), file.bytes.begin() + 20000);
    const Bytes before = image;
    EXPECT_EQ(db.PatchImage(image), DB_BEYOND_END);
    // The length is checked before the first write, so a refused image is not half patched.
    EXPECT_TRUE(image == before);
    ChannelDb empty;
    EXPECT_EQ(empty.PatchImage(image), DB_NOT_LOADED);
}

TEST(WriteBlock, CopiesIntoTheImageAndNeverOutsideIt) {
    const auto file = dbtest::Make(mkchannels::Params{});
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    g_fileImage = file.bytes;
    const TpRecord tp{0x1234, 0x5678, 1, 0, 0x48, 0x77};
    // Records of this block are 8 bytes long, so index 5 lies 5 * 8 = 40 bytes into it. The return
    // value is the position in the image.
    const std::int64_t at = db.WriteBlock(13, 5, &tp);
    EXPECT_EQ(at, file.layout.sectionOffset[1] + 5000 + 40);
    EXPECT_EQ(std::memcmp(g_fileImage.data() + at, &tp, 8), 0);
    EXPECT_EQ(db.WriteBlock(3, 0, &tp), -1);
    EXPECT_EQ(db.WriteBlock(13, 0, nullptr), file.layout.sectionOffset[1] + 5000); // copies nothing
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    const auto size = static_cast<std::int64_t>(g_fileImage.size());
    // The last place where four bytes fit; one byte further on they are refused whole, not cut
    // short.
    EXPECT_EQ(db.PutAt(size - 4, bytes, 4), 1);
    EXPECT_EQ(g_fileImage.back(), 4);
    EXPECT_EQ(db.PutAt(size - 3, bytes, 4), -1);
    EXPECT_EQ(db.PutAt(-1, bytes, 1), -1);
    EXPECT_EQ(std::memcmp(g_fileImage.data() + size - 4, bytes, 4), 0);
    // A section table pointing past the image writes nothing.
    g_fileImage.resize(1000);
    EXPECT_EQ(db.WriteBlock(20, -1, db.m_channels.data()), -1);
    db.FreeAll();
    EXPECT_TRUE(g_fileImage.empty());
    // The memory is given back, not merely marked as empty.
    EXPECT_EQ(g_fileImage.capacity(), 0u);
}

} // namespace
