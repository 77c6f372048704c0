// SPDX-License-Identifier: GPL-3.0-or-later
// The soundness check of a channel data file: the loader's refusals and each
// section's CRC, in one sentence, without touching the loaded database.

#include "db/channel_file_check.h"

#include "db/channel_db.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Generated(bool rightCrcs, bool r1a = false) {
    mkchannels::Params p;
    p.rightCrcs = rightCrcs;
    p.r1a = r1a;
    return mkchannels::Generate(p).bytes;
}

// One wrong CRC: the stored CRC of the last section, spoiled.
Bytes LastCrcSpoiled() {
    mkchannels::Params p;
    mkchannels::Generated g = mkchannels::Generate(p);
    const int last = g.layout.sectionCount - 1;
    const std::size_t at = g.layout.sectionOffset[static_cast<std::size_t>(last)] +
                           g.layout.crcLength[static_cast<std::size_t>(last)];
    g.bytes[at] ^= 0xFF;
    return g.bytes;
}

struct Case {
    const char* name;
    Bytes bytes;
    const char* says; // "" for a sound file
};

// Test names show the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FileCheck : public testing::TestWithParam<Case> {};

TEST_P(FileCheck, NamesTheFirstThingWrong) {
    testline::TempDir dir;
    const std::string path = dir.File("aci.bin");
    ASSERT_TRUE(testline::WriteBytes(path, GetParam().bytes));
    // Whatever the window has loaded stays as it is.
    theDb.FreeAll();
    theDb.m_path = "loaded.bin";
    const std::string problem = ChannelFileProblem(path);
    EXPECT_EQ(theDb.m_path, "loaded.bin");
    theDb.m_path.clear();
    if (*GetParam().says == '\0') {
        EXPECT_EQ(problem, "");
        return;
    }
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    EXPECT_NE(problem.find(path), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    , FileCheck,
    testing::Values(Case{"Sound", Generated(true), ""}, Case{"SoundR1a", Generated(true, true), ""},
                    Case{"EveryCrcWrong", Generated(false), "The CRC of section 0 of"},
                    Case{"LastCrcWrong", LastCrcSpoiled(), "The CRC of section 3 of"},
                    Case{"Empty", {}, "too short"}, Case{"ThreeBytes", {1, 2, 3}, "too short"},
                    Case{"TooLong", Bytes(300000, 0), "too long"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileCheckMissing, CannotBeOpened) {
    testline::TempDir dir;
    EXPECT_NE(ChannelFileProblem(dir.File("gone.bin")).find("cannot be opened"), std::string::npos);
}

} // namespace
