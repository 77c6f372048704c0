// SPDX-License-Identifier: GPL-3.0-or-later
// Our receiver against sz used as other ZMODEM senders are: CRC-16 frames
// (sz -o) on a line that loses the ZDLE before a frame end, and several
// files offered in one session.

#include "link/plain_transfer.h"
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

constexpr std::uint8_t kZdle = 0x18;
constexpr std::uint8_t kXon = 0x11;

// Loses the ZDLE before the first ZCRCG frame end that comes after `from`
// bytes in direction `direction`. The relay cannot hold a byte back, so every
// ZDLE is sent one byte late: an XON (which every ZMODEM reader passes over)
// in its place, and the ZDLE in front of the byte after it, unless that is
// the frame end to spoil.
struct LostFrameEnd {
    int direction;
    std::uint64_t from;
    bool holding = false;
    bool done = false;
    LineRelay::Options Options() {
        LineRelay::Options o;
        o.spoil = [this](int d, std::uint64_t offset, std::uint8_t& b) {
            if (d != direction) {
                return;
            }
            if (holding) {
                holding = b == kZdle;
                if (!done && offset > from && b == ZCRCG) {
                    done = true; // the held ZDLE is lost
                    return;
                }
                pending = b == kZdle ? -1 : b;
                b = kZdle;
                return;
            }
            if (b == kZdle) {
                holding = true;
                b = kXon;
            }
        };
        o.add = [this](int d, std::uint8_t, std::vector<std::uint8_t>& extra) {
            if (d == direction && pending >= 0) {
                extra.push_back(static_cast<std::uint8_t>(pending));
                pending = -1;
            }
        };
        return o;
    }
    int pending = -1;
};

TEST(OtherSenders, Crc16SzOverALineThatLosesTheZdleBeforeAFrameEnd) {
    TempDir src, dst;
    // Text-like bytes: nothing to escape, so sz -o sends 1024-byte subpackets
    // whose only ZDLEs are the frame ends'.
    std::vector<std::uint8_t> bytes(40000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>('a' + (i * 7) % 26);
    }
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    PtyPair ours, theirs;
    ASSERT_TRUE(ours.ok() && theirs.ok());
    LostFrameEnd lost{1, 8000};
    LineRelay relay(ours, theirs, lost.Options());
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    PeerProcess sz({"sz", "-q", "-o", "aci.bin"}, theirs.slavePath(), src.path(),
                   src.File("sz.log"));
    const int state = WaitForTransfer(theSerialPort, 30, 60);
    sz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    relay.Stop();
    EXPECT_TRUE(lost.done);
    EXPECT_EQ(state, ZM_DONE) << theSerialPort.FailureText() << sz.Log();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes) << got.size();
}

TEST(OtherSenders, OnlyTheFirstOfSeveralFilesIsReceived) {
    TempDir src, dst;
    const auto a = NoiseBytes(5000, 51);
    ASSERT_TRUE(WriteBytes(src.File("a.bin"), a));
    ASSERT_TRUE(WriteBytes(src.File("b.bin"), NoiseBytes(3000, 52)));
    ASSERT_TRUE(WriteBytes(src.File("notes.txt"), std::vector<std::uint8_t>{'h', 'i', '\n'}));
    PtyPair ours, theirs;
    ASSERT_TRUE(ours.ok() && theirs.ok());
    LineRelay relay(ours, theirs);
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    PeerProcess sz({"sz", "-q", "a.bin", "b.bin", "notes.txt"}, theirs.slavePath(), src.path(),
                   src.File("sz.log"));
    const int state = WaitForTransfer(theSerialPort, 30, 60);
    sz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    EXPECT_EQ(state, ZM_DONE) << theSerialPort.FailureText() << sz.Log();
    EXPECT_EQ(dst.List(), std::vector<std::string>{"a.bin"});
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("a.bin"), &got));
    EXPECT_TRUE(got == a);
    EXPECT_EQ(theSerialPort.SkippedFiles(), (std::vector<std::string>{"b.bin", "notes.txt"}));
}

} // namespace
