// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's file layout: sizes, section table, wrap split, CRCs,
// determinism and parameter limits.

#include "tests/mkchannels/file_reader.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using mkchannels::Generate;
using mkchannels::NumberStyle;
using mkchannels::Params;
using mktest::FileView;

// Generates files from parameter sets and checks their bytes against the layout the generator
// reports and against what FileView reads back from the same bytes. The cases in kLayouts go
// through the section table and CRC tests, those in kLimits through CheckParams and Generate side
// by side. The other tests pin single results: equal bytes for equal seeds, the exact place where
// the channel table is cut, and how the numbers in the section table are written. The offsets 62
// and 119 recur throughout: the section table starts at byte 62 and has 119 bytes per section.
TEST(Crc32Jam, CheckValueAndEmptyInput) {
    const std::string check = "123456789";
    // The usual CRC-32 of this string is 0xCBF43926. This variant leaves out the final inversion,
    // so the result is the complement, 0x340BC6D9.
    EXPECT_EQ(mkchannels::Crc32Jam(reinterpret_cast<const std::uint8_t*>(check.data()), 9),
              0x340BC6D9u);
    // With no bytes to process the all-ones start value comes back unchanged, and the null pointer
    // is never to be read.
    EXPECT_EQ(mkchannels::Crc32Jam(nullptr, 0), 0xFFFFFFFFu);
}

TEST(Generate, SameSeedSameBytesOtherSeedOtherBytes) {
    Params p;
    p.numbers = NumberStyle::Mixed;
    p.favourites = {5, 3};
    const auto a = Generate(p);
    // Generate runs afresh for each comparison, so state left over from an earlier call would show
    // up as a difference.
    EXPECT_EQ(a.bytes, Generate(p).bytes);
    EXPECT_EQ(a.orderToRecord, Generate(p).orderToRecord);
    p.seed = 2;
    const auto b = Generate(p);
    ASSERT_EQ(a.bytes.size(), b.bytes.size()); // the layout does not depend on the seed
    EXPECT_NE(a.bytes, b.bytes);
    // FullParams is called twice as well, so the parameter set it builds has to be repeatable too.
    EXPECT_EQ(Generate(mkchannels::FullParams(3)).bytes, Generate(mkchannels::FullParams(3)).bytes);
}

// One parameter set with z2, the size that section 2 must have in the section table.
struct LayoutCase {
    const char* name;
    Params params;
    std::uint32_t z2;
};

// Starts from the default Params and changes four fields, so the seed and the satellite, TP and
// channel counts stay at their defaults.
Params With(bool r1a, bool wrap, int sections, NumberStyle numbers) {
    Params p;
    p.r1a = r1a;
    p.wrapChannelTable = wrap;
    p.sectionCount = sections;
    p.numbers = numbers;
    return p;
}

// With capacity 1638 the channel table starts 13272 bytes into section 2 and takes 1638 * 32 =
// 52416 bytes, so it would end at 65688. That is past the 65536 bytes of the wrapped layouts,
// which is why the unwrapped case expects the larger 65792.
const LayoutCase kLayouts[] = {
    {"default", With(false, true, 4, NumberStyle::Decimal), 131072},
    {"r1a_wrapped", With(true, true, 4, NumberStyle::Dollar), 65536},
    {"r1a_unwrapped", With(true, false, 5, NumberStyle::ZeroX), 65792},
    {"nine_sections_mixed", With(false, true, 9, NumberStyle::Mixed), 131072},
    {"r1a_nine_mixed", With(true, true, 9, NumberStyle::Mixed), 65536},
    {"full", mkchannels::FullParams(), 131072},
};

class Layouts : public testing::TestWithParam<LayoutCase> {};

// Compares two accounts of one file: the layout returned beside the bytes, and the table FileView
// parses out of the bytes.
TEST_P(Layouts, SectionTableParsesBackToTheLayout) {
    const auto& c = GetParam();
    const auto g = Generate(c.params);
    // Refused parameters give no bytes, and the reads at fixed offsets below would then run past
    // the end.
    ASSERT_FALSE(g.bytes.empty());
    EXPECT_GE(g.bytes.size(), 1024u);
    EXPECT_LE(g.bytes.size(), 204810u);
    const FileView f(g.bytes);
    const int cap = c.params.r1a ? 1638 : 3272;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.bytes.data()) + 29, 3),
              c.params.r1a ? "R1A" : "Q31");
    EXPECT_EQ(f.capacity, cap);
    EXPECT_EQ(g.layout.capacity, cap);
    // Both counts are asserted before the per-section values are compared, because the loop below
    // indexes by the parsed count.
    ASSERT_EQ(f.sectionCount, c.params.sectionCount);
    ASSERT_EQ(g.layout.sectionCount, c.params.sectionCount);
    EXPECT_EQ(f.S, g.layout.sectionOffset);
    EXPECT_EQ(f.Z, g.layout.sectionSize);
    EXPECT_EQ(f.L, g.layout.crcLength);
    EXPECT_EQ(f.Z[2], c.z2);
    // 168 bytes and then 8 bytes per place of capacity come before the channel table: 168 + 8 *
    // 3272 = 26344, or 13272 for capacity 1638.
    EXPECT_EQ(g.layout.channelTable, f.S[2] + 168 + 8 * static_cast<std::uint32_t>(cap));
    // Sections lie behind the table, in order, each CRC inside the file and
    // before the next section starts.
    std::uint32_t end = 62 + 119 * static_cast<std::uint32_t>(f.sectionCount);
    // The first bound is the end of the section table, 62 + 119 * 4 = 538 with four sections. Gaps
    // between sections are allowed, overlaps are not.
    for (int k = 0; k < f.sectionCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(f.S[k], end);
        EXPECT_GE(f.L[k], f.Z[k]); // the CRC lies behind every modelled byte of the area
        // The stored CRC takes the four bytes straight after the L bytes it covers.
        end = f.S[k] + f.L[k] + 4;
        EXPECT_LE(end, g.bytes.size());
    }
    EXPECT_GE(f.Z[0], 4068u);
    EXPECT_GE(f.Z[1], 16200u);
    // Section 2 has to reach at least to the start of the channel table, even when the end of that
    // table wraps into section 3.
    EXPECT_GE(f.Z[2], 168u + 8u * static_cast<std::uint32_t>(cap));
}

TEST_P(Layouts, EverySectionCrcIsRightOrEveryOneWrong) {
    auto params = GetParam().params;
    // Comparing equality with the flag makes the second pass strict: a single CRC that is right by
    // accident fails it.
    for (const bool right : {true, false}) {
        params.rightCrcs = right;
        const auto g = Generate(params);
        const FileView f(g.bytes);
        for (int k = 0; k < f.sectionCount; ++k) {
            SCOPED_TRACE(k);
            const std::uint32_t crc = mkchannels::Crc32Jam(f.At(f.S[k]), f.L[k]);
            EXPECT_EQ(f.U32(f.S[k] + f.L[k]) == crc, right);
        }
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, Layouts, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Generate, SmallCapacityWrapsTheLastBytesIntoSection3) {
    Params p = With(true, true, 4, NumberStyle::Decimal);
    p.channels = 1637;
    const auto g = Generate(p);
    const FileView f(g.bytes);
    EXPECT_EQ(g.layout.channelTable, f.S[2] + 13272);
    // Section 2 has 65536 bytes and the table starts at 13272, which leaves 52264: 1633 whole
    // records (52256 bytes) and 8 bytes more.
    EXPECT_EQ(g.layout.channelBytesInSection2, 52264u);
    EXPECT_EQ(f.S[2] + f.Z[2] - g.layout.channelTable, 52264u);
    // Record 1633 is cut after its first 8 bytes; its SID (bytes 4..5) lies
    // in section 2, its flags and name in section 3.
    const auto rec = f.Channel(1633);
    const std::size_t inSection2 = g.layout.channelTable + 1633 * 32;
    EXPECT_EQ(std::memcmp(rec.data(), f.At(inSection2), 8), 0);
    EXPECT_EQ(std::memcmp(rec.data() + 8, f.At(f.S[3]), 24), 0);
    const auto last = f.Channel(1637);
    // The table has 52416 bytes, so 52416 - 52264 = 152 of them lie at the start of section 3, and
    // the last record ends there.
    EXPECT_EQ(std::memcmp(last.data(), f.At(f.S[3] + 152 - 32), 32), 0);
}

TEST(Generate, DefaultCapacityTableEndsInsideSection2) {
    const auto g = Generate(Params{});
    const FileView f(g.bytes);
    EXPECT_EQ(g.layout.channelBytesInSection2, 3272u * 32u);
    // 26344 + 3272 * 32 = 131048, which is 24 bytes short of the section's 131072, so nothing has
    // to wrap.
    EXPECT_EQ(g.layout.channelTable + 3272 * 32, f.S[2] + 131048);
}

TEST(Generate, SmallCapacityUnwrappedFitsSection2) {
    const auto g = Generate(With(true, false, 4, NumberStyle::Decimal));
    const FileView f(g.bytes);
    EXPECT_EQ(g.layout.channelBytesInSection2, 1638u * 32u);
    EXPECT_LT(g.layout.channelTable + 1638 * 32, f.S[2] + f.Z[2]);
}

TEST(Generate, MixedNumbersUseEveryWritingTheReaderKnows) {
    const auto g = Generate(With(false, true, 9, NumberStyle::Mixed));
    std::string table(reinterpret_cast<const char*>(g.bytes.data()) + 62, 9 * 119);
    // The search text is a C string and ends at its first zero, so zeros in the table are made
    // visible as bars. A piece such as "|0" then finds a digit right behind a zero byte.
    std::replace(table.begin(), table.end(), '\0', '|');
    for (const char* piece : {" $", " 0x", " 0X", "| 0", "  ", " bytes", " at", "|0"}) {
        EXPECT_NE(table.find(piece), std::string::npos) << piece;
    }
}

TEST(Generate, PureStylesWriteOnlyTheirPrefix) {
    for (const auto style : {NumberStyle::Decimal, NumberStyle::Dollar, NumberStyle::ZeroX}) {
        const auto g = Generate(With(false, true, 4, style));
        for (int k = 0; k < 4; ++k) {
            for (const std::size_t field : {44u, 68u, 85u}) {
                // Building the string from a pointer stops at the first zero, so text holds just
                // this one field of section k.
                const std::string text(reinterpret_cast<const char*>(g.bytes.data()) + 62 +
                                       119 * k + field);
                const char* prefix = style == NumberStyle::Dollar  ? "$"
                                     : style == NumberStyle::ZeroX ? "0x"
                                                                   : "";
                // With start position 0, rfind can match only at the beginning, which makes this a
                // test for the prefix.
                EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
                EXPECT_EQ(text.find_first_not_of("$0123456789abcdefABCDEFx"), std::string::npos)
                    << text;
                // The character set above also lets hex letters, the dollar sign and x through, so
                // decimal fields need this narrower check.
                EXPECT_TRUE(style != NumberStyle::Decimal ||
                            text.find_first_not_of("0123456789") == std::string::npos)
                    << text;
            }
        }
    }
}

// A change to the default Params and whether the result is still accepted. The lambdas capture
// nothing, so they convert to the plain function pointer.
struct LimitCase {
    const char* name;
    void (*change)(Params&);
    bool usable;
};

// Most limits are tested from both sides, such as 3271 channels accepted and 3272 refused at
// capacity 3272. The two cases around 200 favourites raise the channels to 300 first, so that the
// group limit decides and not the number of channels.
const LimitCase kLimits[] = {
    {"defaults", [](Params&) {}, true},
    {"no_satellites_tps_still_there", [](Params& p) { p.satellites = 0; }, true},
    {"empty_file", [](Params& p) { p.satellites = p.tps = p.channels = 0; }, true},
    {"satellites_201", [](Params& p) { p.satellites = 201; }, false},
    {"satellites_negative", [](Params& p) { p.satellites = -1; }, false},
    {"tps_1400", [](Params& p) { p.tps = 1400; }, true},
    {"tps_1401", [](Params& p) { p.tps = 1401; }, false},
    {"channels_cap_minus_1", [](Params& p) { p.channels = 3271; }, true},
    {"channels_cap", [](Params& p) { p.channels = 3272; }, false},
    {"r1a_channels_1637", [](Params& p) { p.r1a = true, p.channels = 1637; }, true},
    {"r1a_channels_1638", [](Params& p) { p.r1a = true, p.channels = 1638; }, false},
    {"channels_without_tps", [](Params& p) { p.tps = 0; }, false},
    {"sections_3", [](Params& p) { p.sectionCount = 3; }, false},
    {"sections_9", [](Params& p) { p.sectionCount = 9; }, true},
    {"sections_10", [](Params& p) { p.sectionCount = 10; }, false},
    {"favourites_200", [](Params& p) { p.channels = 300, p.favourites[7] = 200; }, true},
    {"favourites_201", [](Params& p) { p.channels = 300, p.favourites[7] = 201; }, false},
    {"favourites_above_channels", [](Params& p) { p.favourites[0] = 61; }, false},
    {"sats_7_9_with_9_satellites", [](Params& p) { p.satellites = 9, p.satellites7to9 = true; },
     false},
    {"sats_7_9_with_10", [](Params& p) { p.satellites = 10, p.satellites7to9 = true; }, true},
    {"empty_name_with_2_satellites", [](Params& p) { p.satellites = 2, p.emptyNames = true; },
     false},
    {"hidden_with_1_satellite", [](Params& p) { p.satellites = 1, p.hiddenSatellites = true; },
     false},
    {"corners_need_tps",
     [](Params& p) {
         // Ten satellites are enough for satellites7to9 alone, as an earlier case shows, so here
         // it is the four TPs that are too few.
         p.satellites = 10, p.tps = 4, p.satellites7to9 = p.emptyNames = p.hiddenSatellites = true;
     },
     false},
    {"all_corners", [](Params& p) { mkchannels::EnableAllCorners(p); }, true},
    {"all_corners_full",
     [](Params& p) {
         // This replaces the whole parameter set, so it has to come before the corners are
         // switched on.
         p = mkchannels::FullParams();
         mkchannels::EnableAllCorners(p);
     },
     true},
};

class Limits : public testing::TestWithParam<LimitCase> {};

// CheckParams and Generate must agree: a reason goes with an empty result, and no reason with a
// file.
TEST_P(Limits, RefusedParametersGiveAReasonAndNoFile) {
    Params p;
    GetParam().change(p);
    const std::string why = mkchannels::CheckParams(p);
    EXPECT_EQ(why.empty(), GetParam().usable) << why;
    EXPECT_EQ(Generate(p).bytes.empty(), !GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(, Limits, testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
