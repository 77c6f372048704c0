// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli info on generated files, as a user runs it.

#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

using clirun::RunCli;

// Runs lumetra-cli info on generated files and checks its exit code, standard output and standard
// error. A test picks its Params, Write generates the file and stores it in the test's TempDir,
// and RunCli gets the path back as an argument. The TempDir has to outlive the run, so each test
// that writes a file declares it first. Exit code 0 goes with a printed report, 1 with a file that
// is refused, 2 with a wrong command line.
std::string Write(const testline::TempDir& dir, const std::string& name,
                  const mkchannels::Params& params) {
    const auto file = mkchannels::Generate(params);
    EXPECT_FALSE(file.bytes.empty());
    const std::string path = dir.File(name);
    EXPECT_TRUE(mkchannels::WriteFile(path, file.bytes));
    return path;
}

TEST(CliInfo, PrintsTheFileItemByItem) {
    testline::TempDir dir;
    mkchannels::Params params;
    params.r1a = true;
    params.satellites = 5;
    params.tps = 12;
    params.channels = 40;
    params.favourites = {5, 0, 3, 0, 0, 0, 0, 1};
    // Write generates its own copy from the same params. This one is kept for its layout, so the
    // expected offsets rely on Generate giving equal results for equal params.
    const auto file = mkchannels::Generate(params);
    const std::string path = Write(dir, "aci.bin", params);
    const auto run = RunCli({"info", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected = "model: R1A\ncapacity: 1638\nsections: 4\n";
    for (int k = 0; k < 4; ++k) {
        expected += "section " + std::to_string(k) + ": offset " +
                    std::to_string(file.layout.sectionOffset[k]) + " size " +
                    std::to_string(file.layout.sectionSize[k]) + " crc-length " +
                    std::to_string(file.layout.crcLength[k]) + " crc ok\n";
    }
    expected += "satellites: 5\ntps: 12\nchannels: 40\nfavourites: 5 0 3 0 0 0 0 1\n";
    EXPECT_EQ(run.out, expected);
}

// An entry that ends a group's list, and a free entry that still names a
// channel, are no members.
TEST(CliInfo, CountsTheMembersEachGroupLists) {
    testline::TempDir dir;
    mkchannels::Params params;
    params.favourites = {3, 0, 2, 0, 0, 0, 0, 1};
    params.favouriteEnds = true;
    params.staleFavourites = true;
    const auto run = RunCli({"info", Write(dir, "aci.bin", params)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The line breaks on both sides pin the whole line, so a ninth count or a longer number would
    // not match. The counts equal params.favourites although the file holds further entries.
    EXPECT_NE(run.out.find("\nfavourites: 3 0 2 0 0 0 0 1\n"), std::string::npos) << run.out;
}

TEST(CliInfo, TellsWrongCrcsAndTheLargeCapacity) {
    testline::TempDir dir;
    mkchannels::Params params;
    params.rightCrcs = false;
    params.sectionCount = 6;
    params.numbers = mkchannels::NumberStyle::Mixed;
    const auto run = RunCli({"info", Write(dir, "digital.bin", params)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("model: Q31\ncapacity: 3272\nsections: 6\n"), std::string::npos)
        << run.out;
    int wrong = 0;
    // Searching on from at + 1 finds each mark once. Six sections with wrong CRCs must give six
    // marks.
    for (std::size_t at = run.out.find("crc wrong"); at != std::string::npos;
         at = run.out.find("crc wrong", at + 1)) {
        ++wrong;
    }
    EXPECT_EQ(wrong, 6);
}

TEST(CliInfo, ARefusedFileGivesOneSentenceAndExit1) {
    testline::TempDir dir;
    auto file = mkchannels::Generate(mkchannels::Params{});
    // One changed byte is enough for a refusal; the length of the file stays the same.
    file.bytes[60] = '3';
    const std::string path = dir.File("three.bin");
    ASSERT_TRUE(mkchannels::WriteFile(path, file.bytes));
    for (const std::string& target : {path, dir.File("missing.bin")}) {
        const auto run = RunCli({"info", target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("\"" + target + "\""), std::string::npos) << run.err;
        // On empty text find gives npos and size() - 1 wraps round to the same value, so the next
        // check would pass. This one stops that.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err; // one line
    }
    // A file that cannot be read says why in the system's words, and what
    // is no file at all says what it is.
    ASSERT_EQ(::mkfifo(dir.File("fifo.bin").c_str(), 0600), 0);
    // Nothing writes to the FIFO, so a plain blocking open for reading would wait for ever, and
    // /dev/zero has no end. Both must be refused by their kind, before any reading.
    for (const auto& [target, reason] :
         {std::pair{dir.File("missing.bin"), "Reason: No such file or directory."},
          std::pair{dir.path(), "Reason: Is a directory."},
          std::pair{dir.File("fifo.bin"), "is not a plain file (a FIFO)"},
          std::pair{std::string("/dev/zero"), "is not a plain file (a device)"}}) {
        const auto run = RunCli({"info", target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
    }
}

TEST(CliInfo, UsageErrorsExit2) {
    EXPECT_EQ(RunCli({"info"}).exitCode, 2);
    EXPECT_EQ(RunCli({"info", "a.bin", "b.bin"}).exitCode, 2);
    EXPECT_EQ(RunCli({"info", "--no-such-option", "a.bin"}).exitCode, 2);
    const auto help = RunCli({"info", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("FILE"), std::string::npos);
}

} // namespace
