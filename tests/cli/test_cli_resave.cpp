// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli resave: open and save as the window does, on generated files.

#include "tests/cli/cli_run.h"
#include "tests/support/peer_process.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include "db/version_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using clirun::RunCli;
using Bytes = std::vector<std::uint8_t>;

// A path as the messages quote it.
std::string Quoted(const std::string& path) {
    std::string q = "\"";
    q += path;
    q += '"';
    return q;
}

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed read the
// test goes on with whatever bytes holds, and the path is in the message.
Bytes Read(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(testline::ReadBytes(path, &bytes)) << path;
    return bytes;
}

// Open then Save of a file whose CRCs are right gives the same bytes back,
// whatever corner cases the file holds: looking at the lists changes nothing.
TEST(CliResave, ARightFileStaysByteIdenticalAndGetsABackup) {
    // The lambdas capture nothing, so they convert to plain function pointers. Each one changes a
    // default Params made anew for its case.
    struct Case {
        const char* name;
        void (*make)(mkchannels::Params&);
    };
    const Case cases[] = {
        {"plain", [](mkchannels::Params&) {}},
        {"all corners", [](mkchannels::Params& p) { mkchannels::EnableAllCorners(p); }},
        {"all corners r1a",
         [](mkchannels::Params& p) {
             p.r1a = true;
             mkchannels::EnableAllCorners(p);
         }},
        {"empty names", [](mkchannels::Params& p) { p.emptyNames = true; }},
        {"twins, group ends, stale entries",
         [](mkchannels::Params& p) {
             p.twins = true;
             p.favouriteEnds = true;
             p.staleFavourites = true;
             p.favourites = {4, 2, 0, 0, 0, 0, 0, 1};
         }},
        {"every corner with twins, group ends and stale entries r1a",
         [](mkchannels::Params& p) {
             p.r1a = true;
             mkchannels::EnableAllCorners(p);
             // Set after EnableAllCorners, so these three hold whatever that call does to them.
             p.twins = true;
             p.favouriteEnds = true;
             p.staleFavourites = true;
         }},
        {"full", [](mkchannels::Params& p) { p = mkchannels::FullParams(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that aci.bak can only come from this case's run.
        testline::TempDir dir;
        mkchannels::Params params;
        c.make(params);
        const auto file = mkchannels::Generate(params);
        ASSERT_FALSE(file.bytes.empty());
        const std::string path = dir.File("aci.bin");
        ASSERT_TRUE(mkchannels::WriteFile(path, file.bytes));
        const auto run = RunCli({"resave", path});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The backup's name swaps the extension: aci.bin gives aci.bak, not aci.bin.bak.
        EXPECT_EQ(run.out, "saved: " + path + "\nbackup: " + dir.File("aci.bak") + "\n");
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the contents of both vectors on
        // a mismatch.
        EXPECT_TRUE(Read(path) == file.bytes);
        EXPECT_TRUE(Read(dir.File("aci.bak")) == file.bytes);
    }
}

TEST(CliResave, WrongCrcsAreMadeRightAndNothingElseChanges) {
    testline::TempDir dir;
    mkchannels::Params params;
    params.rightCrcs = false;
    const auto wrong = mkchannels::Generate(params);
    // The same params with only this flag turned, so the second file is exactly what a save of the
    // first has to produce.
    params.rightCrcs = true;
    const auto right = mkchannels::Generate(params);
    const std::string path = dir.File("digital.bin");
    ASSERT_TRUE(mkchannels::WriteFile(path, wrong.bytes));
    const auto run = RunCli({"resave", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Read(path) == right.bytes);
    // The backup takes the bytes as they were before the save, wrong CRCs included.
    EXPECT_TRUE(Read(dir.File("digital.bak")) == wrong.bytes);
}

TEST(CliResave, FailuresExit1WithOneSentenceAndLeaveTheFile) {
    testline::TempDir dir;
    const auto file = mkchannels::Generate(mkchannels::Params{});
    const std::string path = dir.File("digital.bin");
    ASSERT_TRUE(mkchannels::WriteFile(path, file.bytes));
    // A folder sitting at the backup's path keeps the backup from being made. The save must then
    // stop before it touches the file.
    std::filesystem::create_directory(dir.File("digital.bak"));
    const auto blocked = RunCli({"resave", path});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find(Quoted(dir.File("digital.bak"))), std::string::npos) << blocked.err;
    EXPECT_TRUE(Read(path) == file.bytes);

    Bytes damaged = file.bytes;
    // Keeps the first 20000 bytes, so the file ends too early.
    damaged.resize(20000);
    const std::string cut = dir.File("cut.bin");
    ASSERT_TRUE(mkchannels::WriteFile(cut, damaged));
    const auto refused = RunCli({"resave", cut});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(Quoted(cut)), std::string::npos) << refused.err;
    EXPECT_TRUE(Read(cut) == damaged);
    // No cut.bak and no temporary file may appear; digital.bak is the folder made above. The
    // vector is compared in order, so the names stand sorted.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"cut.bin", "digital.bak", "digital.bin"}));

    // 260 letters and ".bin" make a name of 264 bytes, over the 255 that Linux file systems
    // commonly allow. The message has to name that limit.
    const std::string tooLong = dir.File(std::string(260, 'x') + ".bin");
    const auto longPath = RunCli({"resave", tooLong});
    EXPECT_EQ(longPath.exitCode, 1);
    EXPECT_NE(longPath.err.find("255"), std::string::npos) << longPath.err;

    EXPECT_EQ(RunCli({"resave"}).exitCode, 2);
}

TEST(CliResave, RefusalsSayWhyInTheSystemsWordsAndChangeNothing) {
    struct Case {
        const char* name;
        const char* file;
        unsigned mode; // 0: the file is not there
        const char* err;
    };
    const Case cases[] = {
        {"read-only file", "digital.bin", 0444,
         "The file \"{}\" is read-only, so it was not saved. Reason: Permission denied.\n"},
        {"missing file", "none.bin", 0,
         "The channel data file \"{}\" cannot be opened. Reason: No such file or directory.\n"},
    };
    const auto file = mkchannels::Generate(mkchannels::Params{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testline::TempDir dir;
        const std::string path = dir.File(c.file);
        if (c.mode != 0) {
            ASSERT_TRUE(mkchannels::WriteFile(path, file.bytes));
            // The perms values are the usual octal mode bits, so the cast keeps 0444 as read for
            // all and write for none.
            std::filesystem::permissions(path, static_cast<std::filesystem::perms>(c.mode));
        }
        // Taken after the set-up, so it holds one name for the read-only file and none for the
        // missing one. The same list afterwards means no backup and no temporary file.
        const auto before = dir.List();
        const auto run = RunCli({"resave", path});
        EXPECT_EQ(run.exitCode, 1);
        std::string expected = c.err;
        // Puts the path in place of the two characters "{}". Both messages hold that mark once;
        // without it find would give npos and replace would throw.
        expected.replace(expected.find("{}"), 2, path);
        EXPECT_EQ(run.err, expected);
        EXPECT_EQ(dir.List(), before);
        if (c.mode != 0) {
            EXPECT_TRUE(Read(path) == file.bytes);
        }
    }
}

} // namespace

namespace {

TEST(CliResave, AFolderThatMayNotBeWrittenIntoIsRefusedWithExitOne) {
    testline::TempDir dir;
    const std::string path = dir.File("digital.bin");
    const auto file = mkchannels::Generate(mkchannels::Params{});
    ASSERT_TRUE(mkchannels::WriteFile(path, file.bytes));
    // Without write permission on the folder no file can be created or renamed in it, though the
    // file itself stays writable. On Linux these bits do not bind root.
    std::filesystem::permissions(dir.path(), static_cast<std::filesystem::perms>(0555));
    const auto run = RunCli({"resave", path});
    // Given back straight after the run and before the checks, because files in a folder that may
    // not be written into cannot be deleted when the test cleans up.
    std::filesystem::permissions(dir.path(), static_cast<std::filesystem::perms>(0755));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "The folder holding " + Quoted(path) + " may not be written into, so " +
                           Quoted(path) + " was not saved. Reason: Permission denied.\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"digital.bin"});
    EXPECT_TRUE(Read(path) == file.bytes);
}

} // namespace

namespace {

// The tests below start the program through PeerProcess, which lets two runs overlap and lets a
// shell set limits first.
const std::string kCli = std::string(LUMETRA_BIN_DIR) + "/lumetra-cli";

// ChannelsInVersion takes a path, so the bytes go into a file of their own first. Its folder goes
// away on return.
int Channels(const Bytes& bytes) {
    testline::TempDir dir;
    const std::string path = dir.File("v.bin");
    EXPECT_TRUE(testline::WriteBytes(path, bytes));
    return ChannelsInVersion(path);
}

// Two programs saving one file at once: each save's result is in the file,
// its backup or its history, or the save was refused and said why; none is
// lost in silence.
TEST(CliResave, TwoSavesAtOnceLoseNeitherResult) {
    // How the two runs overlap is left to the scheduler and differs from round to round, so one
    // round would prove little.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testline::TempDir dir;
        const std::string path = dir.File("f.bin");
        ASSERT_TRUE(mkchannels::WriteFile(path, mkchannels::Generate(mkchannels::Params{}).bytes));
        // All later numbers are relative to this: one deletion leaves start - 1, the other start -
        // 3, both together start - 4.
        const int start = Channels(Read(path));
        // Keeps the history of both programs inside the test's folder. It reaches only the
        // children; this process sets the variable for itself further down.
        const std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.File("data")};
        // One takes away one channel, the other three.
        testline::PeerProcess one({kCli, "edit", path, "select=1", "ch-delete", "--save"}, "",
                                  dir.path(), dir.File("one.err"), dir.File("one.out"), env);
        // Started without waiting for the first, so that both have the file open at about the same
        // time.
        testline::PeerProcess three({kCli, "edit", path, "select=1-3", "ch-delete", "--save"}, "",
                                    dir.path(), dir.File("three.err"), dir.File("three.out"), env);
        const int oneExit = one.Wait(60000);
        const int threeExit = three.Wait(60000);
        // Only a save that worked (0) or one that was refused (1) is a proper outcome; anything
        // else ends the test with both logs.
        ASSERT_TRUE((oneExit == 0 || oneExit == 1) && (threeExit == 0 || threeExit == 1))
            << one.Log() << three.Log();
        // Every content the file has had: now, the backup, the history.
        std::vector<int> kept = {Channels(Read(path))};
        // Read fails the test if there is no backup, so at least one of the two saves must have
        // worked.
        kept.push_back(Channels(Read(dir.File("f.bak"))));
        ::setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
        // The history is looked up in this process, which is why XDG_DATA_HOME had to be set here
        // first.
        for (const StoredVersion& v : VersionHistory(path).List())
            kept.push_back(ChannelsInVersion(v.path));
        auto has = [&kept](int channels) {
            return std::find(kept.begin(), kept.end(), channels) != kept.end();
        };
        // A save that worked after the other one took that one's result with it.
        if (oneExit == 0) {
            // Say start is 40. If this save came first or alone, 39 must be found; if it came
            // after the other, 36. For the other program the numbers are 37 and 36.
            EXPECT_TRUE(has(start - 1) || has(start - 4));
        } else {
            EXPECT_NE(one.Log().find("has changed on disk"), std::string::npos) << one.Log();
        }
        if (threeExit == 0) {
            EXPECT_TRUE(has(start - 3) || has(start - 4));
        } else {
            EXPECT_NE(three.Log().find("has changed on disk"), std::string::npos) << three.Log();
        }
        // With both saves done the file itself, which is the first entry of kept, must lack all
        // four channels. With 39 or 37 from 40, the later save would have written over the earlier
        // one.
        if (oneExit == 0 && threeExit == 0) {
            EXPECT_EQ(kept.front(), start - 4) << "the second save did not see the first";
        }
    }
}

// Under a file-size limit the save fails with the system's words, the file
// keeps its content and no temporary file is left.
TEST(CliResave, AFileSizeLimitFailsTheSaveInWords) {
    testline::TempDir dir;
    const std::string path = dir.File("f.bin");
    mkchannels::Params params;
    params.rightCrcs = false; // so that the save has something to write
    const Bytes before = mkchannels::Generate(params).bytes;
    ASSERT_TRUE(mkchannels::WriteFile(path, before));
    // ulimit -f counts blocks of 512 bytes in a POSIX sh, so 50 allows 25600 bytes. The words
    // after the script become $0 and $1, which spares quoting the paths, and exec hands the limit
    // on and makes the program's exit code the one Wait returns.
    testline::PeerProcess run(
        {"/bin/sh", "-c", "ulimit -f 50; exec \"$0\" resave \"$1\"", kCli, path}, "", dir.path(),
        dir.File("err"), dir.File("out"));
    // Writing past the limit raises SIGXFSZ, which by default kills a process. Exit code 1 shows
    // that the program lived on to report the error.
    EXPECT_EQ(run.Wait(60000), 1) << run.Log();
    EXPECT_NE(run.Log().find("Reason: File too large."), std::string::npos) << run.Log();
    EXPECT_TRUE(Read(path) == before);
    // err and out are the run's own output. There is no f.bak either, so a failed save leaves no
    // backup behind.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"err", "f.bin", "out"}));
}

} // namespace
