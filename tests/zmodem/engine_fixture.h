// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's frame-level tests, run on each kind of line: the serial port
// on one end of a pseudo-terminal pair, or a line in memory. The test plays
// the peer on the other end, with a recording TransferUi.

#include "tests/support/temp_dir.h"
#include "tests/zmodem/recording_ui.h"
#include "tests/zmodem/wire_builder.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_frames.h"
#include "zmodem/zm_receiver.h"
#include "zmodem/zm_sender.h"
#include "zmodem/zm_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>

enum class LineKind { Pty, Memory };

// One line under the engine, the engine's objects on it and the peer's end.
class EngineRig {
public:
    virtual ~EngineRig() = default;
    virtual bool Start(TransferUi* ui) = 0;
    // Closes the engine's end and the file being sent.
    virtual void Stop() = 0;

    virtual ZmSession& Session() = 0;
    virtual ZmFrames& Frames() = 0;
    virtual ZmSender& Sender() = 0;
    virtual ZmReceiver& Receiver() = 0;
    // The handle of the file being sent.
    virtual int& SendFile() = 0;
    // As the line's owner starts and ends a transfer.
    virtual bool BeginSend(const char* name, std::int32_t length) = 0;
    virtual bool BeginReceive(bool speakFirst = false) = 0;
    virtual void SetReceiveDir(const std::string& dir) = 0;
    virtual void EndReceive() = 0;
    // Closes the engine's end and opens it again.
    virtual bool Reopen() = 0;
    // Makes every wait end at once, as on a dead line.
    virtual void Abort() = 0;

    // The peer's end.
    virtual bool PeerWrite(const wire::Bytes& bytes) = 0;
    // What the engine wrote within ms.
    virtual wire::Bytes PeerReadFor(int ms) = 0;
    // At most `max` bytes the engine wrote, without waiting.
    virtual std::size_t PeerReadSome(std::uint8_t* out, std::size_t max) = 0;
};

std::unique_ptr<EngineRig> MakeRig(LineKind kind);

class EngineTest : public testing::Test {
protected:
    explicit EngineTest(LineKind kind);
    void SetUp() override;
    void TearDown() override;

    void Feed(const wire::Bytes& bytes) { ASSERT_TRUE(rig->PeerWrite(bytes)); }
    // Writes on a thread of its own, for more than the line holds while
    // the engine reads on this thread; JoinFeed waits for it.
    void FeedAsync(const wire::Bytes& bytes);
    void JoinFeed();
    // Reads what the engine wrote until pred holds on all of it so far
    // (or 30 s pass), and returns all of it.
    wire::Bytes ReadUntil(const std::function<bool(const std::vector<wire::Frame>&)>& pred,
                          int ms = 30000);
    // Reads until the sender's count-th ZEOF (of all it wrote) and answers
    // it at once, as a receiver that has the whole file does: after data
    // sent again, an answer that is slow (on the tests' quick clock, a test
    // that is busy) makes the sender send the data once more.
    std::vector<wire::Frame> ReadUntilZeofAnswered(const wire::Bytes& answer, int count = 1);
    // Everything the engine wrote within ms.
    wire::Bytes Drain(int ms = 100) { return rig->PeerReadFor(ms); }

    // Runs the sender or the receiver's steps on a thread until it ends.
    void StartSender(const std::string& path, std::int32_t length = -1);
    void StartReceiver(const std::string& into = "", bool speakFirst = false);
    // Waits for the running steps to end; returns the final state.
    int Finish(int ms = 10000);

    testline::TempDir dir;
    RecordingUi ui;
    std::unique_ptr<EngineRig> rig;
    // The transfer and the engine, on the rig's line.
    ZmSession& session;
    ZmCore& zmcore;
    ZmFrames& frames;
    ZmSender& sender;
    ZmReceiver& receiver;
    std::thread worker;
    std::thread feeder;
    wire::Bytes seen;
};

inline LineKind KindOf(LineKind kind) {
    return kind;
}
template <class T> LineKind KindOf(const std::tuple<LineKind, T>& param) {
    return std::get<0>(param);
}

// A suite whose parameter is the line, or a tuple that starts with it.
template <class Param = LineKind>
class EngineTestOn : public testing::WithParamInterface<Param>, public EngineTest {
protected:
    EngineTestOn() : EngineTest(KindOf(this->GetParam())) {}
};

std::string LineName(LineKind kind);
// Lets test listings name the line instead of printing its bytes.
inline void PrintTo(LineKind kind, std::ostream* os) {
    *os << LineName(kind);
}
inline constexpr LineKind kEveryLine[] = {LineKind::Pty, LineKind::Memory};

// Runs every test of an EngineTestOn<> suite on each kind of line.
#define RUN_ON_EVERY_LINE(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                      \
        Lines, Suite, testing::ValuesIn(kEveryLine),                                               \
        [](const testing::TestParamInfo<LineKind>& info) { return LineName(info.param); })

// Frame predicates for ReadUntil.
std::function<bool(const std::vector<wire::Frame>&)> Has(wire::Frame::Kind kind, int type,
                                                         int count = 1);
std::function<bool(const std::vector<wire::Frame>&)> HasData(int end, int count = 1);
std::function<bool(const std::vector<wire::Frame>&)> HasRaw(const wire::Bytes& bytes);
int Count(const std::vector<wire::Frame>& frames, wire::Frame::Kind kind, int type);
// The file as the good data subpackets after each ZDATA rebuild it (each
// ZDATA goes on from its own position).
wire::Bytes Carried(const std::vector<wire::Frame>& frames);
