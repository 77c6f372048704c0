// SPDX-License-Identifier: GPL-3.0-or-later
// The mkchannels program: the file it writes and its exit codes.

#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs the built mkchannels program through the shell and compares the file it writes with what
// the library generates for the same parameters. A test takes a path in the shared scratch folder
// from OutPath, starts the program with RunProgram and reads the file back with Read. The last
// test builds its own command line, because it needs a size limit and the text of the error
// output.
std::string Program() {
    return std::string(LUMETRA_BIN_DIR) + "/mkchannels";
}

// Every file of this suite goes to its own scratch folder.
const testline::TempDir& Scratch() {
    // Created at the first call and then shared by all tests of the process, so the file names
    // within the suite must differ.
    static const testline::TempDir dir;
    return dir;
}

std::string OutPath(const std::string& name) {
    return Scratch().File("mk_" + name + ".bin");
}

// The shell splits args into words. The result is the exit code, or -1 when the shell did not exit
// normally, a value no exit code can have.
int RunProgram(const std::string& args) {
    const std::string command = Program() + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector, which then fails the comparison with the
// generated bytes.
std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Program, WritesWhatTheLibraryGenerates) {
    const std::string out = OutPath("options");
    ASSERT_EQ(
        RunProgram("--seed 7 --r1a --sats 12 --tps 30 --channels 100 --favs 4,0,9 --sections 6 "
                   "--numbers mixed --hidden --big-sids --fav-gaps " +
                   out),
        0);
    // The same settings as on the command line, made by hand, so an option that sets the wrong
    // field changes the bytes.
    mkchannels::Params p;
    p.seed = 7;
    p.r1a = true;
    p.satellites = 12;
    p.tps = 30;
    p.channels = 100;
    p.favourites = {4, 0, 9};
    p.sectionCount = 6;
    p.numbers = mkchannels::NumberStyle::Mixed;
    p.hiddenSatellites = true;
    p.bigSids = true;
    p.favouriteGaps = true;
    EXPECT_EQ(Read(out), mkchannels::Generate(p).bytes);
}

TEST(Program, FullAndAllCornersMatchTheirParameterSets) {
    const std::string full = OutPath("full");
    ASSERT_EQ(RunProgram("--full --seed 3 " + full), 0);
    EXPECT_EQ(Read(full), mkchannels::Generate(mkchannels::FullParams(3)).bytes);

    const std::string corners = OutPath("corners");
    ASSERT_EQ(RunProgram("--all-corners --no-wrap --bad-crcs --r1a " + corners), 0);
    mkchannels::Params p;
    p.r1a = true;
    p.wrapChannelTable = false;
    p.rightCrcs = false;
    // The corners are switched on last here but come first on the command line, so the program's
    // result must not depend on that order.
    mkchannels::EnableAllCorners(p);
    EXPECT_EQ(Read(corners), mkchannels::Generate(p).bytes);
}

TEST(Program, ExitCodes) {
    const std::string out = OutPath("codes");
    // Code 2 stands for arguments that are refused, 1 for a file that cannot be written. --full
    // takes --seed in the test above but not --tps.
    const struct {
        std::string args;
        int code;
    } cases[] = {
        {out, 0},
        {"", 2},
        {"--bogus " + out, 2},
        {"--sats 201 " + out, 2},
        {"--channels 3272 " + out, 2},
        {"--favs 1,2,3,4,5,6,7,8,9 " + out, 2},
        {"--numbers octal " + out, 2},
        {"--sections 3 " + out, 2},
        {"--full --tps 3 " + out, 2},
        {"--sats-7-9 " + out, 2}, // 4 satellites are too few
        {Scratch().File("no-such-dir/x.bin"), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunProgram(c.args), c.code) << c.args;
    }
}

} // namespace

namespace {

// A file-size limit fails the write with the system's words; the program
// is not killed by it.
TEST(Program, AFileSizeLimitIsAFailedWrite) {
    const std::string out = OutPath("limited");
    const std::string err = Scratch().File("limited.err");
    // The limit holds for the shell and what it starts, not for the test process. Shells count it
    // in blocks of 512 or 1024 bytes, so 20 blocks are at most 20480 bytes, while section 2 of a
    // full file alone takes 131072.
    const std::string command =
        "ulimit -f 20; " + Program() + " --full " + out + " >/dev/null 2>" + err;
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Going over the limit raises SIGXFSZ, which ends a process by default and would not give 1,
    // so this code shows that the program survived to report the error itself.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const auto said = Read(err);
    EXPECT_NE(std::string(said.begin(), said.end()).find("File too large"), std::string::npos);
}

} // namespace
