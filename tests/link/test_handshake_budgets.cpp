// SPDX-License-Identifier: GPL-3.0-or-later
// The handshakes' budgets at their last read: a clock lets every silent wait
// pass at once and answers for the box at a chosen wait, so that the word or
// the key lands on the last read a budget allows, or on the one after it.

#include "link/serial_port.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/zmodem/recording_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using testline::PtyPair;
using testline::TempDir;

namespace {

// Counts the port's waits for a byte. A wait with an answer puts it on the
// line and returns once all of it is queued (a word split over two reads
// would cost a wait of its own); any other wait passes its whole time at once
// and sees nothing.
class AnsweringClock final : public LinkClock {
public:
    AnsweringClock(PtyPair& line, std::map<int, std::string> answers)
        : m_line(line), m_answers(std::move(answers)) {}
    std::int64_t NowMs() override { return m_now.load(); }
    serial::Status Wait(serial::Device* device, bool forWrite, int ms, bool* ready) override {
        if (forWrite) {
            return serial::Wait(device, true, ms, ready);
        }
        const auto answer = m_answers.find(++m_reads);
        if (answer == m_answers.end()) {
            m_now.fetch_add(ms);
            *ready = false;
            return serial::Status::Ok;
        }
        const std::string& text = answer->second;
        m_line.WriteAll(text.data(), text.size());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::size_t queued = 0;
        while (serial::QueuedInput(device, &queued) == serial::Status::Ok && queued < text.size() &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return serial::Wait(device, false, 0, ready);
    }
    void SleepMs(int ms) override { m_now.fetch_add(ms); }

private:
    PtyPair& m_line;
    const std::map<int, std::string> m_answers;
    std::atomic<int> m_reads{0};
    std::atomic<std::int64_t> m_now{1};
};

std::string Times(int n, const std::string& text) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += text;
    }
    return s;
}

struct LastRead {
    const char* name;
    bool send;
    // What the box says at which wait for a byte (counted from 1).
    std::map<int, std::string> answers;
    // Empty: the handshake succeeds; else the one message it ends with.
    const char* failure;
    // Everything the port wrote after a failure; the start of it after a
    // success.
    std::string sent;
};

// Test names show the case, not its bytes.
void PrintTo(const LastRead& c, std::ostream* os) {
    *os << c.name;
}

class HandshakeBudget : public testing::TestWithParam<LastRead> {
protected:
    void SetUp() override {
        ASSERT_TRUE(line.ok());
        port.SetUi(&ui);
        ASSERT_TRUE(testline::WriteBytes(dir.File("aci.bin"), {1, 2, 3}));
    }
    void TearDown() override {
        port.EndTransferNow();
        port.Close();
        port.SetClock(nullptr);
    }

    PtyPair line;
    TempDir dir;
    RecordingUi ui;
    // Outlives the worker, which TearDown joins.
    std::unique_ptr<AnsweringClock> clock;
    CSerialPort port;
};

TEST_P(HandshakeBudget, TheLastReadStillCountsAndTheNextIsTooLate) {
    const LastRead& c = GetParam();
    clock = std::make_unique<AnsweringClock>(line, c.answers);
    port.SetClock(clock.get());
    ASSERT_TRUE(port.Open(line.slavePath().c_str(), PORT_SETTINGS));
    const bool started =
        c.send ? port.StartSend(dir.File("aci.bin"), "aci.bin") : port.StartReceive();
    const std::vector<std::uint8_t> bytes = line.ReadFor(10000, c.sent.size());
    const std::string sent(bytes.begin(), bytes.end());
    const std::vector<std::string> messages = ui.Messages();
    if (c.failure == nullptr) {
        EXPECT_TRUE(started);
        EXPECT_EQ(sent.substr(0, c.sent.size()), c.sent);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), c.send ? "Send Failed" : "Fail"), 0);
        return;
    }
    EXPECT_FALSE(started);
    EXPECT_EQ(messages, std::vector<std::string>{c.failure});
    EXPECT_EQ(sent, c.sent);
    // Nothing more once the port is closed.
    EXPECT_TRUE(line.ReadFor(100).empty());
    EXPECT_EQ(port.m_hPort, nullptr);
}

// The send handshake types "z" at each of up to 1000 silent polls before
// "Select", then waits up to 1000 silent polls for "send"; the receive
// handshake reads up to 500 times for 'z' (writing "Press" after each read,
// and once before), then up to 100 times for '1'.
INSTANTIATE_TEST_SUITE_P(
    , HandshakeBudget,
    testing::Values(
        LastRead{"SelectAfter999SilentPolls",
                 true,
                 {{1000, "Select"}, {2000, "send"}},
                 nullptr,
                 "REBOOT" + Times(999, "z") + "1rz\r"},
        LastRead{"SelectAfter1000SilentPolls",
                 true,
                 {{1001, "Select"}},
                 "Send Failed",
                 "REBOOT" + Times(1000, "z")},
        LastRead{"SendAfter1000SilentPolls",
                 true,
                 {{1000, "Select"}, {2001, "send"}},
                 "Send Failed",
                 "REBOOT" + Times(999, "z") + "1"},
        LastRead{"ZInThe499thPass",
                 false,
                 {{499, "z"}, {500, "1"}},
                 nullptr,
                 "CPCHCPCH" + Times(500, "Press") + "Selectsend"},
        LastRead{"ZInThe500thPass", false, {{500, "z"}}, "Fail", "CPCHCPCH" + Times(501, "Press")},
        LastRead{"OneInThe99thRead",
                 false,
                 {{1, "z"}, {100, "1"}},
                 nullptr,
                 "CPCHCPCHPressPressSelectsend"},
        LastRead{"OneInThe100thRead",
                 false,
                 {{1, "z"}, {101, "1"}},
                 "Fail",
                 "CPCHCPCHPressPressSelect"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
