// SPDX-License-Identifier: GPL-3.0-or-later
// Cancel of a handshake and of a running transfer, with the handshake on the
// worker, against the box simulator (lrzsz as its ZMODEM side) on a line
// slow enough for the cancel to land half-way: the peer gets the cancel
// sequence and ends, nothing half-received is left, a file that was there
// stays as it was, and the port and the window are as after any failure.

#include "link/plain_transfer.h"
#include "link/serial_port.h"
#include "tests/support/box_line.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tests/zmodem/recording_ui.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace testline;

namespace {

// Slow enough that the 153136 bytes take seconds, after the burst the relay
// allows for the time the handshake took.
constexpr int kLineRate = 24000;

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) {
        s += "[" + x + "] ";
    }
    return s;
}

const std::string kCancelSequence = std::string(10, '\x18') + std::string(10, '\b');

struct CancelCase {
    const char* name;
    bool send;
    // The box's options; the cancel comes once this much went by in that
    // direction of the line (0: to the box, 1: from it).
    std::vector<std::string> options;
    int direction;
    std::size_t after;
    // What the box's log says it saw.
    const char* boxSaw;
};

// Test names show the case, not its bytes.
void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.name;
}

class CancelTransfer : public testing::TestWithParam<CancelCase> {
protected:
    void SetUp() override { theSerialPort.SetUi(&ui); }
    void TearDown() override {
        theSerialPort.EndTransferNow();
        theSerialPort.Close();
        theSerialPort.SetUi(nullptr);
        theSerialPort.SetReceiveDir("");
    }

    RecordingUi ui;
    TempDir box;
    TempDir pc;
    TempDir logs;
    BoxLine line{kLineRate};
};

TEST_P(CancelTransfer, PeerEndsAndNothingHalfIsLeft) {
    const CancelCase& c = GetParam();
    const auto bytes = mkchannels::Generate(mkchannels::FullParams()).bytes;
    // The file the box sends, and one of that name already here that the
    // cancelled receive must leave alone.
    const std::vector<std::uint8_t> before = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), c.send ? bytes : before));
    std::vector<std::string> options = c.options;
    options.insert(options.end(), {"--file", "aci.bin"});
    line.StartBox(box.path(), options, logs.File("box.log"));
    theSerialPort.SetReceiveDir(pc.path());
    ASSERT_TRUE(theSerialPort.Reopen(nullptr, line.Device().c_str(), PORT_SETTINGS));
    const bool started = c.send ? theSerialPort.StartSendInBackground(pc.File("aci.bin"), "aci.bin")
                                : theSerialPort.StartReceiveInBackground();
    ASSERT_TRUE(started) << Join(ui.Messages());

    ASSERT_TRUE(WaitUntil([&] { return line.Text(c.direction).size() >= c.after; }, 60))
        << line.Shown(c.direction);
    const std::size_t toBoxBefore = line.Text(0).size();
    theSerialPort.Cancel();
    EXPECT_EQ(WaitForTransfer(theSerialPort, 0, 60), ZM_FAILED);
    EXPECT_TRUE(theSerialPort.WasCancelled());

    // The peer saw the cancel and ended of itself (it is not killed).
    EXPECT_NE(line.WaitBox(30000), -1) << line.BoxLog();
    EXPECT_NE(line.BoxLog().find(c.boxSaw), std::string::npos) << line.BoxLog();
    EXPECT_NE(line.Text(0).find(kCancelSequence, toBoxBefore > 40 ? toBoxBefore - 40 : 0),
              std::string::npos)
        << line.Shown(0, 100000);

    // No message box, the status says why, and the window is usable again.
    EXPECT_TRUE(ui.Messages().empty()) << Join(ui.Messages());
    ASSERT_FALSE(ui.Statuses().empty());
    EXPECT_EQ(ui.Statuses().back(), kCancelledText);
    ASSERT_FALSE(ui.Progress().empty());
    EXPECT_EQ(ui.Progress().back(), 0);
    EXPECT_GE(ui.Enables(), 1);
    EXPECT_FALSE(theSerialPort.WorkerBusy());
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hSendFile, -1);
    EXPECT_EQ(theSerialPort.m_hRecvFile, -1);
    // Here only the file that was there, as it was.
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.bin"});
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == (c.send ? bytes : before));
}

INSTANTIATE_TEST_SUITE_P(
    , CancelTransfer,
    testing::Values(
        // The box never shows its menu: the cancel lands while "z" is pressed.
        CancelCase{"SendHandshake", true, {"--silent"}, 0, 8, "the editor cancelled"},
        // The cancel lands in the boot pause after "CPCH".
        CancelCase{"ReceiveHandshake", false, {"--silent"}, 0, 8, "the editor cancelled"},
        CancelCase{"RunningSend", true, {}, 0, 12000, "rz ended with"},
        CancelCase{"RunningReceive", false, {}, 1, 12000, "sz ended with"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
