// The engine fixture.

#include "tests/zmodem/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using wire::Frame;

void EngineTest::SetUp() {
    ASSERT_TRUE(line.ok());
    port.SetUi(&ui);
    port.SetClock(&clock);
    ASSERT_TRUE(port.Open(line.slavePath().c_str(), PORT_SETTINGS));
}

void EngineTest::FeedAsync(const wire::Bytes& bytes) {
    JoinFeed();
    feeder = std::thread([this, bytes] { line.WriteAll(bytes); });
}

void EngineTest::JoinFeed() {
    if (feeder.joinable()) {
        feeder.join();
    }
}

void EngineTest::TearDown() {
    JoinFeed();
    if (worker.joinable()) {
        port.Abort();
        worker.join();
    }
    port.Close();
    if (port.m_hSendFile >= 0) {
        ::close(port.m_hSendFile);
        port.m_hSendFile = -1;
    }
}

wire::Bytes EngineTest::ReadUntil(const std::function<bool(const std::vector<Frame>&)>& pred,
                                  int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred(wire::Parse(seen)) && std::chrono::steady_clock::now() < deadline) {
        auto more = line.ReadFor(20);
        seen.insert(seen.end(), more.begin(), more.end());
    }
    return seen;
}

void EngineTest::StartSender(const std::string& path, std::int32_t length) {
    int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ::fstat(fd, &st);
    port.m_hSendFile = fd;
    std::string name = path.substr(path.find_last_of('/') + 1);
    ASSERT_TRUE(port.BeginSendTransfer(
        name.c_str(), length >= 0 ? length : static_cast<std::int32_t>(st.st_size)));
    worker = std::thread([this] {
        while (session.zmState.load() < ZM_DONE) {
            int next = sender.SendStep();
            session.zmState.store(next);
        }
    });
}

void EngineTest::StartReceiver(const std::string& into) {
    port.SetReceiveDir(into.empty() ? dir.path() : into);
    ASSERT_TRUE(port.BeginReceiveTransfer());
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
    if (session.zmState.load() < ZM_DONE) {
        port.Abort();
    }
    if (worker.joinable()) {
        worker.join();
    }
    return session.zmState.load();
}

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
