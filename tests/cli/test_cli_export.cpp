// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli export: the rows each list shows, as CSV.

#include "tests/cli/window_cli_run.h"

#include <set>

namespace clitest {
namespace {

using ExportTest = CliTest;

// Runs the export command on generated files and checks the CSV it prints: headers, row numbers,
// and how the satellite, TP and channel lists refer to one another. The later tests fix the
// failures: a well-formed number that names nothing gives the header and exit 1, a file that
// cannot be opened gives exit 1 and no output, and a malformed command line gives exit 2 and no
// output.
TEST_F(ExportTest, SatellitesWithHeaderAndStoredBytes) {
    std::string path = Write(Corners());
    CliRun r = Cli({"export", path, "satellites"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = r.Lines();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "No,Name");
    EXPECT_EQ(Field(lines[1], 0), "0");
    // Hidden satellites leave gaps in "No".
    int last = -1;
    // Starting from -1, a first number of 0 is no gap; a 2 straight after a 0 is one, since 2 > 0
    // + 1.
    bool gap = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int no = std::atoi(Field(lines[i], 0).c_str());
        gap = gap || no > last + 1;
        last = no;
    }
    EXPECT_TRUE(gap);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(ExportTest, ChannelsRightAfterOpenIsTheAllChannelsView) {
    std::string path = Write(Corners());
    CliRun r = Cli({"export", path, "channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = r.Lines();
    EXPECT_EQ(lines[0], "No,Sat Name,SID,Ch name,CA,Lock,VPID,APID,PCR,TV/Radio,TP");
    ASSERT_GT(lines.size(), 100u);
    for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(Field(lines[i], 0), std::to_string(i));
    // Names keep their bytes above 0x7F past the filtered prefix, as stored.
    bool high = false;
    // The bytes are read as unsigned char because a plain char may be signed, and then no byte
    // would ever compare as 0x80 or more.
    for (unsigned char c : r.out)
        high = high || c >= 0x80;
    EXPECT_TRUE(high);
}

TEST_F(ExportTest, TpsOfASatelliteAndItsChannels) {
    std::string path = Write(Corners());
    CliRun sats = Cli({"export", path, "satellites"});
    ASSERT_EQ(sats.status, 0);
    // The satellite is passed on by its printed "No", not by its row position, since gaps make the
    // two differ.
    std::string sat = Field(sats.Lines()[2], 0);
    CliRun tps = Cli({"export", path, "tps", sat});
    ASSERT_EQ(tps.status, 0) << tps.err;
    EXPECT_EQ(tps.Lines()[0], "No,Freq.,P.,S/R,TV,Radio");
    std::set<std::string> tpNos;
    for (std::size_t i = 1; i < tps.Lines().size(); ++i)
        tpNos.insert(Field(tps.Lines()[i], 0));
    // Needed before *tpNos.begin() below, which may not be read from an empty set.
    ASSERT_FALSE(tpNos.empty());

    CliRun view = Cli({"export", path, "channels", "--sat", sat});
    ASSERT_EQ(view.status, 0) << view.err;
    for (std::size_t i = 1; i < view.Lines().size(); ++i) {
        EXPECT_EQ(Field(view.Lines()[i], 0), std::to_string(i));
        // Field 10 is the last column, TP, and must be one of the numbers the satellite's own TP
        // list printed.
        EXPECT_TRUE(tpNos.count(Field(view.Lines()[i], 10))) << view.Lines()[i];
    }

    // The set holds strings, so the first is the smallest as text ("10" comes before "9"); any
    // member would do.
    std::string tp = *tpNos.begin();
    CliRun tpView = Cli({"export", path, "channels", "--tp", tp});
    ASSERT_EQ(tpView.status, 0) << tpView.err;
    for (std::size_t i = 1; i < tpView.Lines().size(); ++i) {
        EXPECT_EQ(Field(tpView.Lines()[i], 0), std::to_string(i));
        EXPECT_EQ(Field(tpView.Lines()[i], 10), tp);
    }
}

TEST_F(ExportTest, FavouriteGroups) {
    std::string path = Write(Corners());
    struct Case {
        const char* group;
        std::size_t rows;
    };
    // Group 2 exists but is empty, which still succeeds with just the header. A group that does
    // not exist fails, as the 8 in the next test does.
    for (Case c : {Case{"0", 5}, Case{"1", 3}, Case{"2", 0}, Case{"7", 2}}) {
        CliRun r = Cli({"export", path, "favourites", c.group});
        ASSERT_EQ(r.status, 0) << c.group << r.err;
        std::vector<std::string> lines = r.Lines();
        EXPECT_EQ(lines[0], "No,SID,Ch name");
        EXPECT_EQ(lines.size() - 1, c.rows) << c.group;
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(Field(lines[i], 0), std::to_string(i));
    }
}

TEST_F(ExportTest, MissingRowsPrintTheHeaderAndFail) {
    std::string path = Write(Corners());
    struct Case {
        std::vector<std::string> args;
        const char* header;
    };
    // All of these are proper numbers, so they pass the command line check and fail only when the
    // list is looked up.
    const Case cases[] = {
        {{"tps", "199"}, "No,Freq.,P.,S/R,TV,Radio"},
        {{"channels", "--sat", "150"}, "No,Sat Name,SID,Ch name,CA,Lock,VPID,APID,PCR,TV/Radio,TP"},
        {{"channels", "--tp", "1399"}, "No,Sat Name,SID,Ch name,CA,Lock,VPID,APID,PCR,TV/Radio,TP"},
        {{"channels", "--tp", "5000"}, "No,Sat Name,SID,Ch name,CA,Lock,VPID,APID,PCR,TV/Radio,TP"},
        {{"favourites", "8"}, "No,SID,Ch name"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"export", path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        // The header is still printed, with no row after it, although the status is 1.
        EXPECT_EQ(r.out, std::string(c.header) + "\r\n") << c.args[1];
        EXPECT_FALSE(r.err.empty());
        // The first line break must also be the last character. The check for emptiness above is
        // needed, because with an empty text both sides would be npos and compare equal.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one sentence: " << r.err;
    }
}

TEST_F(ExportTest, FilesTheWindowWouldNotOpen) {
    // The name must contain ".bin" in lower case, so this one is refused although its content is a
    // good list.
    std::string upper = Write(Corners(), "LIST.BIN");
    CliRun r = Cli({"export", upper, "satellites"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(".bin"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
    // This name passes the rule on ".bin" and fails because the file does not exist.
    CliRun missing = Cli({"export", (dir / "gone.bin").string(), "satellites"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("gone.bin"), std::string::npos);
}

TEST_F(ExportTest, UsageErrors) {
    std::string path = Write(Corners());
    // The rows cover an unknown list, a missing number, an option the list does not take, and two
    // filters at once. After "--" the -1 is no longer read as an option, yet it is still refused
    // as a number.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"export", path, "lists"},
          std::vector<std::string>{"export", path, "tps"},
          std::vector<std::string>{"export", path, "satellites", "--sat", "1"},
          std::vector<std::string>{"export", path, "channels", "--sat", "1", "--tp", "2"},
          // Numbers that are no numbers of a list, however they are given.
          std::vector<std::string>{"export", path, "channels", "--sat", "-1"},
          std::vector<std::string>{"export", path, "channels", "--tp", "-1"},
          std::vector<std::string>{"export", path, "channels", "--sat", "abc"},
          std::vector<std::string>{"export", path, "tps", "--", "-1"},
          std::vector<std::string>{"export", path, "tps", "abc"},
          std::vector<std::string>{"export", path, "favourites", "x"}}) {
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 2) << args[2] << " " << args.back();
        EXPECT_TRUE(r.out.empty()) << args.back();
    }
    EXPECT_EQ(Cli({"export", "--help"}).status, 0);
}

} // namespace
} // namespace clitest
