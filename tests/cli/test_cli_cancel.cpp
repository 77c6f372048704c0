// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli send and receive against the box simulator: Ctrl+C (SIGINT) or
// SIGTERM in the handshake or in the middle of the data cancels the transfer
// as the window's Cancel does, and the progress line shows only on a
// terminal.

#include "tests/support/box_line.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace testline;

namespace {

const std::string kCli = std::string(LUMETRA_BIN_DIR) + "/lumetra-cli";
// Slow enough that the file takes seconds once the data runs.
constexpr int kLineRate = 24000;

struct Interrupt {
    const char* name;
    bool send;
    std::vector<std::string> boxOptions;
    // The signal comes once this much went by in that direction of the line
    // (0: to the box, 1: from it).
    int direction;
    std::size_t after;
    int signal;
    const char* boxSaw;
};

// Test names show the case, not its bytes.
void PrintTo(const Interrupt& c, std::ostream* os) {
    *os << c.name;
}

class CliInterrupt : public testing::TestWithParam<Interrupt> {};

TEST_P(CliInterrupt, CancelsLikeTheWindowAndFails) {
    const Interrupt& c = GetParam();
    TempDir pc, box, logs;
    const auto bytes = mkchannels::Generate(mkchannels::FullParams(3)).bytes;
    const std::vector<std::uint8_t> before = {'o', 'l', 'd'};
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), c.send ? bytes : before));
    BoxLine line(kLineRate);
    std::vector<std::string> options = c.boxOptions;
    options.insert(options.end(), {"--file", "aci.bin"});
    line.StartBox(box.path(), options, logs.File("box.log"));
    std::vector<std::string> argv = {kCli};
    if (c.send) {
        argv.insert(argv.end(), {"send", "aci.bin", "--port", line.Device()});
    } else {
        argv.insert(argv.end(), {"receive", "--port", line.Device(), "--dir", pc.path()});
    }
    PeerProcess cli(argv, "", pc.path(), logs.File("cli.err"), logs.File("cli.out"));
    ASSERT_TRUE(WaitUntil([&] { return line.Text(c.direction).size() >= c.after; }, 60))
        << line.Shown(c.direction);
    cli.Signal(c.signal);
    EXPECT_EQ(cli.Wait(60000), 1) << cli.Log();
    EXPECT_NE(cli.Log().find("Transfer cancelled"), std::string::npos) << cli.Log();
    // The box was told and ended of itself.
    EXPECT_NE(line.WaitBox(30000), -1) << line.BoxLog();
    EXPECT_NE(line.BoxLog().find(c.boxSaw), std::string::npos) << line.BoxLog();
    EXPECT_NE(line.Text(0).find(std::string(10, '\x18') + std::string(10, '\b')),
              std::string::npos);
    // Nothing half-received; the file that was there is as it was.
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.bin"});
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == (c.send ? bytes : before));
    EXPECT_TRUE(cli.Out().empty()) << cli.Out();
}

INSTANTIATE_TEST_SUITE_P(
    , CliInterrupt,
    testing::Values(
        Interrupt{"SendHandshake", true, {"--silent"}, 0, 8, SIGINT, "the editor cancelled"},
        Interrupt{"ReceiveHandshake", false, {"--silent"}, 0, 8, SIGTERM, "the editor cancelled"},
        Interrupt{"RunningSend", true, {}, 0, 12000, SIGINT, "rz ended with"},
        Interrupt{"RunningReceive", false, {}, 1, 12000, SIGINT, "sz ended with"}),
    [](const auto& info) { return std::string(info.param.name); });

// The progress line: drawn in place on a terminal (carriage returns, a bar,
// the bytes, the rate, the time left) and wiped before the next text; never
// written when stderr is a file.
TEST(CliProgress, OnlyOnATerminalAndNothingLeftOfIt) {
    for (bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "file");
        TempDir pc, box, logs;
        ASSERT_TRUE(WriteBytes(box.File("aci.bin"), mkchannels::Generate({}).bytes));
        BoxLine line(kLineRate);
        line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
        PtyPair err;
        ASSERT_TRUE(err.ok());
        const std::string errPath = terminal ? err.slavePath() : logs.File("cli.err");
        PeerProcess cli({kCli, "receive", "--port", line.Device(), "--dir", pc.path()}, "",
                        pc.path(), errPath, logs.File("cli.out"));
        std::string shown;
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (terminal) {
                    auto got = err.ReadFor(5);
                    shown.append(got.begin(), got.end());
                }
                return cli.Ended();
            },
            60));
        if (terminal) {
            auto rest = err.ReadFor(200);
            shown.append(rest.begin(), rest.end());
        } else {
            shown = cli.Log();
        }
        EXPECT_NE(shown.find("Please open the file"), std::string::npos) << shown;
        if (!terminal) {
            EXPECT_EQ(shown.find('\r'), std::string::npos) << shown;
            EXPECT_EQ(shown.find('%'), std::string::npos) << shown;
            continue;
        }
        EXPECT_NE(shown.find("\r["), std::string::npos) << shown;
        EXPECT_NE(shown.find(" bytes"), std::string::npos) << shown;
        EXPECT_NE(shown.find("B/s"), std::string::npos) << shown;
        EXPECT_NE(shown.find(" left"), std::string::npos) << shown;
        EXPECT_NE(shown.find("100%"), std::string::npos) << shown;
        // After the last message only its line end: no bar and no "0%".
        const std::size_t last = shown.rfind("Please open the file");
        EXPECT_EQ(shown.find_first_not_of("\r\n", last + 20), std::string::npos)
            << shown.substr(last);
    }
}

} // namespace
