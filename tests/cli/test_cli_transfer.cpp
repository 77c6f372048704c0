// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli send and receive as a user runs them, against lrzsz on
// pseudo-terminals joined by a relay, including a line that is cut.

#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace testline;

namespace {

// Runs the built lumetra-cli at one end of a simulated serial line, mostly with rz or sz at the
// other. Bytes pass from the program to the slave of one pseudo-terminal, through the relay, and
// out of the slave of the second one to the peer, and back the same way. A test sets up the Line,
// then the relay on it, then the peer, and runs lumetra-cli last, so that the other side is there
// when the transfer begins. Direction 0 of the relay carries what lumetra-cli sends and direction
// 1 what it receives.
const std::string kCli = std::string(LUMETRA_BIN_DIR) + "/lumetra-cli";

// Each program opens the slave of its own pair, so neither sees the other except through the
// relay.
struct Line {
    PtyPair ours;
    PtyPair theirs;
};

// Runs lumetra-cli with args, without a terminal, and waits up to ms.
struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
    // Wall-clock time from before the start of the process until Wait returns, so starting up is
    // included.
    double seconds;
};

// dir is both the working directory, which lets args name files without a path, and the place
// where cli.err and cli.out land. Tests that list the receiving folder therefore pass a separate
// scratch folder here.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args, int ms,
              const std::vector<std::string>& env = {}) {
    std::vector<std::string> argv = {kCli};
    argv.insert(argv.end(), args.begin(), args.end());
    auto start = std::chrono::steady_clock::now();
    PeerProcess p(argv, "", dir.path(), dir.File("cli.err"), dir.File("cli.out"), env);
    int code = p.Wait(ms);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {code, p.Out(), p.Log(), secs};
}

std::vector<std::uint8_t> ChannelFile() {
    return mkchannels::Generate(mkchannels::FullParams()).bytes;
}

TEST(CliTransfer, EmptyFileIsRefusedBeforeTheLineIsTouched) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("empty.bin"), {}));
    Line line;
    LineRelay relay(line.ours, line.theirs);
    CliRun r = RunCli(dir, {"send", "empty.bin", "--port", line.ours.slavePath(), "--no-handshake"},
                      10000);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("empty"), std::string::npos) << r.err;
    // No byte went out from the program's side, so the file was refused before the transfer began.
    EXPECT_EQ(relay.Carried(0), 0u);
}

TEST(CliTransfer, MissingPortShowsThePortOpenError) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("aci.bin"), {1, 2, 3}));
    // The variable maps COM3 to a device path, here one that does not exist. The error must still
    // call the port by the name the user gave.
    CliRun r = RunCli(dir, {"send", "aci.bin", "--port", "COM3", "--no-handshake"}, 10000,
                      {"LUMETRA_COM3=" + dir.File("no-such-device")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("COM3 Port Open Error!"), std::string::npos) << r.err;
}

TEST(CliTransfer, SendsAChannelFileToRzThroughACom) {
    TempDir dir, dst;
    auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(dir.File("aci.bin"), bytes));
    Line line;
    LineRelay relay(line.ours, line.theirs);
    // rz stores the file in its working directory under the name it is sent, so it runs in dst.
    // Its log goes elsewhere.
    PeerProcess rz({"rz", "-q"}, line.theirs.slavePath(), dst.path(), dir.File("rz.log"));
    CliRun r = RunCli(dir, {"send", "aci.bin", "--port", "COM2", "--no-handshake"}, 30000,
                      {"LUMETRA_COM2=" + line.ours.slavePath()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The sender's exit code alone would not show that the other side finished, so rz has to end
    // with 0 as well.
    EXPECT_EQ(rz.Wait(10000), 0) << rz.Log();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes);
}

TEST(CliTransfer, ReceivesAChannelFileFromSzAndPrintsItsPath) {
    TempDir src, dst, scratch;
    auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    Line line;
    LineRelay relay(line.ours, line.theirs);
    // Runs in src so that the bare name aci.bin is found. The log goes to scratch because dst is
    // listed at the end.
    PeerProcess sz({"sz", "-q", "aci.bin"}, line.theirs.slavePath(), src.path(),
                   scratch.File("sz.log"));
    CliRun r = RunCli(
        scratch,
        {"receive", "--port", line.ours.slavePath(), "--no-handshake", "--dir", dst.path()}, 30000);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, dst.File("aci.bin") + "\n");
    // Only lets sz come to its end; its exit code is not judged.
    sz.Wait(10000);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes);
    // Nothing was there before, so there must be no backup, and no temporary file either.
    EXPECT_EQ(dst.List(), std::vector<std::string>{"aci.bin"});
}

// A receive without the file check takes any file, but what was there
// goes to the backup first; a new file gets what the umask gives, and a
// temporary file a killed receive left long ago is cleared away.
TEST(CliTransfer, PlainReceiveKeepsTheFileItReplaces) {
    TempDir src, dst, scratch;
    ASSERT_TRUE(WriteBytes(src.File("notes.txt"), NoiseBytes(3000, 4)));
    ASSERT_TRUE(WriteBytes(src.File("new.txt"), NoiseBytes(100, 5)));
    const auto before = NoiseBytes(2000, 6);
    ASSERT_TRUE(WriteBytes(dst.File("notes.txt"), before));
    const std::string stale = dst.File(".lumetra-notes.txt-a1B2c3");
    ASSERT_TRUE(WriteBytes(stale, {1}));
    // Access and modification time, both one thousand million seconds after the epoch, which makes
    // the file decades old.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), longAgo, 0), 0);
    for (const char* name : {"notes.txt", "new.txt"}) {
        // Each file gets a line of its own, so nothing left over from the first transfer can reach
        // the second.
        Line line;
        LineRelay relay(line.ours, line.theirs);
        PeerProcess sz({"sz", "-q", name}, line.theirs.slavePath(), src.path(),
                       scratch.File("sz.log"));
        // (The shell keeps the last of two XDG_DATA_HOME it is given.)
        PeerProcess cli({"/bin/sh", "-c", "umask 027; XDG_DATA_HOME=\"$DATA\" exec \"$0\" \"$@\"",
                         kCli, "receive", "--port", line.ours.slavePath(), "--no-handshake",
                         "--dir", dst.path()},
                        "", scratch.path(), scratch.File("cli.err"), scratch.File("cli.out"),
                        {"DATA=" + scratch.File("sz.log")});
        // DATA names sz.log, a plain file, so no history folder can be made below it. The receive
        // must still succeed.
        EXPECT_EQ(cli.Wait(30000), 0) << cli.Log();
        // A history that cannot be kept (a file where its folder would be)
        // is told; the backup still holds the old content.
        EXPECT_EQ(cli.Log().find("was received, but its previous content could not be kept") !=
                      std::string::npos,
                  std::string(name) == "notes.txt")
            << cli.Log();
        sz.Wait(10000);
    }
    std::vector<std::uint8_t> got;
    // A receive adds .bak to the whole name, where resave swaps the extension.
    ASSERT_TRUE(ReadBytes(dst.File("notes.txt.bak"), &got));
    EXPECT_TRUE(got == before);
    // new.txt replaced nothing and has no backup, and the old temporary file is gone.
    EXPECT_EQ(dst.List(), (std::vector<std::string>{"new.txt", "notes.txt", "notes.txt.bak"}));
    struct stat st {};
    ASSERT_EQ(::stat(dst.File("new.txt").c_str(), &st), 0);
    // A new file asks for 0666 and umask 027 takes away group write and all rights of others: 0666
    // & ~027 = 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A write the system refuses (here a file-size limit) ends the receive with
// the system's reason; the file that was there stays as it was.
TEST(CliTransfer, AReceiveThatCannotWriteSaysWhy) {
    TempDir src, dst, scratch;
    ASSERT_TRUE(WriteBytes(src.File("big.bin"), NoiseBytes(200000, 8)));
    const auto before = NoiseBytes(1000, 9);
    ASSERT_TRUE(WriteBytes(dst.File("big.bin"), before));
    Line line;
    LineRelay relay(line.ours, line.theirs);
    PeerProcess sz({"sz", "-q", "big.bin"}, line.theirs.slavePath(), src.path(),
                   scratch.File("sz.log"));
    // In blocks of 512 bytes, 100 allows 51200 bytes, so the 200000 bytes of big.bin hit the limit
    // partway through.
    PeerProcess cli({"/bin/sh", "-c", "ulimit -f 100; exec \"$0\" \"$@\"", kCli, "receive",
                     "--port", line.ours.slavePath(), "--no-handshake", "--dir", dst.path()},
                    "", scratch.path(), scratch.File("cli.err"), scratch.File("cli.out"));
    EXPECT_EQ(cli.Wait(30000), 1) << cli.Log();
    EXPECT_NE(cli.Log().find("could not be written: File too large"), std::string::npos)
        << cli.Log();
    sz.Wait(10000);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("big.bin"), &got));
    EXPECT_TRUE(got == before);
    // The failed receive leaves neither its partial file nor a backup.
    EXPECT_EQ(dst.List(), std::vector<std::string>{"big.bin"});
}

// The line is slowed so that the cut lands in the middle of the data.
LineRelay::Options SlowLineCutAfter(int direction, std::uint64_t bytes) {
    LineRelay::Options o;
    // At 400000 bytes a second the cut after 300000 comes at about 0.75 s, while the whole 2 MiB
    // would need over 5 s. The transfer is thus well under way but far from done.
    o.bytesPerSecond = 400000;
    o.cutAfter = bytes;
    o.cutDirection = direction;
    return o;
}

TEST(CliTransfer, CutLineEndsSendWithinSeconds) {
    TempDir dir, dst;
    ASSERT_TRUE(WriteBytes(dir.File("big.bin"), NoiseBytes(2 * 1024 * 1024, 7)));
    Line line;
    // Direction 0, since the file's data flows from lumetra-cli to rz.
    LineRelay relay(line.ours, line.theirs, SlowLineCutAfter(0, 300000));
    PeerProcess rz({"rz", "-q"}, line.theirs.slavePath(), dst.path(), dir.File("rz.log"));
    CliRun r =
        RunCli(dir, {"send", "big.bin", "--port", line.ours.slavePath(), "--no-handshake"}, 30000);
    // Makes sure the cut really happened; otherwise exit code 1 could have some other cause.
    EXPECT_TRUE(relay.Cut());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Far below the 30 s that Wait allows, so the program has to notice the dead line by itself.
    EXPECT_LT(r.seconds, 10.0);
}

TEST(CliTransfer, CutLineEndsReceiveAndKeepsTheExistingFile) {
    TempDir src, dst, scratch;
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), NoiseBytes(2 * 1024 * 1024, 9)));
    // A channel file, while the sender offers noise under the same name, so even a partial
    // overwrite would show.
    const std::vector<std::uint8_t> before = ChannelFile();
    ASSERT_TRUE(WriteBytes(dst.File("aci.bin"), before));
    Line line;
    // Direction 1, since the data now comes from sz.
    LineRelay relay(line.ours, line.theirs, SlowLineCutAfter(1, 300000));
    PeerProcess sz({"sz", "-q", "aci.bin"}, line.theirs.slavePath(), src.path(),
                   scratch.File("sz.log"));
    CliRun r = RunCli(
        scratch,
        {"receive", "--port", line.ours.slavePath(), "--no-handshake", "--dir", dst.path()}, 30000);
    EXPECT_TRUE(relay.Cut());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_LT(r.seconds, 10.0);
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &after));
    EXPECT_TRUE(after == before);
    // What did arrive before the cut must not stay behind under any name.
    EXPECT_EQ(dst.List(), std::vector<std::string>{"aci.bin"});
}

} // namespace

namespace {

TEST(CliTransfer, SilentLineEndsAfterTheIdleTimeout) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("aci.bin"), {1, 2, 3}));
    // No relay and no peer: the port opens, but nobody ever answers.
    PtyPair silent;
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"receive", "--port", silent.slavePath(), "--no-handshake", "--idle-timeout", "1"},
             {"send", "aci.bin", "--port", silent.slavePath(), "--no-handshake", "--idle-timeout",
              "1"}}) {
        CliRun r = RunCli(dir, args, 20000);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // The idle timeout is 1 s; the rest leaves room for starting the program and giving up.
        EXPECT_LT(r.seconds, 5.0);
        EXPECT_NE(r.err.find("Transfer failed"), std::string::npos) << r.err;
        // Takes what the finished run wrote out of the pair, so that the next run on the same port
        // does not start with it.
        silent.ReadFor(50);
    }
}

} // namespace
