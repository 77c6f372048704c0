// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit's action table is the one list of its actions: --help,
// the summary lumetra-cli shows, the fuzzer's dictionary and the program's
// handlers all hold the same words.

#include "tests/cli/window_cli_run.h"

#include "cli/edit_action_table.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace clitest {
namespace {

using EditRegistryTest = CliTest;

// "sat=" for an action that takes a value, "all" for a bare word.
std::string Word(const cli::EditActionInfo& a) {
    return std::string(a.name) + (a.value.empty() ? "" : "=");
}

TEST_F(EditRegistryTest, TheFuzzDictionaryListsTheActionsOfTheTable) {
    std::ifstream in(std::string(LUMETRA_GOLDEN_DIR) + "/../../../fuzz/fuzz_cli_edit.dict");
    ASSERT_TRUE(in);
    // The words between the "# Actions" line and the next comment.
    std::vector<std::string> listed;
    bool inActions = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) {
            inActions = line.rfind("# Actions", 0) == 0;
            continue;
        }
        if (inActions && line.size() >= 2)
            listed.push_back(line.substr(1, line.size() - 2));
    }
    std::vector<std::string> table;
    for (const cli::EditActionInfo& a : cli::kEditActions)
        table.push_back(Word(a));
    EXPECT_EQ(listed, table);
}

TEST_F(EditRegistryTest, HelpAndTheSummaryNameEveryAction) {
    const CliRun help = Cli({"edit", "--help"});
    ASSERT_EQ(help.status, 0);
    for (const cli::EditActionInfo& a : cli::kEditActions) {
        std::string line = "\n  " + std::string(a.name);
        if (!a.value.empty())
            line += "=" + std::string(a.value);
        EXPECT_NE(help.out.find(line + " "), std::string::npos) << a.name;
        EXPECT_NE(help.out.find(std::string(a.help)), std::string::npos) << a.name;
    }
    // Shown by the program that never loads the window.
    const CliRun top = Cli({"--help"});
    std::string summary;
    for (char c : top.out)
        if (c != '\n' && c != ' ')
            summary += c;
    std::string expected;
    for (const char* c = cli::kEditSummary; *c; ++c)
        if (*c != ' ')
            expected += *c;
    EXPECT_NE(summary.find(expected), std::string::npos) << top.out;
}

TEST_F(EditRegistryTest, EveryActionOfTheTableHasItsHandler) {
    // No port opens, so transfers end at once.
    ::setenv("LUMETRA_COM1", (dir / "no-port").c_str(), 1);
    const std::string path = Write(Corners());
    for (const cli::EditActionInfo& a : cli::kEditActions) {
        // The other form of the word is no action.
        const std::string wrong =
            a.value.empty() ? std::string(a.name) + "=1" : std::string(a.name);
        for (const std::string& action : {Word(a), wrong}) {
            const CliRun r = Cli({"edit", path, action});
            const bool unknown =
                r.err.find("Action \"" + action + "\": unknown action.") != std::string::npos;
            EXPECT_EQ(unknown, action == wrong) << action << ": " << r.err;
        }
    }
    ::unsetenv("LUMETRA_COM1");
}

} // namespace
} // namespace clitest
