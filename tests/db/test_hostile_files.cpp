// SPDX-License-Identifier: GPL-3.0-or-later
// Channel files laid out at the edges of what their section table allows:
// offsets and lengths at their limits, sections on top of one another, CRCs
// in the last bytes of the file, names holding every byte value. Each one is
// either refused with a sentence and an empty database, or taken; a file
// that is taken saves in place with its length and its backup, and the
// saved file loads again to the same names.

#include "db/channel_file_check.h"
#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using dbtest::Bytes;
using dbtest::CRC_LENGTH_FIELD;
using dbtest::OFFSET_FIELD;
using dbtest::SetField;
using dbtest::SIZE_FIELD;

struct Hostile {
    const char* name;
    int sectionCount;
    std::function<void(Bytes&, const mkchannels::Layout&)> shape;
    DbResult expected;
    // A section's CRC is stored inside a block the save writes (the format
    // allows it): that block then reads back with the CRC in it.
    bool crcOnData = false;
};

std::string Dec(std::uint64_t v) {
    return std::to_string(v);
}

// Where the bytes of the generated file's satellite name slot 0 and channel
// record 0 lie (found by their content, which is unique in the file).
std::size_t Find(const Bytes& file, const std::uint8_t* what, std::size_t n) {
    auto at = std::search(file.begin(), file.end(), what, what + n);
    return at == file.end() ? std::string::npos : static_cast<std::size_t>(at - file.begin());
}

// Every byte value 1..255 spread over the name slots from `at`, slot by slot,
// each slot NUL-terminated after its last byte so the lists stay as long.
void EveryByteInNames(Bytes& b, std::size_t at, std::size_t slot, std::size_t text,
                      std::size_t slots) {
    if (at == std::string::npos) {
        ADD_FAILURE() << "the names were not found in the file";
        return;
    }
    int value = 1;
    for (std::size_t s = 0; s < slots; ++s) {
        for (std::size_t i = 0; i < text; ++i) {
            b[at + s * slot + i] = static_cast<std::uint8_t>(value);
            value = value == 255 ? 1 : value + 1;
        }
        b[at + s * slot + text] = 0;
    }
}

std::size_t SatNamesAt(const Bytes& b) {
    ChannelDb db;
    ChannelDb::BuildFromImage(b, db);
    return Find(b, db.m_satNames.data(), SAT_NAME_LEN);
}

std::size_t ChannelNamesAt(const Bytes& b) {
    ChannelDb db;
    ChannelDb::BuildFromImage(b, db);
    const auto* rec0 = reinterpret_cast<const std::uint8_t*>(&db.m_channels[0]);
    const std::size_t at = Find(b, rec0, sizeof(ChannelRecord));
    return at == std::string::npos ? at : at + offsetof(ChannelRecord, name);
}

const Hostile kHostile[] = {
    {"last_crc_in_the_last_four_bytes", 4,
     [](Bytes& b, const auto& l) {
         SetField(b, 3, CRC_LENGTH_FIELD, Dec(b.size() - 4 - l.sectionOffset[3]));
     },
     DB_OK},
    {"last_crc_one_byte_past_the_end", 4,
     [](Bytes& b, const auto& l) {
         SetField(b, 3, CRC_LENGTH_FIELD, Dec(b.size() - 3 - l.sectionOffset[3]));
     },
     DB_BEYOND_END},
    {"ninth_section_crc_in_the_last_four_bytes", 9,
     [](Bytes& b, const auto&) {
         SetField(b, 8, OFFSET_FIELD, Dec(b.size() - 4));
         SetField(b, 8, CRC_LENGTH_FIELD, "0");
     },
     DB_OK},
    {"ninth_section_starting_at_the_end", 9,
     [](Bytes& b, const auto&) {
         SetField(b, 8, OFFSET_FIELD, Dec(b.size()));
         SetField(b, 8, CRC_LENGTH_FIELD, "0");
     },
     DB_BEYOND_END},
    {"crc_length_zero_everywhere", 4,
     [](Bytes& b, const auto&) {
         for (int k = 0; k < 4; ++k)
             SetField(b, k, CRC_LENGTH_FIELD, "0");
     },
     DB_OK, true},
    {"crc_length_minus_one", 4,
     [](Bytes& b, const auto&) { SetField(b, 1, CRC_LENGTH_FIELD, "-1"); }, DB_OK, true},
    {"crc_length_largest_32_bit", 4,
     [](Bytes& b, const auto&) { SetField(b, 1, CRC_LENGTH_FIELD, "$FFFFFFFF"); }, DB_OK, true},
    {"offset_beyond_32_bits", 4,
     [](Bytes& b, const auto&) { SetField(b, 1, OFFSET_FIELD, "99999999999999999999"); },
     DB_BEYOND_END},
    {"empty_offset_text", 4, [](Bytes& b, const auto&) { SetField(b, 1, OFFSET_FIELD, ""); },
     DB_BLOCK_IN_TABLE},
    {"section1_on_top_of_section0", 4,
     [](Bytes& b, const auto& l) {
         SetField(b, 1, OFFSET_FIELD, Dec(l.sectionOffset[0]));
         SetField(b, 1, CRC_LENGTH_FIELD, Dec(l.crcLength[0]));
     },
     DB_OK},
    {"section3_inside_the_channel_table", 4,
     [](Bytes& b, const auto& l) { SetField(b, 3, OFFSET_FIELD, Dec(l.channelTable + 64)); },
     DB_OK},
    {"every_section_at_one_offset", 4,
     [](Bytes& b, const auto& l) {
         for (int k = 0; k < 4; ++k) {
             SetField(b, k, OFFSET_FIELD, Dec(l.sectionOffset[2]));
             SetField(b, k, CRC_LENGTH_FIELD, Dec(l.crcLength[2]));
         }
     },
     DB_OK},
    {"crc_of_section0_on_the_first_satellite", 4,
     [](Bytes& b, const auto&) { SetField(b, 0, CRC_LENGTH_FIELD, "0"); }, DB_OK},
    {"section2_size_the_whole_file", 4,
     [](Bytes& b, const auto&) { SetField(b, 2, SIZE_FIELD, Dec(b.size())); }, DB_OK},
    {"satellite_names_of_every_byte", 4,
     [](Bytes& b, const auto&) { EveryByteInNames(b, SatNamesAt(b), SAT_NAME_LEN, 23, 4); }, DB_OK},
    {"channel_names_of_every_byte", 4,
     [](Bytes& b, const auto&) {
         EveryByteInNames(b, ChannelNamesAt(b), sizeof(ChannelRecord), CHANNEL_NAME_LEN - 1, 1);
     },
     DB_OK},
};

class HostileFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFile, IsRefusedWithASentenceOrSavesAndLoadsAgain) {
    const Hostile& h = GetParam();
    mkchannels::Params p;
    p.sectionCount = h.sectionCount;
    mkchannels::Generated g = dbtest::Make(p);
    Bytes bytes = g.bytes;
    h.shape(bytes, g.layout);
    testline::TempDir dir;
    const std::string path = dir.File("aci.bin");
    dbtest::WriteAll(path, bytes);

    ChannelDb db;
    db.SetPath(path);
    const DbResult loaded = db.Load();
    EXPECT_EQ(loaded, h.expected);
    if (loaded != DB_OK) {
        EXPECT_TRUE(db.m_sections.empty());
        EXPECT_NE(DbResultText(loaded, path).find("aci.bin"), std::string::npos);
        EXPECT_FALSE(ChannelFileProblem(path).empty());
        EXPECT_EQ(dir.List(), std::vector<std::string>{"aci.bin"});
        return;
    }
    const auto satNames = db.m_satNames;
    ASSERT_EQ(db.Save(), DB_OK);
    ASSERT_EQ(db.StampSectionCrcs(), DB_OK);
    EXPECT_EQ(dbtest::ReadAll(BackupPathFor(path)), bytes);
    const Bytes saved = dbtest::ReadAll(path);
    ASSERT_EQ(saved.size(), bytes.size());
    // Nothing was edited: only bytes of the stored CRCs may have changed.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i] == bytes[i])
            continue;
        bool inCrc = false;
        for (int k = 0; k < db.SectionCount(); ++k) {
            const std::int64_t at = db.SectionCrcPosition(k);
            inCrc = inCrc ||
                    (static_cast<std::int64_t>(i) >= at && static_cast<std::int64_t>(i) < at + 4);
        }
        ASSERT_TRUE(inCrc) << "byte " << i << " changed outside the CRCs";
    }
    ChannelDb again;
    again.SetPath(path);
    ASSERT_EQ(again.Load(), DB_OK);
    if (!h.crcOnData) {
        EXPECT_EQ(again.m_satNames, satNames);
        EXPECT_EQ(again.m_satCount, db.m_satCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
