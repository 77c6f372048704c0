// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli send and receive with the console handshake, against the box
// simulator (lrzsz as the box's ZMODEM side) on pseudo-terminals: full
// channel data files both ways, and the checks of the files.

#include "tests/support/box_line.h"
#include "tests/support/peer_process.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace testline;

namespace {

// Path of the program under test, in the directory fixed at build time.
const std::string kCli = std::string(LUMETRA_BIN_DIR) + "/lumetra-cli";

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Starts the program and waits up to ms milliseconds for its end. Its output files cli.err and
// cli.out are created in dir, so a test that checks the exact content of a directory must pass
// another one here.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args, int ms,
              const std::vector<std::string>& env = {}) {
    std::vector<std::string> argv = {kCli};
    argv.insert(argv.end(), args.begin(), args.end());
    PeerProcess p(argv, "", dir.path(), dir.File("cli.err"), dir.File("cli.out"), env);
    // The wait comes before Out and Log are read, so that both hold the full output of a program
    // that ended in time.
    int code = p.Wait(ms);
    return {code, p.Out(), p.Log()};
}

// Called twice with the same argument it is expected to give the same content; with false only the
// request for right checksums differs.
std::vector<std::uint8_t> ChannelFile(bool rightCrcs = true) {
    mkchannels::Params p = mkchannels::FullParams(3);
    p.rightCrcs = rightCrcs;
    return mkchannels::Generate(p).bytes;
}

TEST(CliBox, SendMovesAFullChannelFileIntoTheBox) {
    // Sender, box and log files each get a directory of their own, so the aci.bin on one side
    // cannot be mistaken for the other's.
    TempDir pc, box, logs;
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), bytes));
    BoxLine line;
    line.StartBox(box.path(), {}, logs.File("box.log"));
    // The default port is COM1.
    CliRun r = RunCli(pc, {"send", "aci.bin"}, 60000, {"LUMETRA_COM1=" + line.Device()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();
    // Text(0) is what went to the box. Only its start is compared, as the transfer itself follows
    // on the same line.
    EXPECT_EQ(line.Text(0).substr(0, 6), "REBOOT");
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(box.File("aci.bin"), &got)) << line.BoxLog();
    // Comparing inside EXPECT_TRUE keeps the file's bytes out of the failure message.
    EXPECT_TRUE(got == bytes);
    for (const char* text : {"Please reboot the settop box", "Sending", "Transmit Completed"}) {
        EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n" << r.err;
    }
}

TEST(CliBox, ReceiveFetchesAFullChannelFileFromTheBox) {
    TempDir pc, box, logs;
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    BoxLine line;
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    // Runs in logs and not in pc, because the program's output files would otherwise show up in
    // the list of pc below.
    CliRun r = RunCli(logs, {"receive", "--port", line.Device(), "--dir", pc.path()}, 60000);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();
    EXPECT_EQ(line.Text(0).substr(0, 28), "CPCHCPCHPressPressSelectsend");
    // stdout carries nothing but the path of the received file, so a script can use it directly;
    // the messages for the user go to stderr.
    EXPECT_EQ(r.out, pc.File("aci.bin") + "\n");
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes);
    // The exact list also shows that no temporary or partial file was left beside the result.
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.bin"});
    for (const char* text : {"Please Wait", "Receive completed", "Please open the file"}) {
        EXPECT_NE(r.err.find(text), std::string::npos) << text << "\n" << r.err;
    }
}

// Files that are not sound channel data files: refused before the port is
// touched, unless --force.
struct Refusal {
    // One file that send must turn down, with a piece of the message that has to say why.
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// Test names show the case, not its bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class CliSendRefuses : public testing::TestWithParam<Refusal> {};

// No box is started: the refusal has to come from looking at the file alone. The empty record of
// the line to the box shows that not one byte was written to the port.
TEST_P(CliSendRefuses, BeforeAnythingIsWritten) {
    TempDir pc, logs;
    ASSERT_TRUE(WriteBytes(pc.File("odd.bin"), GetParam().bytes));
    BoxLine line;
    CliRun r = RunCli(pc, {"send", "odd.bin", "--port", line.Device()}, 20000);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    // The message must also tell the user how to send the file anyway.
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_TRUE(line.Text(0).empty()) << line.Shown(0);
}

// The last argument turns the name field into the end of the test name, so names may hold only
// letters, digits and underscores. Three bytes and no bytes at all have to give the same reason.
INSTANTIATE_TEST_SUITE_P(
    , CliSendRefuses,
    testing::Values(Refusal{"WrongCrc", ChannelFile(false), "CRC of section 0"},
                    Refusal{"TooShort", {1, 2, 3}, "too short"}, Refusal{"Empty", {}, "too short"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same content that is refused as WrongCrc above goes through with --force and arrives
// unchanged, wrong checksums included.
TEST(CliBox, ForceSendsADamagedFileAllTheSame) {
    TempDir pc, box, logs;
    const auto bytes = ChannelFile(false);
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), bytes));
    BoxLine line;
    line.StartBox(box.path(), {}, logs.File("box.log"));
    CliRun r = RunCli(pc, {"send", "aci.bin", "--port", line.Device(), "--force"}, 60000);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Gives the box time to finish its file before it is read; its exit code is not part of this
    // test.
    line.WaitBox(10000);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(box.File("aci.bin"), &got)) << line.BoxLog();
    EXPECT_TRUE(got == bytes);
}

// What the box sends that is no sound channel data file never takes the
// name of the file the user has: it is kept beside it, under a name that
// says so, and the receive fails with the reason.
struct DamagedCase {
    // One content the box may send that must not replace the user's file, with a piece of the
    // expected message.
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class CliReceiveDamaged : public testing::TestWithParam<DamagedCase> {};

// The transfer itself runs to its end here; the failure comes from the check of what arrived. That
// is why both files can be compared in full afterwards.
TEST_P(CliReceiveDamaged, IsKeptBesideTheFileWhichStaysAsItWas) {
    TempDir pc, box, logs;
    const auto mine = ChannelFile();
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), mine));
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), GetParam().bytes));
    BoxLine line;
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    // XDG_DATA_HOME points into logs, which keeps the program's own data out of the user's home
    // and out of pc.
    CliRun r = RunCli(logs, {"receive", "--port", line.Device(), "--dir", pc.path()}, 60000,
                      {"XDG_DATA_HOME=" + logs.File("data")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("It was kept as \"" + pc.File("aci.received-damaged.bin") + "\""),
              std::string::npos)
        << r.err;
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == mine);
    // The new name puts "received-damaged" between stem and extension: aci.bin gives
    // aci.received-damaged.bin.
    ASSERT_TRUE(ReadBytes(pc.File("aci.received-damaged.bin"), &got));
    EXPECT_TRUE(got == GetParam().bytes);
    // Two entries and no more: as aci.bin was not replaced, there is no aci.bak either.
    EXPECT_EQ(pc.List(), (std::vector<std::string>{"aci.bin", "aci.received-damaged.bin"}));
}

// One case has the right form but wrong checksums, the other is noise without that form, so the
// two different messages are both reached.
INSTANTIATE_TEST_SUITE_P(
    , CliReceiveDamaged,
    testing::Values(DamagedCase{"WrongCrc", ChannelFile(false), "The CRC of section 0"},
                    DamagedCase{"Garbage", NoiseBytes(5000, 3), "is not a channel data file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliBox, ReceiveOverAFileKeepsItInTheBackupAndTheHistory) {
    TempDir pc, box, logs;
    const auto mine = ChannelFile();
    // Another parameter gives a second valid list, so the old and the new content can be told
    // apart.
    mkchannels::Params other = mkchannels::FullParams(8);
    const auto theirs = mkchannels::Generate(other).bytes;
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), mine));
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), theirs));
    BoxLine line;
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    // Both runs below must share this data directory, or history would look in a place where
    // receive stored nothing.
    const std::string data = logs.File("data");
    CliRun r = RunCli(logs, {"receive", "--port", line.Device(), "--dir", pc.path()}, 60000,
                      {"XDG_DATA_HOME=" + data});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == theirs);
    // The replaced content has to be in the backup beside the file.
    ASSERT_TRUE(ReadBytes(pc.File("aci.bak"), &got));
    EXPECT_TRUE(got == mine);
    CliRun h = RunCli(logs, {"history", pc.File("aci.bin")}, 20000, {"XDG_DATA_HOME=" + data});
    EXPECT_EQ(h.exitCode, 0) << h.err;
    // Looks for an entry numbered 1 at the start of a line, which needs at least one line before
    // it.
    EXPECT_NE(h.out.find("\n1\t"), std::string::npos) << h.out;
}

TEST(CliBox, ReceiveRefusesAReadOnlyFileAsSaveDoes) {
    TempDir pc, box, logs;
    const auto mine = ChannelFile();
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), mine));
    // Mode 0444 takes the write permission away before the transfer starts.
    ASSERT_EQ(::chmod(pc.File("aci.bin").c_str(), 0444), 0);
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), ChannelFile(true)));
    BoxLine line;
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    CliRun r = RunCli(logs, {"receive", "--port", line.Device(), "--dir", pc.path()}, 60000);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("is read-only"), std::string::npos) << r.err;
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == mine);
    // The refusal must leave neither a backup nor a copy of the received data in the directory.
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.bin"});
}

// Help has to work with no port and no box, end with 0 and print to stdout.
TEST(CliBox, HelpGivesEveryDefault) {
    TempDir dir;
    for (const char* command : {"send", "receive"}) {
        CliRun r = RunCli(dir, {command, "--help"}, 10000);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find("--port TEXT=COM1"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("=60"), std::string::npos) << r.out;
    }
}

} // namespace
