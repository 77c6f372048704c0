// SPDX-License-Identifier: GPL-3.0-or-later
// The console handshakes of both transfers against the box simulator, whose
// ZMODEM side is lrzsz: the bytes the box sees, the files moved, and boxes
// that stay silent or garble their boot menu.

#include "db/channel_file_check.h"
#include "link/plain_transfer.h"
#include "link/serial_port.h"
#include "tests/support/box_line.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tests/zmodem/recording_ui.h"
#include "tests/zmodem/test_clock.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace testline;

namespace {

std::vector<std::uint8_t> ChannelFile() {
    return mkchannels::Generate(mkchannels::FullParams()).bytes;
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) {
        s += "[" + x + "] ";
    }
    return s;
}

std::size_t Count(const std::string& text, const std::string& word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++n;
    }
    return n;
}

// What went one way, once the relay has carried the last bytes the port wrote
// before it closed: waits until done holds, 10 s at most.
std::string SettledText(const BoxLine& line, int direction,
                        const std::function<bool(const std::string&)>& done) {
    std::string text;
    WaitUntil(
        [&] {
            text = line.Text(direction);
            return done(text);
        },
        10);
    return text;
}

class Handshake : public testing::Test {
protected:
    void SetUp() override { theSerialPort.SetUi(&ui); }
    void TearDown() override {
        theSerialPort.EndTransferNow();
        theSerialPort.Close();
        theSerialPort.SetUi(nullptr);
        theSerialPort.SetClock(nullptr);
    }
    bool Reopen() { return theSerialPort.Reopen(nullptr, line.Device().c_str(), PORT_SETTINGS); }

    RecordingUi ui;
    TempDir box;
    TempDir pc;
    TempDir logs;
    BoxLine line;
};

TEST_F(Handshake, SendTypesTheRebootCommandAndSteersTheBootMenu) {
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), bytes));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(theSerialPort.StartSend(pc.File("aci.bin"), "aci.bin")) << Join(ui.Messages());
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 60), ZM_DONE) << Join(ui.Messages());
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();

    // R, E, B, O, O, T, some "z", "1", then the sender's "rz\r" and ZRQINIT.
    const std::string sent = line.Text(0);
    ASSERT_EQ(sent.compare(0, 6, "REBOOT"), 0) << line.Shown(0);
    const std::size_t one = sent.find('1');
    ASSERT_NE(one, std::string::npos) << line.Shown(0);
    EXPECT_GT(one, 6u);
    EXPECT_EQ(sent.find_first_not_of('z', 6), one) << line.Shown(0);
    const std::string zrqinit(reinterpret_cast<const char*>(ZRQINIT_TEXT), sizeof ZRQINIT_TEXT);
    EXPECT_EQ(sent.substr(one + 1, 3 + zrqinit.size()), "rz\r" + zrqinit) << line.Shown(0);
    // "1" went only once "Select" had come, and "rz\r" once "send" had.
    EXPECT_NE(line.Text(1).find("Select"), std::string::npos);

    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(box.File("aci.bin"), &got)) << line.BoxLog();
    EXPECT_TRUE(got == bytes);
    const auto statuses = ui.Statuses();
    ASSERT_GE(statuses.size(), 3u);
    EXPECT_EQ(statuses[0], "Please reboot the settop box");
    EXPECT_EQ(statuses[1], "Sending");
    EXPECT_EQ(statuses.back(), "Transfer completed");
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Transmit Completed"});
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hSendFile, -1);
}

TEST_F(Handshake, ReceiveAsksForTheBootMenuAndTakesTheBoxFile) {
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    theSerialPort.SetReceiveDir(pc.path());
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(theSerialPort.StartReceive()) << Join(ui.Messages());
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 60), ZM_DONE) << Join(ui.Messages());
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();

    // "CPCH", "CPCH", two seconds, "Press", "Press", "Select", "send", and
    // then only what the receiver says.
    const std::string handshake = "CPCHCPCHPressPressSelectsend";
    const std::string sent = line.Text(0);
    ASSERT_EQ(sent.compare(0, handshake.size(), handshake), 0) << line.Shown(0);
    const auto carried = line.Carried(0);
    EXPECT_GE(carried[8].at - carried[7].at, std::chrono::milliseconds(1900));
    EXPECT_EQ(sent.find("Press", handshake.size()), std::string::npos);

    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes);
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.bin"});
    const auto statuses = ui.Statuses();
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Please Wait");
    EXPECT_EQ(statuses.back(), pc.File("aci.bin") + " Receive completed");
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Please open the file"});
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
}

// A box whose data is spoiled now and then: the transfer either ends with
// the file intact or fails and leaves nothing behind; a damaged file never
// passes as received.
TEST_F(Handshake, NoisyLineNeverPassesADamagedFile) {
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    line.StartBox(box.path(), {"--noise", "3001"}, logs.File("box.log"));
    theSerialPort.SetReceiveDir(pc.path());
    theSerialPort.SetReceivedFileCheck(ReceivedFileProblem);
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(theSerialPort.StartReceive()) << Join(ui.Messages());
    const int state = WaitForTransfer(theSerialPort, 3, 60);
    theSerialPort.SetReceivedFileCheck({});
    // The noise did strike.
    EXPECT_GT(line.Text(1).size(), 3001u);
    if (state == ZM_DONE) {
        std::vector<std::uint8_t> got;
        ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
        EXPECT_TRUE(got == bytes);
        EXPECT_EQ(theSerialPort.ReceivedProblem(), "");
    } else {
        EXPECT_EQ(state, ZM_FAILED);
        EXPECT_TRUE(pc.List().empty()) << Join(pc.List());
    }
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
}

TEST_F(Handshake, EmptyFileRunsTheHandshakeAndEndsWithoutAFile) {
    ASSERT_TRUE(WriteBytes(pc.File("empty.bin"), {}));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(theSerialPort.StartSend(pc.File("empty.bin"), "empty.bin"));
    WaitForTransfer(theSerialPort, 10, 60);
    line.WaitBox(10000);
    EXPECT_EQ(line.Text(0).compare(0, 6, "REBOOT"), 0);
    EXPECT_EQ(Count(line.Text(0), "rz\r"), 1u) << line.Shown(0);
    EXPECT_TRUE(box.List().empty()) << Join(box.List());
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
}

// Boxes that never get as far as the transfer. The test clock lets their
// silent polls pass at once, so each budget runs down in a second or so.
struct Misbehaviour {
    const char* name;
    bool send;
    std::vector<std::string> options;
    const char* message;
};

// Test names show the case, not its bytes.
void PrintTo(const Misbehaviour& c, std::ostream* os) {
    *os << c.name;
}

class BadBox : public Handshake, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(BadBox, BudgetRunsDownAndTheWindowIsUsableAgain) {
    const Misbehaviour& m = GetParam();
    TestClock clock(2);
    theSerialPort.SetClock(&clock);
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), ChannelFile()));
    line.StartBox(box.path(), m.options, logs.File("box.log"));
    ASSERT_TRUE(Reopen());
    const bool started = m.send ? theSerialPort.StartSend(pc.File("aci.bin"), "aci.bin")
                                : theSerialPort.StartReceive();
    EXPECT_FALSE(started);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{m.message});
    // Nothing left running or open, and the window enabled again at 0.
    EXPECT_FALSE(theSerialPort.m_hSendThread.joinable());
    EXPECT_FALSE(theSerialPort.m_hRecvThread.joinable());
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hSendFile, -1);
    ASSERT_FALSE(ui.Progress().empty());
    EXPECT_EQ(ui.Progress().back(), 0);
    EXPECT_GE(ui.Enables(), 1);

    const std::string sent = SettledText(
        line, 0, [&](const std::string& t) { return m.send || Count(t, "Press") >= 501; });
    const std::string shown = line.Shown(0);
    if (m.send) {
        EXPECT_EQ(sent.compare(0, 6, "REBOOT"), 0) << shown;
        // "1" only once the menu said "Select"; "rz" never.
        EXPECT_EQ(sent.find('1') != std::string::npos,
                  line.Text(1).find("Select") != std::string::npos &&
                      line.Text(1).find("SSelect") == std::string::npos)
            << shown;
        EXPECT_EQ(sent.find("rz\r"), std::string::npos) << shown;
    } else {
        // "Press" once, then after every silent half second: 500 more.
        EXPECT_EQ(sent.compare(0, 8, "CPCHCPCH"), 0) << shown;
        EXPECT_EQ(Count(sent, "Press"), 501u);
        EXPECT_EQ(sent.find("Select"), std::string::npos);
    }
}

TEST_F(Handshake, PartialSelectStopsTheKeyPresses) {
    TestClock clock(2);
    theSerialPort.SetClock(&clock);
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), ChannelFile()));
    line.StartBox(box.path(), {"--no-select"}, logs.File("box.log"));
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(theSerialPort.StartSend(pc.File("aci.bin"), "aci.bin"));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Send Failed"});
    // Many "z" until the menu came; once "Sel" stood, none but those
    // already on their way.
    const auto toBox = line.Carried(0);
    const auto fromBox = line.Carried(1);
    ASSERT_FALSE(fromBox.empty());
    const auto menuEnd = fromBox.back().at;
    std::size_t before = 0;
    std::size_t after = 0;
    for (const auto& b : toBox) {
        if (b.value == 'z') {
            (b.at <= menuEnd ? before : after) += 1;
        }
    }
    EXPECT_GE(before, 1u);
    EXPECT_LE(after, 2u) << line.Shown(0, 2000);
    EXPECT_GE(clock.Waits(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    , BadBox,
    testing::Values(Misbehaviour{"SilentBoxBeforeSelect", true, {"--silent"}, "Send Failed"},
                    Misbehaviour{"DoubleSNeverMatches", true, {"--double-s"}, "Send Failed"},
                    Misbehaviour{"NoReadyLineAfterTheChoice", true, {"--no-ready"}, "Send Failed"},
                    Misbehaviour{"SilentBoxBeforeZ", false, {"--silent"}, "Fail"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
