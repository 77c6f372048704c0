// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: dialog fields and list columns named as --help names
// them act as their numbers do.

#include "tests/cli/window_cli_run.h"

#include <algorithm>
#include <sstream>

namespace clitest {
namespace {

using EditNamesTest = CliTest;

// Each script runs twice on the same source file, once with numbers and once with names, and the
// two saved files must match byte for byte. Using --save-as keeps path unchanged, so every run
// starts from the same list.
TEST_F(EditNamesTest, ANamedFieldIsTheNumberedOne) {
    const std::string path = Write(Corners());
    const std::string tp = Field(Cli({"export", path, "tps", "0"}).Lines()[1], 0);
    struct Case {
        std::vector<std::string> gesture;
        std::string numbered, named;
    };
    const Case cases[] = {
        {{"sat=0", "dbl-tp=" + tp},
         "answer=1007=11778,1010=27500,1014,ok",
         "answer=frequency=11778,symbol-rate=27500,auto,ok"},
        {{"dbl-ch=1"}, "answer=1038=News,1036,ok", "answer=name=News,lock,ok"},
        {{"sat=0", "add-tp"},
         "answer=1086=0,1101=12000,1088:1,1085=22000,ok",
         "answer=sat=0,frequency=12000,polarity:1,symbol-rate=22000,ok"},
        {{"dbl-sat=0"}, "answer=1026:2,ok", "answer=lo-freq:2,ok"},
    };
    for (const Case& c : cases) {
        std::string saved[2];
        // The loop variable serves as both index and switch: 0 runs the numbered answer, 1 the
        // named one.
        for (int named = 0; named < 2; ++named) {
            const std::string out = (dir / ("out" + std::to_string(named) + ".bin")).string();
            std::vector<std::string> args = {"edit", path, "--save-as", out};
            args.insert(args.end(), c.gesture.begin(), c.gesture.end());
            args.push_back(named ? c.named : c.numbered);
            const CliRun r = Cli(args);
            EXPECT_EQ(r.status, 0) << args.back() << r.err;
            saved[named] = ReadText(out);
        }
        // Two empty results would compare equal, so this rules out a match that proves nothing.
        EXPECT_FALSE(saved[0].empty());
        EXPECT_TRUE(saved[0] == saved[1]) << c.named;
        EXPECT_FALSE(saved[0] == ReadText(path)) << c.named; // the answer changed something
    }
    // Each dialog knows only its own fields.
    const CliRun r = Cli({"edit", path, "--save", "dbl-ch=1", "answer=frequency=12000,ok"});
    // The field name frequency is valid in the TP dialog above, but dbl-ch opens the channel
    // dialog, which must refuse it by name.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Action \"answer=frequency=12000,ok\": the dialog has no field frequency. "
                     "Nothing was saved.\n");
}

// The column names of --help, list by list.
std::vector<std::pair<std::string, std::vector<std::string>>> HelpColumns(const std::string& help) {
    std::vector<std::pair<std::string, std::vector<std::string>>> lists;
    // The text kept starts with the newline before "COL: ", so the first getline reads an empty
    // line and the second the COL line itself. If the heading is gone from the help, substr throws
    // and the test fails.
    std::istringstream in(help.substr(help.find("\nCOL: ")));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    // The block of lists ends at the first line not indented by four spaces. A line such as "
    // tps: a b" gives the list tps with the names a and b.
    while (std::getline(in, line) && line.rfind("    ", 0) == 0) {
        std::istringstream words(line);
        std::string list, name;
        words >> list;
        list.pop_back(); // its colon
        lists.push_back({list, {}});
        while (words >> name)
            lists.back().second.push_back(name);
    }
    return lists;
}

TEST_F(EditNamesTest, EachColumnNameOfHelpSortsAsItsNumber) {
    const std::string path = Write(Corners());
    const auto lists = HelpColumns(Cli({"edit", "--help"}).out);
    ASSERT_EQ(lists.size(), 4u);
    for (const auto& [list, names] : lists) {
        // Both scripts open with the same satellite and group, so any difference in output can
        // come only from the sort actions.
        std::vector<std::string> byName = {"edit", path, "sat=0", "group=1"};
        std::vector<std::string> byNumber = byName;
        // An export follows each sort, so comparing the two outputs checks every column and not
        // just the last one. The position of a name in the help is taken as its column number.
        for (std::size_t i = 0; i < names.size(); ++i) {
            byName.insert(byName.end(), {"sort=" + list + ":" + names[i], "export=" + list});
            byNumber.insert(byNumber.end(),
                            {"sort=" + list + ":" + std::to_string(i), "export=" + list});
        }
        const CliRun named = Cli(byName);
        const CliRun numbered = Cli(byNumber);
        EXPECT_EQ(named.status, 0) << list << named.err;
        EXPECT_EQ(named.out, numbered.out) << list;
        // One name for each column the list has.
        const std::string header = named.Lines().at(0);
        // A header with five commas has six columns, so a column added to the list without a name
        // in the help fails here.
        EXPECT_EQ(names.size(),
                  1 + static_cast<std::size_t>(std::count(header.begin(), header.end(), ',')))
            << list << ": " << header;
    }
    // Names work in column-width= as well; only its acceptance is checked.
    const CliRun wide = Cli({"edit", path, "column-width=channels:name:120"});
    EXPECT_EQ(wide.status, 0) << wide.err;
}

} // namespace
} // namespace clitest
