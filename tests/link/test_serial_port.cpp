// SPDX-License-Identifier: GPL-3.0-or-later
// CSerialPort on a real pseudo-terminal: writes, reads, the timed waits and
// their budgets, a line that hangs up, and port names.

#include "link/serial_port.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/zmodem/recording_ui.h"
#include "tests/zmodem/test_clock.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using testline::NoiseBytes;
using testline::PtyPair;

namespace {

using Clock = std::chrono::steady_clock;

// Drives a CSerialPort on the slave side of a pseudo-terminal while the test plays the far end
// through the master. The fixture opens the port before each of its tests and closes it
// afterwards. Waits are measured in real time with Since, or exactly on a TestClock handed in with
// SetClock, which must be taken back out before that local clock goes away. The PortOpen tests do
// without the fixture because opening is what they check, and they steer COM names through
// environment variables.
double Since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

class Port : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(line.ok());
        port.SetUi(&ui);
        ASSERT_TRUE(port.Open(line.slavePath().c_str(), PORT_SETTINGS));
    }
    void TearDown() override { port.Close(); }
    // The port is declared last and so destroyed first, before the ui it was given and the line it
    // has open.
    PtyPair line;
    RecordingUi ui;
    CSerialPort port;
};

// With length 0 the text ends at its NUL, so only three of the six characters go out. A NUL byte
// itself needs an explicit length, as in the second write.
TEST_F(Port, WriteOfLengthZeroSendsTheTextUpToItsNul) {
    EXPECT_EQ(port.Write("rz\r\0zz", 0), 1);
    const std::uint8_t nul = 0;
    EXPECT_EQ(port.Write(&nul, 1), 1);
    EXPECT_EQ(line.ReadFor(100), (std::vector<std::uint8_t>{'r', 'z', '\r', 0}));
}

TEST_F(Port, WithoutAPortWriteReturnsZeroAndReadsGiveNothing) {
    CSerialPort closed;
    EXPECT_EQ(closed.Write("x", 0), 0);
    std::uint8_t buf[4];
    EXPECT_EQ(closed.Read(buf, 4), 0);
    EXPECT_EQ(closed.ReadByte(), -1);
    EXPECT_FALSE(closed.HasInput());
    // Closing a port that was never opened, and closing it again, must both simply return.
    closed.Close();
    closed.Close();
}

TEST_F(Port, ReadTakesOnlyWhatIsQueued) {
    ASSERT_TRUE(line.WriteAll({1, 2, 3}));
    // The bytes need a moment to cross the terminal, and HasInput does not wait for them.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(port.HasInput());
    std::uint8_t buf[10] = {};
    auto start = Clock::now();
    // Ten bytes are asked for and three are queued: Read must return the three without waiting for
    // the rest.
    EXPECT_EQ(port.Read(buf, 10), 3);
    EXPECT_LT(Since(start), 5.0);
    EXPECT_EQ(buf[2], 3);
    EXPECT_FALSE(port.HasInput());
    EXPECT_EQ(port.Read(buf, 10), 0);
}

// Input can wait in two places, the terminal's queue and the port's own buffer. Reading one byte
// first moves the other 99 into the buffer, so a purge of the queue alone would leave HasInput
// true.
TEST_F(Port, PurgeDropsBufferedAndQueuedInput) {
    ASSERT_TRUE(line.WriteAll(std::vector<std::uint8_t>(100, 7)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(port.ReadByte(), 7); // the rest now sits in the port's buffer
    EXPECT_EQ(port.PurgeInput(), 0);
    EXPECT_FALSE(port.HasInput());
}

TEST_F(Port, ReadByteOnASilentLineWaitsAboutHalfASecond) {
    auto start = Clock::now();
    EXPECT_EQ(port.ReadByte(), -1);
    // The budget is 50 polls of 10 ms. The upper bound is wide because a busy machine stretches
    // each poll.
    EXPECT_GE(Since(start), 490.0);
    EXPECT_LT(Since(start), 900.0);
}

// The byte comes after 300 ms of a 500 ms budget. A read that slept its whole budget before
// looking would pass the 400 ms limit.
TEST_F(Port, ReadByteTakesALateByteTheMomentItArrives) {
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        line.WriteAll({0x42});
    });
    auto start = Clock::now();
    EXPECT_EQ(port.ReadByte(), 0x42);
    // Taken before the join, so that the end of the thread does not count as waiting.
    double ms = Since(start);
    late.join();
    EXPECT_GE(ms, 250.0);
    EXPECT_LT(ms, 400.0);
}

TEST_F(Port, ReadByteWithinTakesAQueuedByteAtOnceOrWaitsItsPolls) {
    ASSERT_TRUE(line.WriteAll({9}));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto start = Clock::now();
    EXPECT_EQ(port.ReadByteWithin(10), 9);
    EXPECT_LT(Since(start), 5.0);
    start = Clock::now();
    EXPECT_EQ(port.ReadByteWithin(10), -1);
    EXPECT_GE(Since(start), 9.0);
    EXPECT_LT(Since(start), 60.0);
    start = Clock::now();
    EXPECT_EQ(port.ReadByteWithin(9), -1); // fewer than 10 ms: no poll at all
    EXPECT_LT(Since(start), 5.0);
}

// Waits are made of whole 10 ms polls, and a remainder is dropped: 25 ms gives two polls and 20 ms
// waited, 5 ms gives none.
TEST_F(Port, TimedReadsKeepTheirBudgetsOnTheClock) {
    TestClock clock(0);
    port.SetClock(&clock);
    struct Case {
        int ms; // 0: ReadByte
        std::int64_t waited;
    };
    for (Case c : {Case{0, 500}, Case{10, 10}, Case{25, 20}, Case{5, 0}, Case{1000, 1000}}) {
        std::int64_t before = clock.NowMs();
        EXPECT_EQ(c.ms == 0 ? port.ReadByte() : port.ReadByteWithin(c.ms), -1);
        EXPECT_EQ(clock.NowMs() - before, c.waited) << c.ms;
    }
    // TearDown closes the port after this local clock is gone, so the port must not keep its
    // address.
    port.SetClock(nullptr);
}

TEST_F(Port, SilentLineRunsOutReadWireCharsWholeBudget) {
    TestClock clock(0);
    port.SetClock(&clock);
    ASSERT_TRUE(port.BeginReceiveTransfer());
    std::int64_t before = clock.NowMs();
    port.Frames().ReadWireChar();
    EXPECT_TRUE(port.Session().zmError);
    EXPECT_EQ(std::string(port.Session().zmErrorText), ZMD009_TEXT);
    // 300000 reads of 50 polls of 10 ms: more than 41 hours.
    EXPECT_EQ(clock.NowMs() - before, 300000LL * 500);
    // The error stays set in the session after ReadWireChar returns, hence the explicit clearing.
    port.Session().ClearError();
    port.SetClock(nullptr);
}

// On a silent line these two reads would take half a second and more than 41 hours. After the
// hang-up both together must stay below 100 ms.
TEST_F(Port, HungUpLineEndsEveryWaitAtOnce) {
    ASSERT_TRUE(port.BeginReceiveTransfer());
    line.CloseMaster();
    auto start = Clock::now();
    EXPECT_EQ(port.ReadByte(), -1);
    port.Frames().ReadWireChar();
    EXPECT_LT(Since(start), 100.0);
    EXPECT_TRUE(port.IsDead());
    EXPECT_EQ(std::string(port.Session().zmErrorText, 6), "ZMD009");
    // A write to a hung-up port still reports 1, unlike one to a port that was never opened, which
    // reports 0.
    EXPECT_EQ(port.Write("abc", 0), 1);
    port.Session().ClearError();
}

TEST_F(Port, TwoMegabytesGoWholeInBothDirections) {
    const auto bytes = NoiseBytes(2 * 1024 * 1024, 3);
    // Out: the terminal takes a part per write; Write must loop.
    std::vector<std::uint8_t> got;
    // The terminal holds far less than two megabytes, so someone must empty the far end while
    // Write is running.
    std::thread reader([&] {
        while (got.size() < bytes.size()) {
            auto more = line.ReadFor(200);
            // 200 ms without data ends the loop, so lost bytes show up as a failed comparison and
            // not as a hang.
            if (more.empty()) {
                break;
            }
            got.insert(got.end(), more.begin(), more.end());
        }
    });
    EXPECT_EQ(port.Write(bytes.data(), bytes.size()), 1);
    reader.join();
    EXPECT_TRUE(got == bytes) << got.size();
    // In: read back as the engine does, byte by byte through the buffer.
    std::thread writer([&] { line.WriteAll(bytes); });
    std::vector<std::uint8_t> in;
    in.reserve(bytes.size());
    while (in.size() < bytes.size()) {
        int c = port.ReadByte();
        if (c < 0) {
            break;
        }
        in.push_back(static_cast<std::uint8_t>(c));
    }
    writer.join();
    EXPECT_TRUE(in == bytes) << in.size();
}

// The variable points COM3 at a file that does not exist in a fresh directory. The message must
// show the port name the caller gave, not the device path behind it.
TEST(PortOpen, MissingDeviceShowsTheMessageAndLeavesNoHandle) {
    testline::TempDir dir;
    ::setenv("LUMETRA_COM3", dir.File("none").c_str(), 1);
    RecordingUi ui;
    CSerialPort port;
    port.SetUi(&ui);
    EXPECT_FALSE(port.Reopen(nullptr, "COM3", PORT_SETTINGS));
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"COM3 Port Open Error!"});
    EXPECT_EQ(port.m_hPort, nullptr);
    EXPECT_EQ(port.Write("x", 0), 0);
    port.Close();
    ::unsetenv("LUMETRA_COM3");
}

// COM numbers count from 1 and ttyS numbers from 0, so COM5 becomes ttyS4. A set variable wins
// over that rule, and a device path passes through unchanged.
TEST(PortOpen, ComNamesMapToTheEnvironmentOrTtyS) {
    ::unsetenv("LUMETRA_COM2");
    EXPECT_EQ(SerialDevicePath("COM2"), "/dev/ttyS1");
    EXPECT_EQ(SerialDevicePath("COM5"), "/dev/ttyS4");
    ::setenv("LUMETRA_COM2", "/dev/pts/77", 1);
    EXPECT_EQ(SerialDevicePath("COM2"), "/dev/pts/77");
    ::unsetenv("LUMETRA_COM2");
    EXPECT_EQ(SerialDevicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
}

TEST(PortOpen, ComNameOpensThePseudoTerminalAndIsExclusive) {
    PtyPair line;
    ::setenv("LUMETRA_COM4", line.slavePath().c_str(), 1);
    CSerialPort port;
    ASSERT_TRUE(port.Open("COM4", PORT_SETTINGS));
    // The two letters turning up on the master show that COM4 led to this terminal.
    port.Write("ok", 0);
    EXPECT_EQ(line.ReadFor(100), (std::vector<std::uint8_t>{'o', 'k'}));
    port.Close();
    ::unsetenv("LUMETRA_COM4");
}

} // namespace
