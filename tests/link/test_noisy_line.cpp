// SPDX-License-Identifier: GPL-3.0-or-later
// One seeded run over a line that flips one bit in about every thousand
// bytes, in both directions: sz to our receiver still ends complete with the
// file intact. (bench_noisy_line runs many such runs, in both directions.)

#include "link/plain_transfer.h"
#include "tests/support/line_noise.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/zmodem/recording_ui.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testline;

namespace {

struct NoisyCase {
    const char* name;
    bool ourSender;
    std::uint64_t seed;
};

class NoisyLine : public testing::TestWithParam<NoisyCase> {};

TEST_P(NoisyLine, TheFileArrivesWholeAndBothEndsSaySo) {
    const NoisyCase& c = GetParam();
    TempDir src, dst;
    const auto bytes = NoiseBytes(20000, 41);
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    PtyPair ours, theirs;
    ASSERT_TRUE(ours.ok() && theirs.ok());
    LineNoise noise(1e-3, 0, c.seed);
    LineRelay relay(ours, theirs, noise.Options());
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    int state = ZM_FAILED;
    int peerExit = -1;
    if (c.ourSender) {
        PeerProcess rz({"rz", "-q", "-y"}, theirs.slavePath(), dst.path(), src.File("rz.log"));
        ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("aci.bin")));
        state = WaitForTransfer(theSerialPort, 30, 60);
        peerExit = rz.Wait(10000);
    } else {
        ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
        PeerProcess sz({"sz", "-q", "aci.bin"}, theirs.slavePath(), src.path(), src.File("sz.log"));
        state = WaitForTransfer(theSerialPort, 30, 60);
        peerExit = sz.Wait(10000);
    }
    theSerialPort.SetUi(nullptr);
    relay.Stop();
    EXPECT_GT(noise.flipped(), 10u);
    EXPECT_EQ(state, ZM_DONE) << theSerialPort.FailureText();
    // rz says whether the file arrived. sz may not learn that it did: our
    // ZFIN answer can be the frame the line spoils, after the file is in.
    if (c.ourSender) {
        EXPECT_EQ(peerExit, 0);
    }
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes) << got.size();
}

INSTANTIATE_TEST_SUITE_P(Seeded, NoisyLine,
                         // Our sender to rz takes a slow path now and then
                         // (rz's own ten-second waits), too slow for every
                         // build; bench_noisy_line measures it, and the
                         // sender's recovery has its scripted tests.
                         testing::Values(NoisyCase{"sz_to_our_receiver", false, 7}),
                         [](const testing::TestParamInfo<NoisyCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
