// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: gestures replayed on the window, then Save or Save As.

#include "tests/cli/window_cli_run.h"

#include "cli/window_commands.h"

#include <cctype>
#include <sstream>
#include <string>

namespace clitest {
namespace {

using EditTest = CliTest;

// Puts several exports between the gestures of a single edit run and compares the joined output
// with that of separate export commands, so each gesture must have taken effect exactly at its
// place in the sequence.
TEST_F(EditTest, ExportAtEachPointShowsWhatTheWindowShows) {
    std::string path = Write(Corners());
    CliRun sats = Cli({"export", path, "satellites"});
    std::string sat = Field(sats.Lines()[2], 0);
    CliRun tps = Cli({"export", path, "tps", sat});
    // Index 1 is the first row under the header of that satellite's list.
    std::string tp = Field(tps.Lines()[1], 0);

    CliRun r = Cli({"edit", path, "export=channels", "sat=" + sat, "export=tps", "export=channels",
                    "tp=" + tp, "export=channels", "all", "export=channels", "group=1",
                    "export=favourites"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Six parts for the six exports in the run, in the same order. The fifth equals the first
    // because "all" lifts the choice of satellite and transponder again.
    std::string expected = Cli({"export", path, "channels"}).out + tps.out +
                           Cli({"export", path, "channels", "--sat", sat}).out +
                           Cli({"export", path, "channels", "--tp", tp}).out +
                           Cli({"export", path, "channels"}).out +
                           Cli({"export", path, "favourites", "1"}).out;
    EXPECT_EQ(r.out, expected);
}

// Covers the forms a selection can take: single row, range, a list of both, and "all", for
// channels as well as favourites.
TEST_F(EditTest, SelectionsOfExistingRowsAreAccepted) {
    std::string path = Write(Corners());
    for (const char* action :
         {"select=1,4-6", "select=all", "select=3", "favselect=1-2", "favselect=all"}) {
        CliRun r = Cli({"edit", path, action});
        EXPECT_EQ(r.status, 0) << action << r.err;
    }
}

// The bad actions are numbers without a row in this list, text in place of a number, a range that
// runs backwards, unknown names, and a value for an action that takes none.
TEST_F(EditTest, BadActionsStopWithASentenceAndSaveNothing) {
    std::string path = Write(Corners());
    const std::string before = ReadText(path);
    for (const char* action : {"sat=150", "sat=x", "tp=1400", "group=8", "select=999", "select=5-2",
                               "favselect=9", "export=lists", "jump", "undo=1"}) {
        // --save is given on purpose, and a valid export comes first: the run has to get as far as
        // the bad action and still write nothing.
        CliRun r = Cli({"edit", path, "--save", "export=satellites", action});
        EXPECT_EQ(r.status, 1) << action;
        EXPECT_NE(r.err.find(action), std::string::npos) << r.err;
        // What was asked for before the failing action is still printed.
        EXPECT_EQ(r.out.rfind("No,Name\r\n", 0), 0u) << action;
    }
    // Checked once after the loop, which is enough because a write by any of the runs would still
    // show. The missing backup shows that no save was even begun.
    EXPECT_EQ(ReadText(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "list.bak"));
}

// Saves twice, first without a change and then after a move, to tell what saving alone does from
// what an edit does.
TEST_F(EditTest, SaveWritesInPlaceWithABackup) {
    std::string path = Write(Corners());
    const std::string before = ReadText(path);
    const std::string shown = Cli({"export", path, "channels"}).out;
    // Looking changes nothing, the channels of the unnamed satellite included.
    CliRun r = Cli({"edit", path, "--save", "all"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(dir / "list.bak"), before);
    EXPECT_EQ(ReadText(path), before);
    EXPECT_EQ(Cli({"export", path, "channels"}).out, shown);
    // A move is written, and the previous content becomes the backup.
    r = Cli({"edit", path, "--save", "select=2", "down"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The backup again equals the first content, because the save before this one had left the
    // file the same.
    EXPECT_EQ(ReadText(dir / "list.bak"), before);
    EXPECT_NE(ReadText(path), before);
    const std::string moved = Cli({"export", path, "channels"}).out;
    EXPECT_NE(moved, shown);
    // Moving row 2 down makes rows 2 and 3 change places while the numbers run on as before, so
    // the text differs but its length does not.
    EXPECT_EQ(moved.size(), shown.size());
}

// The choice of satellite 0 only narrows the view: the new file must still export the same
// channels as the source.
TEST_F(EditTest, SaveAsWritesTheNewFileOnly) {
    std::string path = Write(Corners());
    const std::string before = ReadText(path);
    std::string out = (dir / "digital.bin").string();
    CliRun r = Cli({"edit", path, "--save-as", out, "sat=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(path), before);
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(Cli({"export", out, "channels"}).out, Cli({"export", path, "channels"}).out);
    // The directory "no" does not exist, so the save has to fail with 1 and name the path it could
    // not write.
    CliRun bad = Cli({"edit", path, "--save-as", (dir / "no" / "x.bin").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("x.bin"), std::string::npos);
}

TEST_F(EditTest, SaveAndSaveAsExcludeEachOther) {
    std::string path = Write(Corners());
    // Exit code 2 marks a wrong command line, unlike the 1 of an action or a save that fails.
    EXPECT_EQ(Cli({"edit", path, "--save", "--save-as", "x.bin"}).status, 2);
    EXPECT_EQ(Cli({"edit", "--help"}).status, 0);
}

// Every action the command's summary names has its line in edit --help.
TEST_F(EditTest, HelpSaysWhatEveryActionDoes) {
    const std::string summary = cli::kEditSummary;
    CliRun help = Cli({"edit", "--help"});
    ASSERT_EQ(help.status, 0);
    // Starts at the line end after the "Actions (" heading, so a word in the usage text above it
    // cannot pass for an explanation.
    const std::string actions = help.out.substr(help.out.find('\n', help.out.find("Actions (")));
    // The action names are the words behind the colon of the summary, separated by white space.
    std::istringstream words(summary.substr(summary.find(':') + 1));
    std::string action;
    int named = 0;
    while (words >> action) {
        ++named;
        const auto at = actions.find(" " + action);
        // Position just behind the word: a match at 10 for "all" gives 10 + 1 + 3 = 14, the 1
        // being the leading space. White space has to stand there, so a longer word with the same
        // beginning does not count. When nothing is found the value stays npos and fails the size
        // check.
        const auto after = at == std::string::npos ? at : at + 1 + action.size();
        EXPECT_TRUE(after < actions.size() &&
                    std::isspace(static_cast<unsigned char>(actions[after])))
            << action;
    }
    // Without a lower bound, a summary that yields no words would pass with nothing checked.
    EXPECT_GT(named, 40);
}

} // namespace
} // namespace clitest
