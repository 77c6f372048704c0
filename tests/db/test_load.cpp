// SPDX-License-Identifier: GPL-3.0-or-later
// Loading generated files: every block lands in its buffer byte for byte,
// and the satellite list ends where the name slots say.

#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dbtest::Bytes;

// Loads generated channel files and compares the buffers of ChannelDb byte for byte with the
// places in the image that the generator's layout names. LoadGenerated runs one long comparison
// over the kCases variants, first on raw bytes and then on values decoded with the codecs. The
// SatelliteList tests overwrite one name slot through LoadWithSlot to pin down where the list
// ends. The rest go through real files: SetPath names the file, FreeAll drops the old blocks, Load
// fills them, and ReadAt and ReadBlock fetch single pieces.
struct Case {
    const char* name;
    mkchannels::Params params;
};

// Starts from the default parameters, so a case states only what differs. The argument is a plain
// function pointer, which a lambda converts to only if it captures nothing.
mkchannels::Params With(void (*change)(mkchannels::Params&)) {
    mkchannels::Params params;
    change(params);
    return params;
}

// The variants change what moves blocks or how the section table is written: R1A cuts the capacity
// from 3272 to 1638 and can split the channel table, the number styles change the text of offsets
// and sizes, and nine sections lengthen the table. The last one shows that loading accepts wrong
// CRCs.
const Case kCases[] = {
    {"default", mkchannels::Params{}},
    {"r1a_wrapped", With([](mkchannels::Params& p) { p.r1a = true; })},
    {"r1a_fitting", With([](mkchannels::Params& p) {
         p.r1a = true;
         p.wrapChannelTable = false;
     })},
    {"dollar", With([](mkchannels::Params& p) { p.numbers = mkchannels::NumberStyle::Dollar; })},
    {"zero_x", With([](mkchannels::Params& p) { p.numbers = mkchannels::NumberStyle::ZeroX; })},
    {"mixed_nine_sections", With([](mkchannels::Params& p) {
         p.numbers = mkchannels::NumberStyle::Mixed;
         p.sectionCount = 9;
     })},
    {"corners", With([](mkchannels::Params& p) {
         p.seed = 7;
         mkchannels::EnableAllCorners(p);
     })},
    {"corners_r1a", With([](mkchannels::Params& p) {
         p.seed = 8;
         p.r1a = true;
         mkchannels::EnableAllCorners(p);
     })},
    {"no_satellites", With([](mkchannels::Params& p) {
         p.satellites = 0;
         p.tps = 3;
         p.channels = 5;
     })},
    {"full", mkchannels::FullParams(3)},
    {"wrong_crcs", With([](mkchannels::Params& p) { p.rightCrcs = false; })},
};

class LoadGenerated : public ::testing::TestWithParam<Case> {};

TEST_P(LoadGenerated, EveryBlockLandsInItsBuffer) {
    const mkchannels::Params& params = GetParam().params;
    const auto file = dbtest::Make(params);
    const auto& l = file.layout;
    const Bytes& b = file.bytes;
    ChannelDb db;
    // LoadImage works on bytes in memory, so the path need not exist; it must only come through
    // unchanged.
    db.SetPath("kept.bin");
    ASSERT_EQ(db.LoadImage(b), DB_OK);
    EXPECT_EQ(db.m_path, "kept.bin");

    const auto cap = static_cast<std::size_t>(l.capacity);
    EXPECT_EQ(db.m_capacity, l.capacity);
    EXPECT_EQ(db.SectionCount(), l.sectionCount);
    // The database parses these numbers from text, while the layout holds the values the generator
    // started from, so this checks the parser for each number style.
    for (int k = 0; k < l.sectionCount; ++k) {
        EXPECT_EQ(static_cast<std::uint32_t>(db.SectionOffset(k)), l.sectionOffset[k]) << k;
        EXPECT_EQ(static_cast<std::uint32_t>(db.SectionSize(k)), l.sectionSize[k]) << k;
        EXPECT_EQ(static_cast<std::uint32_t>(db.SectionCrcLength(k)), l.crcLength[k]) << k;
    }
    ASSERT_TRUE(db.m_header);
    EXPECT_EQ(std::memcmp(&*db.m_header, b.data(), 62), 0);
    ASSERT_EQ(db.m_sections.size(), static_cast<std::size_t>(l.sectionCount));
    // The section entries, 119 bytes each, follow the 62-byte header directly.
    EXPECT_EQ(std::memcmp(db.m_sections.data(), b.data() + 62, 119u * l.sectionCount), 0);

    const std::size_t s0 = l.sectionOffset[0];
    const std::size_t s1 = l.sectionOffset[1];
    const std::size_t s2 = l.sectionOffset[2];
    ASSERT_EQ(db.m_headWord.size(), 4u);
    EXPECT_EQ(std::memcmp(db.m_headWord.data(), b.data() + s0, 4), 0);

    EXPECT_EQ(db.m_satCount, params.satellites);
    ASSERT_EQ(db.m_sats.size(), 200u);
    ASSERT_EQ(db.m_satNames.size(), 5000u);
    // Records and slots up to the one that ended the list come from the
    // file; the rest stay zero.
    const int read = std::min(params.satellites + 1, 200);
    // The slot that ends the list is read before it is recognised, hence satellites + 1. With 200
    // satellites there is no such slot, so the number stays at 200.
    EXPECT_EQ(std::memcmp(db.m_sats.data(), b.data() + s0 + 68, 20u * read), 0);
    EXPECT_EQ(std::memcmp(db.m_satNames.data(), b.data() + s1, 25u * read), 0);
    const Bytes zeros(5000, 0);
    // With all 200 slots read the length is 0 and nothing is compared.
    EXPECT_EQ(std::memcmp(db.m_satNames.data() + 25 * read, zeros.data(), 25u * (200 - read)), 0);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const std::uint8_t*>(db.m_sats.data()) + 20 * read,
                          zeros.data(), 20u * (200 - read)),
              0);

    ASSERT_EQ(db.m_tps.size(), 1400u);
    // The transponders follow the 200 * 25 = 5000 bytes of satellite names and take 1400 * 8 =
    // 11200 bytes.
    EXPECT_EQ(std::memcmp(db.m_tps.data(), b.data() + s1 + 5000, 11200), 0);
    ASSERT_EQ(db.m_favNames.size(), 128u);
    EXPECT_EQ(std::memcmp(db.m_favNames.data(), b.data() + s2, 128), 0);
    ASSERT_EQ(db.m_block15.size(), 40u);
    EXPECT_EQ(std::memcmp(db.m_block15.data(), b.data() + s2 + 128, 40), 0);
    ASSERT_EQ(db.m_order.size(), cap);
    EXPECT_EQ(std::memcmp(db.m_order.data(), b.data() + s2 + 168, 4 * cap), 0);
    ASSERT_EQ(db.m_favs.size(), cap);
    EXPECT_EQ(std::memcmp(db.m_favs.data(), b.data() + s2 + 168 + 4 * cap, 4 * cap), 0);
    ASSERT_EQ(db.m_channels.size(), cap);
    // A wrapped table lies in two places of the image, so it is compared with the joined copy from
    // ChannelTableOf and not with the image itself.
    const Bytes table = dbtest::ChannelTableOf(b, l);
    EXPECT_EQ(std::memcmp(db.m_channels.data(), table.data(), 32 * cap), 0);

    // What the generator put there, decoded through the codecs.
    int tps = 0;
    // A frequency of 0 marks an unused slot, so counting the others gives the number of
    // transponders asked for.
    for (const TpRecord& tp : db.m_tps) {
        tps += tp.frequency != 0;
    }
    EXPECT_EQ(tps, params.tps);
    int channels = 0;
    for (std::size_t j = 0; j < cap; ++j) {
        // A position in the order list leads to a record through the index in its entry; the empty
        // marker means that the position is free.
        const int c = ChannelDb::GetOrderField(db.m_order[j], ORD_CHANNEL);
        if (c != ORD_EMPTY_CHANNEL) {
            ++channels;
            EXPECT_EQ(c, file.orderToRecord[j]);
            // A record named by the order list must belong to a transponder, and 0 is no valid
            // number for one.
            EXPECT_NE(ChannelDb::Swap16(db.m_channels[static_cast<std::size_t>(c)].tpNumber), 0);
        }
    }
    EXPECT_EQ(channels, params.channels);
    for (int g = 0; g < FAV_GROUPS; ++g) {
        int members = 0;
        for (int i = 0; i < FAV_PER_GROUP; ++i) {
            // The groups lie one after another in a single array, so entry i of group g is at g *
            // FAV_PER_GROUP + i.
            members += ChannelDb::GetFavField(db.m_favs[g * FAV_PER_GROUP + i], FAV_IN_USE);
        }
        EXPECT_EQ(members, params.favourites[g]) << "group " << g;
    }
}

// The case names become test names, so in kCases they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, LoadGenerated, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads file after changing satellite name slot `slot` to `fill`.
ChannelDb LoadWithSlot(const mkchannels::Generated& file, int slot, std::uint8_t fill) {
    // A copy is changed, so the caller can still compare with the untouched image.
    Bytes bytes = file.bytes;
    std::memset(bytes.data() + file.layout.sectionOffset[1] + 25 * slot, fill, 25);
    ChannelDb db;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a database.
    EXPECT_EQ(db.LoadImage(bytes), DB_OK);
    return db;
}

// A slot with no NUL among its 25 bytes ends the list, so slots 0 and 1 remain and the count is 2,
// although the file names six.
TEST(SatelliteList, AThirdSlotOfAll0xFFLeavesTwoSatellites) {
    mkchannels::Params params;
    params.satellites = 6;
    const auto file = dbtest::Make(params);
    const ChannelDb db = LoadWithSlot(file, 2, 0xFF);
    EXPECT_EQ(db.m_satCount, 2);
    // The ending slot is read; the later (named) ones are not.
    EXPECT_EQ(db.SatName(2)[0], 0xFF);
    EXPECT_EQ(db.SatName(3)[0], 0);
    // Slot 3 starts at 3 * 25 = 75. That it has a name in the file proves that the 0 above means
    // "not read".
    EXPECT_NE(file.bytes[file.layout.sectionOffset[1] + 75], 0);
}

// The ending mark is the missing NUL and not the value 0xFF: 25 letters end the list just as well,
// here after slots 0 to 3.
TEST(SatelliteList, ASlotWithoutNulEndsTheList) {
    mkchannels::Params params;
    params.satellites = 6;
    const auto file = dbtest::Make(params);
    EXPECT_EQ(LoadWithSlot(file, 4, 'A').m_satCount, 4);
}

// The first byte is already a NUL, so the slot counts as terminated and the list goes on to all
// six.
TEST(SatelliteList, ASlotOfNulBytesIsASatelliteWithAnEmptyName) {
    mkchannels::Params params;
    params.satellites = 6;
    const auto file = dbtest::Make(params);
    const ChannelDb db = LoadWithSlot(file, 1, 0x00);
    EXPECT_EQ(db.m_satCount, 6);
    EXPECT_EQ(db.SatName(1)[0], 0);
}

// The end of the satellite list stops only the satellite reads; transponders and channels are at
// their own fixed offsets and still load.
TEST(SatelliteList, AFirstSlotOfAll0xFFGivesNoSatellitesButTpsAndChannels) {
    mkchannels::Params params;
    const auto file = dbtest::Make(params);
    const ChannelDb db = LoadWithSlot(file, 0, 0xFF);
    EXPECT_EQ(db.m_satCount, 0);
    EXPECT_EQ(std::memcmp(db.m_tps.data(), file.bytes.data() + file.layout.sectionOffset[1] + 5000,
                          11200),
              0);
    EXPECT_EQ(
        std::memcmp(db.m_channels.data(), file.bytes.data() + file.layout.channelTable, 32 * 3272),
        0);
}

// Here no slot ends the list, so the count has to stop at the limit of 200 by itself.
TEST(SatelliteList, TwoHundredSatellitesAreAllLoaded) {
    mkchannels::Params params;
    params.satellites = 200;
    const auto file = dbtest::Make(params);
    ChannelDb db;
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
    EXPECT_EQ(db.m_satCount, 200);
    EXPECT_EQ(
        std::memcmp(db.m_satNames.data(), file.bytes.data() + file.layout.sectionOffset[1], 5000),
        0);
}

// The first file has the larger capacity, so anything left over from it would show in the buffer
// sizes, which must shrink from 3272 to 1638.
TEST(Load, ASecondFileReplacesEveryBlock) {
    mkchannels::Params first;
    first.satellites = 9;
    mkchannels::Params second;
    second.r1a = true;
    second.seed = 2;
    second.satellites = 3;
    const auto a = dbtest::Make(first);
    const auto b = dbtest::Make(second);
    testline::TempDir dir;
    dbtest::WriteAll(dir.File("a.bin"), a.bytes);
    dbtest::WriteAll(dir.File("b.bin"), b.bytes);
    ChannelDb db;
    db.SetPath(dir.File("a.bin"));
    // FreeAll drops the blocks but keeps the path, so it can stand between SetPath and Load.
    db.FreeAll();
    ASSERT_EQ(db.Load(), DB_OK);
    db.m_channels[0].name[0] = 'Z'; // an edit that is dropped
    db.SetPath(dir.File("b.bin"));
    db.FreeAll();
    ASSERT_EQ(db.Load(), DB_OK);
    EXPECT_EQ(db.m_path, dir.File("b.bin"));
    EXPECT_EQ(db.m_capacity, CAP_R1A);
    EXPECT_EQ(db.m_satCount, 3);
    EXPECT_EQ(db.m_order.size(), static_cast<std::size_t>(CAP_R1A));
    EXPECT_EQ(db.m_channels.size(), static_cast<std::size_t>(CAP_R1A));
    EXPECT_EQ(std::memcmp(db.m_channels.data(), dbtest::ChannelTableOf(b.bytes, b.layout).data(),
                          32 * CAP_R1A),
              0);
}

// Expects that no earlier test has left a path, a header or another capacity in the shared object.
TEST(Load, TheGlobalDatabaseStartsEmptyAndLoadsFromItsPath) {
    EXPECT_TRUE(theDb.m_path.empty());
    EXPECT_FALSE(theDb.m_header);
    EXPECT_EQ(theDb.m_capacity, CAP_INITIAL);
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    dbtest::WriteAll(dir.File("aci.bin"), file.bytes);
    ASSERT_EQ(theDb.SetPath(dir.File("aci.bin")), 1);
    EXPECT_EQ(theDb.FreeAll(), 1);
    EXPECT_EQ(theDb.Load(), DB_OK);
    EXPECT_EQ(theDb.m_order.size(), 3272u);
    EXPECT_EQ(theDb.m_favs.size(), 3272u);
    // 3272 records of 32 bytes are 104704 bytes, which also fixes the record size.
    EXPECT_EQ(theDb.m_channels.size() * sizeof(ChannelRecord), 104704u);
    EXPECT_EQ(theDb.FreeAll(), 1);
    EXPECT_EQ(theDb.FreeAll(), 1); // harmless when nothing is loaded
    EXPECT_TRUE(theDb.m_channels.empty());
    EXPECT_TRUE(theDb.m_sats.empty());
    // FreeAll leaves the path alone, so it is set once more to let go of the temporary file.
    theDb.SetPath("");
}

// ReadAt needs only a path and no Load. A read is refused as a whole when any part lies outside
// the file: four bytes at size - 4 end exactly at the end, while at size - 3 the last one is
// missing.
TEST(ReadAt, ReadsFromTheFileAndRefusesBeyondItsEnd) {
    const auto file = dbtest::Make(mkchannels::Params{});
    testline::TempDir dir;
    dbtest::WriteAll(dir.File("f.bin"), file.bytes);
    ChannelDb db;
    db.SetPath(dir.File("f.bin"));
    std::uint8_t buffer[16] = {};
    EXPECT_EQ(db.ReadAt(29, buffer, 3), 1);
    EXPECT_EQ(std::memcmp(buffer, file.bytes.data() + 29, 3), 0);
    const auto size = static_cast<std::int64_t>(file.bytes.size());
    EXPECT_EQ(db.ReadAt(size - 4, buffer, 4), 1);
    EXPECT_EQ(db.ReadAt(size - 3, buffer, 4), -1);
    EXPECT_EQ(db.ReadAt(-1, buffer, 4), -1);
    ChannelDb missing;
    missing.SetPath(dir.File("none.bin"));
    // A file that cannot be opened gives the same -1 as a bad position, here and through
    // ReadBlock.
    EXPECT_EQ(missing.ReadAt(0, buffer, 4), -1);
    EXPECT_EQ(missing.ReadBlock(0, 1, buffer), -1);
}

TEST(ReadBlock, GivesTheSameBytesAsLoad) {
    mkchannels::Params params;
    params.numbers = mkchannels::NumberStyle::Mixed;
    const auto file = dbtest::Make(params);
    testline::TempDir dir;
    dbtest::WriteAll(dir.File("f.bin"), file.bytes);
    ChannelDb db;
    db.SetPath(dir.File("f.bin"));
    // Load comes first because the offsets of the later blocks come from the section table, and
    // the length of the whole-block read from the capacity.
    ASSERT_EQ(db.Load(), DB_OK);
    ChannelFileHeader header{};
    EXPECT_EQ(db.ReadBlock(0, 1, &header), 1);
    EXPECT_EQ(std::memcmp(&header, &*db.m_header, 62), 0);
    std::vector<SectionEntry> sections(4);
    // For block 1 the index is a count: 4 reads all four entries at once, so the buffer must have
    // room for them.
    EXPECT_EQ(db.ReadBlock(1, 4, sections.data()), 1);
    EXPECT_EQ(std::memcmp(sections.data(), db.m_sections.data(), 4 * 119), 0);
    SatelliteRecord sat{};
    EXPECT_EQ(db.ReadBlock(10, 2, &sat), 1);
    EXPECT_EQ(std::memcmp(&sat, &db.m_sats[2], 20), 0);
    TpRecord tp{};
    // 1399 is the last of the 1400 transponders.
    EXPECT_EQ(db.ReadBlock(13, 1399, &tp), 1);
    EXPECT_EQ(std::memcmp(&tp, &db.m_tps[1399], 8), 0);
    std::vector<std::uint32_t> favs(3272);
    // -1 reads the whole block, so the buffer must hold as many entries as the capacity, 3272
    // here.
    EXPECT_EQ(db.ReadBlock(17, -1, favs.data()), 1);
    EXPECT_EQ(std::memcmp(favs.data(), db.m_favs.data(), 4 * 3272), 0);
    // There is no block 3, so the call fails whatever buffer it is given.
    EXPECT_EQ(db.ReadBlock(3, 0, favs.data()), -1);
}

} // namespace
