// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit's transfer gestures against the box simulator: Receive
// Data and Send Data run to their end, and Cancel pressed at a point of the
// transfer (cancel-after=BYTES) ends it as the window's button does.

#include "tests/support/box_line.h"
#include "tests/support/peer_process.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testline;

namespace {

// Runs the built command-line program as a child process against a simulated box, then checks the
// exit status, the text both sides logged and the files left on the PC side. Each EditTransfer row
// gives the edit actions, the box options and the expected end, and one parameterised body plays
// them all. The box is started first, and the program is then told of the line's device through
// LUMETRA_COM1. The last test checks a misplaced word and needs no box.
const std::string kCli = std::string(LUMETRA_BIN_DIR) + "/lumetra-cli";

struct EditTransfer {
    const char* name;
    // Appended as they stand after "edit aci.bin", so their order here is the order on the command
    // line.
    std::vector<std::string> actions;
    std::vector<std::string> boxOptions;
    // What stderr says, in order, and what the box's log says.
    std::vector<std::string> said;
    // Looked for anywhere in the box's log, so "sz ended with" accepts whatever status follows,
    // while "sz ended with 0" asks for a clean end.
    const char* boxSaw;
    // The received file arrives (else only the file that was there stays).
    bool arrives;
};

// Test names show the case, not its bytes.
void PrintTo(const EditTransfer& c, std::ostream* os) {
    *os << c.name;
}

class CliEditTransfer : public testing::TestWithParam<EditTransfer> {};

TEST_P(CliEditTransfer, RunsToItsEndOrToTheCancel) {
    const EditTransfer& c = GetParam();
    // The logs get a folder of their own, because the list of files in pc is compared exactly
    // further down.
    TempDir pc, box, logs;
    const auto bytes = mkchannels::Generate(mkchannels::FullParams(5)).bytes;
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    // The PC starts with an aci.bin that differs from the box's, so the bytes found there at the
    // end tell whether the box's file arrived.
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), mkchannels::Generate({}).bytes));
    BoxLine line;
    std::vector<std::string> options = c.boxOptions;
    options.insert(options.end(), {"--file", "aci.bin"});
    line.StartBox(box.path(), options, logs.File("box.log"));
    std::vector<std::string> argv = {kCli, "edit", "aci.bin"};
    argv.insert(argv.end(), c.actions.begin(), c.actions.end());
    PeerProcess cli(argv, "", pc.path(), logs.File("cli.err"), logs.File("cli.out"),
                    {"LUMETRA_COM1=" + line.Device()});
    // A cancelled transfer is no failure of the script: the cancel rows expect exit 0 just as the
    // completed receive does.
    EXPECT_EQ(cli.Wait(60000), 0) << cli.Log();
    const std::string err = cli.Log();
    std::size_t at = 0;
    for (const std::string& text : c.said) {
        // The search resumes at the start of the previous match, so a later text cannot be
        // satisfied by something printed before an earlier one. With "Receive completed" logged
        // ahead of "Please open the file", the first row would fail.
        at = err.find(text, at);
        ASSERT_NE(at, std::string::npos) << text << "\n" << err;
    }
    // Waiting first lets the box write its closing words before its log is searched. Its exit
    // status may be anything but -1 here; what matters about its end is in boxSaw.
    EXPECT_NE(line.WaitBox(30000), -1) << line.BoxLog();
    EXPECT_NE(line.BoxLog().find(c.boxSaw), std::string::npos) << line.BoxLog();
    // A file that arrives keeps the one it replaced in the backup.
    const std::vector<std::string> left = c.arrives ? std::vector<std::string>{"aci.bak", "aci.bin"}
                                                    : std::vector<std::string>{"aci.bin"};
    // The whole list must match, so a partly received file left behind by a cancel fails the case
    // as well.
    EXPECT_EQ(pc.List(), left);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    // One comparison serves both outcomes: equal to the box's bytes when the file arrives,
    // different from them after a cancelled receive or send.
    EXPECT_EQ(got == bytes, c.arrives);
}

// The empty first argument leaves the suite name without a prefix. The two cancel points differ on
// purpose: 40000 stops a receive that is already moving data, while 0 stops a send before any data
// has gone, with the box started as --silent.
INSTANTIATE_TEST_SUITE_P(, CliEditTransfer,
                         testing::Values(EditTransfer{"ReceiveToTheEnd",
                                                      {"receive"},
                                                      {},
                                                      {"message: Please open the file",
                                                       "Receive completed"},
                                                      "sz ended with 0",
                                                      true},
                                         EditTransfer{"ReceiveCancelledHalfWay",
                                                      {"receive", "cancel-after=40000"},
                                                      {},
                                                      {"status: Transfer cancelled"},
                                                      "sz ended with",
                                                      false},
                                         EditTransfer{"SendCancelledInTheHandshake",
                                                      {"send=aci.bin", "cancel-after=0"},
                                                      {"--silent"},
                                                      {"status: Transfer cancelled"},
                                                      "the editor cancelled",
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no transfer before it, cancel-after is refused with exit 1. The logs can share the folder
// with aci.bin here because its contents are not listed.
TEST(CliEditTransferWords, CancelAfterFollowsATransfer) {
    TempDir pc;
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), mkchannels::Generate({}).bytes));
    PeerProcess cli({kCli, "edit", "aci.bin", "cancel-after=5"}, "", pc.path(), pc.File("err"),
                    pc.File("out"));
    EXPECT_EQ(cli.Wait(30000), 1);
    EXPECT_NE(cli.Log().find("follows send=PATH or receive"), std::string::npos) << cli.Log();
}

} // namespace
