// SPDX-License-Identifier: GPL-3.0-or-later
// The two programs as Unix tools: --help and --version, a command that does
// not exist, output that cannot be written, errors in the user's words.

#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using clirun::RunCli;
using clirun::RunProgram;

// Starts the two programs as a shell would and judges them by exit code and text alone. RunCli
// covers lumetra-cli, while RunProgram takes the program's name and, where given, a target for
// standard output. Exit code 2 stands for a wrong command line and 1 for a request that was
// understood but failed.
TEST(Programs, HelpAndVersion) {
    for (const std::string program : {"lumetra", "lumetra-cli"}) {
        const auto version = RunProgram(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << program;
        // rfind from position 0 can match only at the start. The space after the name keeps
        // "lumetra" from matching the output of lumetra-cli.
        EXPECT_EQ(version.out.rfind(program + " ", 0), 0u) << version.out;
        const auto help = RunProgram(program, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << program;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    }
}

TEST(Programs, AnUnknownCommandIsNamed) {
    const auto run = RunCli({"bogus", "x.bin"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("Unknown command \"bogus\""), std::string::npos) << run.err;
}

TEST(Programs, OutputThatCannotBeWrittenFails) {
    testline::TempDir dir;
    const std::string path = dir.File("a.bin");
    ASSERT_TRUE(mkchannels::WriteFile(path, mkchannels::Generate(mkchannels::Params{}).bytes));
    // /dev/full can be opened, but each write to it fails for lack of space. The file itself is
    // fine, so only the failed output can give exit code 1.
    const auto run = RunProgram("lumetra-cli", {"export", path, "channels"}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Could not write to standard output"), std::string::npos) << run.err;
}

TEST(Programs, ExportRefusalsUseTheUsersWords) {
    testline::TempDir dir;
    const std::string path = dir.File("a.bin");
    ASSERT_TRUE(mkchannels::WriteFile(path, mkchannels::Generate(mkchannels::Params{}).bytes));
    struct Case {
        std::vector<std::string> args;
        std::string said;
        // Rows that leave this out expect 1; only the usage error names its 2.
        int exitCode = 1;
    };
    const Case cases[] = {
        {{"tps", "999"}, "The satellite list has no satellite 999."},
        {{"channels", "--sat", "55"}, "The satellite list has no satellite 55."},
        {{"channels", "--tp", "1399"}, "The TP list has no TP 1399."},
        // No number at all is a usage error.
        {{"tps", "x"}, "\"x\" is not a number.", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"export", path};
        // The first row becomes export, the path, tps, 999.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.said;
        // The whole text is compared, so a second sentence would fail too.
        EXPECT_EQ(run.err, c.said + "\n");
        EXPECT_EQ(run.err.find("sat="), std::string::npos);
    }
}

} // namespace
