// Our sender against rz and sz against our receiver, over two pseudo-terminals
// joined by a relay, for the sizes where subpackets and blocks meet.

#include "link/plain_transfer.h"
#include "tests/link/recording_ui.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

using namespace testline;

namespace {

// The first bytes of each direction, shown when a transfer fails.
struct WireTrace {
    std::mutex mutex;
    std::string text[2];
    LineRelay::Options Options() {
        LineRelay::Options o;
        o.spoil = [this](int d, std::uint64_t offset, std::uint8_t& b) {
            if (offset < 600) {
                std::lock_guard lock(mutex);
                char tmp[8];
                if (b >= 0x20 && b < 0x7F) {
                    text[d] += static_cast<char>(b);
                } else {
                    std::snprintf(tmp, sizeof tmp, "<%02x>", b);
                    text[d] += tmp;
                }
            }
        };
        return o;
    }
    std::string Dump() {
        std::lock_guard lock(mutex);
        return "\nA->B: " + text[0] + "\nB->A: " + text[1] + "\n";
    }
};

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) {
        s += "[" + x + "] ";
    }
    return s;
}

std::vector<std::uint8_t> FileOfSize(std::size_t size) {
    return NoiseBytes(size, static_cast<std::uint32_t>(size));
}

struct Case {
    std::size_t size;
    bool escapeAll;
};

std::string Name(const testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.size) + (info.param.escapeAll ? "_escaped" : "_plain");
}

class LrzszInterop : public testing::TestWithParam<Case> {};

TEST_P(LrzszInterop, OurSenderToRz) {
    TempDir src, dst;
    auto bytes = FileOfSize(GetParam().size);
    ASSERT_TRUE(WriteBytes(src.File("data.bin"), bytes));
    PtyPair ours, theirs;
    ASSERT_TRUE(ours.ok() && theirs.ok());
    WireTrace trace;
    LineRelay relay(ours, theirs, trace.Options());
    std::vector<std::string> argv = {"rz", "-q"};
    if (GetParam().escapeAll) {
        argv.push_back("-e");
    }
    PeerProcess rz(argv, theirs.slavePath(), dst.path(), src.File("rz.log"));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("data.bin")));
    int state = WaitForTransfer(theSerialPort, 10, 30);
    int rzExit = rz.Wait(10000);
    EXPECT_EQ(state, ZM_DONE) << rz.Log() << trace.Dump() << Join(ui.Messages());
    EXPECT_EQ(rzExit, 0) << rz.Log();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("data.bin"), &got)) << rz.Log();
    EXPECT_TRUE(got == bytes) << "sizes " << got.size() << " " << bytes.size();
    theSerialPort.SetUi(nullptr);
}

TEST_P(LrzszInterop, SzToOurReceiver) {
    TempDir src, dst;
    auto bytes = FileOfSize(GetParam().size);
    ASSERT_TRUE(WriteBytes(src.File("data.bin"), bytes));
    PtyPair ours, theirs;
    ASSERT_TRUE(ours.ok() && theirs.ok());
    WireTrace trace;
    LineRelay relay(ours, theirs, trace.Options());
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    std::vector<std::string> argv = {"sz", "-q"};
    if (GetParam().escapeAll) {
        argv.push_back("-e");
    }
    argv.push_back("data.bin");
    PeerProcess sz(argv, theirs.slavePath(), src.path(), dst.File("../sz.log"));
    int state = WaitForTransfer(theSerialPort, 10, 30);
    int szExit = sz.Wait(10000);
    EXPECT_EQ(state, ZM_DONE) << sz.Log() << trace.Dump() << Join(ui.Messages());
    EXPECT_EQ(szExit, 0) << sz.Log();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("data.bin"), &got));
    EXPECT_TRUE(got == bytes) << "sizes " << got.size() << " " << bytes.size();
    EXPECT_EQ(dst.List(), std::vector<std::string>{"data.bin"});
    theSerialPort.SetUi(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LrzszInterop,
                         testing::Values(Case{1, false}, Case{100, false}, Case{4095, false},
                                         Case{4096, false}, Case{4097, false}, Case{10000, false},
                                         Case{2 * 1024 * 1024, false}, Case{1, true},
                                         Case{4096, true}, Case{10000, true},
                                         Case{2 * 1024 * 1024, true}),
                         Name);

} // namespace
