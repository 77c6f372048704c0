// SPDX-License-Identifier: GPL-3.0-or-later
// The serial device goes away in the middle of a transfer with the box (the
// far end of the pseudo-terminal is closed, as when a USB adapter is pulled):
// lumetra-cli ends within seconds, says why, and leaves the file that was
// there as it was, with nothing beside it.

#include "tests/support/box_line.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

using namespace testline;

namespace {

struct Vanishing {
    const char* name;
    bool send;
    std::uint64_t after; // bytes of the file's direction before the device goes
};

class VanishingLine : public testing::TestWithParam<Vanishing> {};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST_P(VanishingLine, EndsWithAReasonAndKeepsTheOldFile) {
    const Vanishing& v = GetParam();
    TempDir pc, box, logs;
    const auto sent = mkchannels::Generate(mkchannels::FullParams(4)).bytes;
    const auto old = mkchannels::Generate(mkchannels::FullParams(5)).bytes;
    ASSERT_TRUE(WriteBytes((v.send ? pc : box).File("aci.bin"), sent));
    if (!v.send) {
        ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), old));
    }
    PtyPair ours, theirs;
    LineRelay::Options o;
    o.cutAfter = v.after;
    o.cutDirection = v.send ? 0 : 1;
    LineRelay relay(ours, theirs, o);
    PeerProcess sim({StbSimPath(), "--port", theirs.slavePath(), "--dir", box.path(), "--once"}, "",
                    box.path(), logs.File("box.log"), logs.File("box.out"));
    std::vector<std::string> argv = {StbSimPath().substr(0, StbSimPath().rfind('/')) +
                                     "/lumetra-cli"};
    if (v.send) {
        argv.insert(argv.end(), {"send", pc.File("aci.bin")});
    } else {
        argv.insert(argv.end(), {"receive", "--dir", pc.path()});
    }
    argv.insert(argv.end(), {"--port", ours.slavePath()});
    const auto start = std::chrono::steady_clock::now();
    PeerProcess cli(argv, "", logs.path(), logs.File("cli.err"), logs.File("cli.out"));
    const int code = cli.Wait(60000);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(relay.Cut());
    EXPECT_EQ(code, 1) << cli.Log();
    EXPECT_LT(seconds, 30.0);
    EXPECT_NE(Lower(cli.Log()).find("fail"), std::string::npos) << cli.Log();
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.bin"});
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &kept));
    EXPECT_TRUE(kept == (v.send ? sent : old));
}

const Vanishing kVanishing[] = {
    {"receive_early_in_the_data", false, 2000},  {"receive_in_the_middle", false, 80000},
    {"receive_short_of_the_end", false, 150000}, {"send_early_in_the_data", true, 2000},
    {"send_in_the_middle", true, 80000},
};

INSTANTIATE_TEST_SUITE_P(Cuts, VanishingLine, testing::ValuesIn(kVanishing),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
