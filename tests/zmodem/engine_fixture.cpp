// SPDX-License-Identifier: GPL-3.0-or-later
// The engine fixture and its two lines.

#include "tests/zmodem/engine_fixture.h"

#include "link/serial_port.h"
#include "tests/support/pty_pair.h"
#include "tests/zmodem/memory_line.h"
#include "tests/zmodem/test_clock.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using wire::Frame;

namespace {

// The serial port on one end of a pseudo-terminal pair, on the test clock.
class PtyRig final : public EngineRig {
public:
    bool Start(TransferUi* ui) override {
        if (!line.ok()) {
            return false;
        }
        // The interface and the clock are handed over before the port opens, so it does not start
        // on the line without them.
        port.SetUi(ui);
        port.SetClock(&clock);
        return port.Open(line.slavePath().c_str(), PORT_SETTINGS);
    }
    void Stop() override {
        port.Close();
        // The descriptor was put here through SendFile(). Setting it to -1 keeps a second Stop
        // from closing a number the system has since given to another file.
        if (port.m_hSendFile >= 0) {
            ::close(port.m_hSendFile);
            port.m_hSendFile = -1;
        }
    }
    ZmSession& Session() override { return port.Session(); }
    ZmFrames& Frames() override { return port.Frames(); }
    ZmSender& Sender() override { return port.Sender(); }
    ZmReceiver& Receiver() override { return port.Receiver(); }
    int& SendFile() override { return port.m_hSendFile; }
    bool BeginSend(const char* name, std::int32_t length) override {
        return port.BeginSendTransfer(name, length);
    }
    bool BeginReceive(bool speakFirst) override { return port.BeginReceiveTransfer(speakFirst); }
    void SetReceiveDir(const std::string& dir) override { port.SetReceiveDir(dir); }
    // The receive worker's end, on a transfer that has ended.
    void EndReceive() override { port.ZmodemReceiveThread(); }
    // The interface and clock are not set again, so the port has to keep them across Close.
    bool Reopen() override {
        port.Close();
        return port.Open(line.slavePath().c_str(), PORT_SETTINGS);
    }
    void Abort() override { port.Abort(); }
    bool PeerWrite(const wire::Bytes& bytes) override { return line.WriteAll(bytes); }
    wire::Bytes PeerReadFor(int ms) override { return line.ReadFor(ms); }
    std::size_t PeerReadSome(std::uint8_t* out, std::size_t max) override {
        // An error and the end of the line both come back as 0 bytes, so a caller cannot tell them
        // from silence.
        ssize_t n = ::read(line.master(), out, max);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

private:
    // Members are destroyed in reverse order: the port goes first, while the clock it points to
    // and the pair it is opened on still exist.
    testline::PtyPair line;
    TestClock clock{2};
    CSerialPort port;
};

// The engine on its own, on a line in memory.
class MemoryRig final : public EngineRig {
public:
    bool Start(TransferUi* ui) override {
        sender.SetUi(ui);
        receiver.SetUi(ui);
        return true;
    }
    void Stop() override {
        if (sendFile >= 0) {
            ::close(sendFile);
            sendFile = -1;
        }
    }
    ZmSession& Session() override { return session; }
    ZmFrames& Frames() override { return frames; }
    ZmSender& Sender() override { return sender; }
    ZmReceiver& Receiver() override { return receiver; }
    int& SendFile() override { return sendFile; }
    bool BeginSend(const char* name, std::int32_t length) override {
        return sender.Begin(name, length);
    }
    bool BeginReceive(bool speakFirst) override { return receiver.Begin(speakFirst); }
    void SetReceiveDir(const std::string& dir) override { receiver.SetReceiveDir(dir); }
    void EndReceive() override { receiver.DiscardReceivedFile(); }
    bool Reopen() override {
        line.Reopen();
        return true;
    }
    void Abort() override { line.Abort(); }
    bool PeerWrite(const wire::Bytes& bytes) override {
        line.PeerWrite(bytes);
        return true;
    }
    wire::Bytes PeerReadFor(int ms) override { return line.PeerReadFor(ms); }
    std::size_t PeerReadSome(std::uint8_t* out, std::size_t max) override {
        return line.PeerReadSome(out, max);
    }

private:
    // The order matters, as members are built from top to bottom: the line and session before the
    // frames, and the descriptors before the sender and receiver made with them.
    MemoryLine line;
    ZmSession session;
    ZmFrames frames{line, session};
    int sendFile = -1;
    int recvFile = -1;
    ZmSender sender{frames, sendFile};
    ZmReceiver receiver{frames, recvFile};
};

} // namespace

std::unique_ptr<EngineRig> MakeRig(LineKind kind) {
    if (kind == LineKind::Pty) {
        return std::make_unique<PtyRig>();
    }
    return std::make_unique<MemoryRig>();
}

std::string LineName(LineKind kind) {
    return kind == LineKind::Pty ? "Pty" : "Memory";
}

EngineTest::EngineTest(LineKind kind)
    : rig(MakeRig(kind)), session(rig->Session()), zmcore(session.zmcore), frames(rig->Frames()),
      sender(rig->Sender()), receiver(rig->Receiver()) {}

void EngineTest::SetUp() {
    ASSERT_TRUE(rig->Start(&ui));
}

// An earlier feed is joined first, since assigning to a running std::thread ends the program, and
// so that the bytes keep their order. The thread holds its own copy of the bytes, so the caller's
// may go. A long write can wait for the engine to read without holding up the test.
void EngineTest::FeedAsync(const wire::Bytes& bytes) {
    JoinFeed();
    feeder = std::thread([this, bytes] { rig->PeerWrite(bytes); });
}

void EngineTest::JoinFeed() {
    if (feeder.joinable()) {
        feeder.join();
    }
}

// The feed is joined while the worker may still be reading from it. A worker left by a test that
// stopped early is aborted so that the join can return, and the rig is stopped once no thread uses
// it.
void EngineTest::TearDown() {
    JoinFeed();
    if (worker.joinable()) {
        rig->Abort();
        worker.join();
    }
    rig->Stop();
}

// Bytes gather in seen across calls, so frames read earlier count for pred too. Running out of
// time is not reported: the caller gets what has arrived and has to check it.
wire::Bytes EngineTest::ReadUntil(const std::function<bool(const std::vector<Frame>&)>& pred,
                                  int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Short reads: the scripted peer answers about as soon as a real one
    // would, well inside the engine's quickest wait for an answer.
    bool fresh = true;
    // The first round tests pred on what is already in seen, so a condition met earlier returns
    // without a read. Parsing starts from the first byte each time, hence only after new bytes.
    while ((!fresh || !pred(wire::Parse(seen))) && std::chrono::steady_clock::now() < deadline) {
        auto more = rig->PeerReadFor(2);
        seen.insert(seen.end(), more.begin(), more.end());
        // Only new bytes can change the answer.
        fresh = !more.empty();
    }
    return seen;
}

std::vector<Frame> EngineTest::ReadUntilZeofAnswered(const wire::Bytes& answer, int count) {
    // The start of a hex ZEOF header, looked for in the raw bytes to save parsing them at every
    // read. The literal is in two parts because B0 would otherwise be read as more digits of the
    // \x escape.
    const wire::Bytes zeof = wire::Text("**\x18"
                                        "B0b");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int eofs = 0;
    std::size_t from = 0;
    while (eofs < count && std::chrono::steady_clock::now() < deadline) {
        const wire::Bytes more = rig->PeerReadFor(2);
        seen.insert(seen.end(), more.begin(), more.end());
        for (auto at = seen.begin() + static_cast<std::ptrdiff_t>(from);;) {
            at = std::search(at, seen.end(), zeof.begin(), zeof.end());
            if (at == seen.end()) {
                break;
            }
            ++eofs;
            at += static_cast<std::ptrdiff_t>(zeof.size());
        }
        // Steps back five bytes, one less than the six of the pattern. With 100 bytes seen the
        // next search starts at 95: a header split between two reads is found, and one that ended
        // at the last byte is not counted twice.
        from = seen.size() >= zeof.size() ? seen.size() - zeof.size() + 1 : 0;
    }
    // The answer is sent even when the time ran out before count headers were seen.
    Feed(answer);
    return wire::Parse(seen);
}

void EngineTest::StartSender(const std::string& path, std::int32_t length) {
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ::fstat(fd, &st);
    // Handed to the rig before BeginSend, so Stop closes the file even if the transfer does not
    // begin. A negative length stands for the file's real size, and any other value is announced
    // as given.
    rig->SendFile() = fd;
    std::string name = path.substr(path.find_last_of('/') + 1);
    ASSERT_TRUE(
        rig->BeginSend(name.c_str(), length >= 0 ? length : static_cast<std::int32_t>(st.st_size)));
    // The worker drives the engine: each step returns the next state, and any state from ZM_DONE
    // up ends the loop.
    worker = std::thread([this] {
        while (session.zmState.load() < ZM_DONE) {
            int next = sender.SendStep();
            session.zmState.store(next);
        }
    });
}

void EngineTest::StartReceiver(const std::string& into, bool speakFirst) {
    // Without a folder of its own the transfer writes to the fixture's scratch folder. It must be
    // set before the receiver begins.
    rig->SetReceiveDir(into.empty() ? dir.path() : into);
    ASSERT_TRUE(rig->BeginReceive(speakFirst));
    worker = std::thread([this] {
        while (session.zmState.load() < ZM_DONE) {
            int next = receiver.ReceiveStep();
            session.zmState.store(next);
        }
    });
}

int EngineTest::Finish(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (session.zmState.load() < ZM_DONE && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A transfer still running at the deadline is aborted, or the join could wait without end. The
    // state is read again after the join, so it includes the worker's last store.
    if (session.zmState.load() < ZM_DONE) {
        rig->Abort();
    }
    if (worker.joinable()) {
        worker.join();
    }
    return session.zmState.load();
}

// The predicate captures copies, so it may outlive the arguments. It asks for at least count
// frames, not exactly that many.
std::function<bool(const std::vector<Frame>&)> Has(Frame::Kind kind, int type, int count) {
    return [=](const std::vector<Frame>& frames) { return Count(frames, kind, type) >= count; };
}

std::function<bool(const std::vector<Frame>&)> HasData(int end, int count) {
    return [=](const std::vector<Frame>& frames) {
        return std::count_if(frames.begin(), frames.end(), [&](const Frame& f) {
                   return f.kind == Frame::Data && f.end == end;
               }) >= count;
    };
}

// The bytes must lie within one raw frame; a run split over two is not found.
std::function<bool(const std::vector<Frame>&)> HasRaw(const wire::Bytes& bytes) {
    return [=](const std::vector<Frame>& frames) {
        for (const auto& f : frames) {
            if (f.kind == Frame::Raw && std::search(f.raw.begin(), f.raw.end(), bytes.begin(),
                                                    bytes.end()) != f.raw.end()) {
                return true;
            }
        }
        return false;
    };
}

int Count(const std::vector<Frame>& frames, Frame::Kind kind, int type) {
    return static_cast<int>(std::count_if(frames.begin(), frames.end(), [&](const Frame& f) {
        return f.kind == kind && f.type == type;
    }));
}

// Rebuilds the file as a receiver would. A ZDATA header sets the length to its position: after
// 2048 bytes, a header at 1024 cuts back to 1024 and the data sent again takes over. Data after
// any other binary header, and data with a bad checksum, is left out.
wire::Bytes Carried(const std::vector<Frame>& frames) {
    wire::Bytes out;
    bool inData = false;
    for (const auto& f : frames) {
        if (f.kind == Frame::BinHeader16 || f.kind == Frame::BinHeader32) {
            inData = f.type == ZDATA;
            if (inData) {
                out.resize(f.Position());
            }
        }
        if (f.kind == Frame::Data && f.crcOk && inData) {
            out.insert(out.end(), f.data.begin(), f.data.end());
        }
    }
    return out;
}
