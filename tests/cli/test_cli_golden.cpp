// SPDX-License-Identifier: GPL-3.0-or-later
// What the lists show for two seeded files, against CSV files checked once
// by hand against the file format and kept in tests/cli/golden/: every row,
// cell and byte, so that no change to the window's lists goes unnoticed.

#include "tests/cli/window_cli_run.h"

#include <string>
#include <vector>

namespace clitest {
namespace {

// A capacity-3272 file with every corner the lists care about.
mkchannels::Params CornersFile() {
    return mkchannels::CornersParams(7);
}

// A capacity-1638 file whose channel table wraps into section 3.
mkchannels::Params WrappedFile() {
    mkchannels::Params p;
    p.seed = 11;
    p.r1a = true;
    mkchannels::EnableAllCorners(p);
    return p;
}

struct GoldenCase {
    const char* file; // "corners" or "r1a"
    std::vector<std::string> list;
    const char* golden;
};

class GoldenTest : public CliTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenTest, ExportMatchesTheGoldenCsv) {
    const GoldenCase& c = GetParam();
    const bool corners = std::string(c.file) == "corners";
    const std::string path = Write(corners ? CornersFile() : WrappedFile());
    std::vector<std::string> args = {"export", path};
    args.insert(args.end(), c.list.begin(), c.list.end());
    CliRun r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, ReadText(std::string(LUMETRA_GOLDEN_DIR) + "/" + c.golden)) << c.golden;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GoldenTest,
    ::testing::Values(
        GoldenCase{"corners", {"satellites"}, "corners_satellites.csv"},
        GoldenCase{"corners", {"tps", "0"}, "corners_tps_0.csv"},
        GoldenCase{"corners", {"tps", "2"}, "corners_tps_2.csv"},
        GoldenCase{"corners", {"tps", "8"}, "corners_tps_8.csv"},
        GoldenCase{"corners", {"channels"}, "corners_channels.csv"},
        GoldenCase{"corners", {"channels", "--sat", "7"}, "corners_channels_sat_7.csv"},
        GoldenCase{"corners", {"channels", "--tp", "14"}, "corners_channels_tp_14.csv"},
        GoldenCase{"corners", {"favourites", "0"}, "corners_favourites_0.csv"},
        GoldenCase{"corners", {"favourites", "1"}, "corners_favourites_1.csv"},
        GoldenCase{"corners", {"favourites", "7"}, "corners_favourites_7.csv"},
        GoldenCase{"r1a", {"satellites"}, "r1a_satellites.csv"},
        GoldenCase{"r1a", {"tps", "9"}, "r1a_tps_9.csv"},
        GoldenCase{"r1a", {"channels"}, "r1a_channels.csv"},
        GoldenCase{"r1a", {"channels", "--sat", "8"}, "r1a_channels_sat_8.csv"},
        GoldenCase{"r1a", {"favourites", "0"}, "r1a_favourites_0.csv"},
        GoldenCase{"r1a", {"favourites", "2"}, "r1a_favourites_2.csv"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.golden;
        name = name.substr(0, name.find('.'));
        return name;
    });

} // namespace
} // namespace clitest
