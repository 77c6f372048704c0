#pragma once
// A port opened on one end of a pseudo-terminal pair, with the test playing
// the peer on the other end, a recording TransferUi and the test clock.

#include "link/serial_port.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/zmodem/recording_ui.h"
#include "tests/zmodem/test_clock.h"
#include "tests/zmodem/wire_builder.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

class EngineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Feed(const wire::Bytes& bytes) { ASSERT_TRUE(line.WriteAll(bytes)); }
    // Writes on a thread of its own, for more than the terminal holds while
    // the engine reads on this thread; JoinFeed waits for it.
    void FeedAsync(const wire::Bytes& bytes);
    void JoinFeed();
    // Reads what the engine wrote until pred holds on all of it so far
    // (or 5 s pass), and returns all of it.
    wire::Bytes ReadUntil(const std::function<bool(const std::vector<wire::Frame>&)>& pred,
                          int ms = 5000);
    // Everything the engine wrote within ms.
    wire::Bytes Drain(int ms = 100) { return line.ReadFor(ms); }

    // Runs the sender or the receiver's steps on a thread until it ends.
    void StartSender(const std::string& path, std::int32_t length = -1);
    void StartReceiver(const std::string& into = "");
    // Waits for the running steps to end; returns the final state.
    int Finish(int ms = 10000);

    testline::PtyPair line;
    testline::TempDir dir;
    TestClock clock{2};
    RecordingUi ui;
    CSerialPort port;
    // The port's transfer, as the engine sees it.
    ZmSession& session = port.Session();
    ZmCore& zmcore = session.zmcore;
    ZmFrames& frames = port.Frames();
    ZmSender& sender = port.Sender();
    ZmReceiver& receiver = port.Receiver();
    std::thread worker;
    std::thread feeder;
    wire::Bytes seen;
};

// Frame predicates for ReadUntil.
std::function<bool(const std::vector<wire::Frame>&)> Has(wire::Frame::Kind kind, int type,
                                                         int count = 1);
std::function<bool(const std::vector<wire::Frame>&)> HasData(int end, int count = 1);
std::function<bool(const std::vector<wire::Frame>&)> HasRaw(const wire::Bytes& bytes);
int Count(const std::vector<wire::Frame>& frames, wire::Frame::Kind kind, int type);
