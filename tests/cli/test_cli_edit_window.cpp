// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: find=TEXT, export-csv=PATH, open-recent=N, resize=WxH
// and column-width=LIST:COL:PX, the editor's additions to the window replayed.

#include "tests/cli/window_cli_run.h"

namespace clitest {
namespace {

using EditWindowTest = CliTest;

// Replays the window's find, CSV export, recent files and resizing through edit scripts, and takes
// the export command's output for the same file as the expected list. A script may contain several
// export actions, whose lists follow one another on stdout, so one run can show a list before and
// after a gesture. Words the program refuses must give exit 1 and a message on stderr.
TEST_F(EditWindowTest, FindNarrowsTheChannelListAndAnEmptyFindShowsItWhole) {
    const std::string path = Write(Corners());
    const CliRun whole = Cli({"export", path, "channels"});
    const std::vector<std::string> lines = whole.Lines();
    const std::string sid = Field(lines[4], 2);
    CliRun r = Cli({"edit", path, "find=" + sid, "export=channels", "find=", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A row stays if its SID or its name contains the text, so 12 would also keep 112. The rows
    // are copied whole, which means the narrowed list keeps the numbers of the full one. Lines()
    // drops the line ends, so they are put back.
    std::string expected = lines[0] + "\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (Field(lines[i], 2).find(sid) != std::string::npos ||
            Field(lines[i], 3).find(sid) != std::string::npos)
            expected += lines[i] + "\r\n";
    EXPECT_EQ(r.out, expected + whole.out);
}

TEST_F(EditWindowTest, ExportCsvWritesWhatExportPrints) {
    const std::string path = Write(Corners());
    const std::string out = (dir / "channels.csv").string();
    CliRun r = Cli({"edit", path, "export-csv=" + out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(out), Cli({"export", path, "channels"}).out);
    // The folder "no" does not exist, so the file cannot be created.
    CliRun bad = Cli({"edit", path, "export-csv=" + (dir / "no" / "x.csv").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("message: Cannot write "), std::string::npos) << bad.err;
}

TEST_F(EditWindowTest, OpenRecentReopensTheFilesOfThisRun) {
    const std::string a = Write(Corners(), "a.bin");
    mkchannels::Params other;
    // Another seed gives b a different channel list, without which the two exports could not be
    // told apart.
    other.seed = 99;
    const std::string b = Write(other, "b.bin");
    // The newest file comes first in the list: after b is opened it is number 1 and a is number 2,
    // so open-recent=2 goes back to a.
    CliRun r = Cli({"edit", a, "open=" + b, "export=channels", "open-recent=2", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Cli({"export", b, "channels"}).out + Cli({"export", a, "channels"}).out);
    // With two files listed, 3 lies past the end, 0 lies before the first, and x is no number; all
    // three get the same message.
    for (const char* bad : {"open-recent=3", "open-recent=0", "open-recent=x"}) {
        CliRun refused = Cli({"edit", a, "open=" + b, bad});
        EXPECT_EQ(refused.status, 1) << bad;
        EXPECT_NE(refused.err.find("File > Recent Files lists 2 files"), std::string::npos)
            << refused.err;
    }
}

TEST_F(EditWindowTest, TheFrameAndColumnEdgesAreDraggedAndBadSizesRefused) {
    const std::string path = Write(Corners());
    const std::string whole = Cli({"export", path, "channels"}).out;
    // Sizes as small as 10 are accepted, and none of these gestures may alter the exported rows.
    CliRun r = Cli({"edit", path, "resize=1500x950", "column-width=channels:0:90",
                    "column-width=favourites:2:10", "resize=10x10", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, whole);
    // The channel list has eleven columns, 0 to 10, so 11 is the first one past the end. The
    // others lack a part, name an unknown list, or give a size that is zero or no number.
    for (const char* bad :
         {"resize=1500", "resize=0x10", "resize=axb", "column-width=channels:11:5",
          "column-width=channels:0", "column-width=nolist:0:5", "column-width=tps:1:0"}) {
        CliRun refused = Cli({"edit", path, bad});
        EXPECT_EQ(refused.status, 1) << bad;
        EXPECT_NE(refused.err.find(std::string("Action \"") + bad + "\""), std::string::npos)
            << refused.err;
    }
}

} // namespace
} // namespace clitest
