// SPDX-License-Identifier: GPL-3.0-or-later
// Our sender against rz and sz against our receiver, over two pseudo-terminals
// joined by a relay, for the sizes where subpackets and blocks meet.

#include "link/plain_transfer.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/zmodem/recording_ui.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

using namespace testline;

namespace {

// The first bytes of each direction, shown when a transfer fails.
struct WireTrace {
    // Held both by the relay's callback while it appends to text and by Dump while it reads, so a
    // dump taken with the relay still running is consistent.
    std::mutex mutex;
    std::string text[2];
    LineRelay::Options Options() {
        LineRelay::Options o;
        // The hook gets each byte by reference but leaves it as it is, so tracing does not alter
        // the transfer. It captures this, so the trace must outlive the relay; the tests declare
        // it first for that reason.
        o.spoil = [this](int d, std::uint64_t offset, std::uint8_t& b) {
            if (offset < 600) {
                std::lock_guard lock(mutex);
                char tmp[8];
                // Printable ASCII is kept and the rest is written as hex: the bytes 2a 18 42
                // become "*<18>B". The longest form, four characters and the terminator, fits in
                // tmp.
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
        // Direction 0 runs from the first PtyPair given to the relay to the second, and direction
        // 1 runs back.
        return "\nA->B: " + text[0] + "\nB->A: " + text[1] + "\n";
    }
};

// The brackets keep the messages apart and make an empty one visible as "[]"; no messages at all
// give an empty string.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) {
        s += "[" + x + "] ";
    }
    return s;
}

// Size 0 stands for the generated channel file, so FileOfSize cannot be asked for an empty one.
// The tests of empty files write their own.
constexpr std::size_t kChannelFile = 0;

std::vector<std::uint8_t> FileOfSize(std::size_t size) {
    if (size == kChannelFile) {
        return mkchannels::Generate(mkchannels::FullParams()).bytes;
    }
    return NoiseBytes(size, static_cast<std::uint32_t>(size));
}

struct Case {
    std::size_t size; // kChannelFile: a full channel data file
    bool escapeAll;
};

// GoogleTest needs unique names of letters, digits and underscores. Case{4096, true} gives
// "4096_escaped" and Case{kChannelFile, false} gives "channels_plain".
std::string Name(const testing::TestParamInfo<Case>& info) {
    return (info.param.size == kChannelFile ? std::string("channels")
                                            : std::to_string(info.param.size)) +
           (info.param.escapeAll ? "_escaped" : "_plain");
}

class LrzszInterop : public testing::TestWithParam<Case> {};

TEST_P(LrzszInterop, OurSenderToRz) {
    TempDir src, dst;
    auto bytes = FileOfSize(GetParam().size);
    ASSERT_TRUE(WriteBytes(src.File("data.bin"), bytes));
    PtyPair ours, theirs;
    ASSERT_TRUE(ours.ok() && theirs.ok());
    WireTrace trace;
    // Declared after the pairs and the trace it uses, so it is destroyed before them.
    LineRelay relay(ours, theirs, trace.Options());
    std::vector<std::string> argv = {"rz", "-q"};
    if (GetParam().escapeAll) {
        // Makes rz ask for all control characters to be escaped, which our sender then has to
        // honour.
        argv.push_back("-e");
    }
    // rz runs in dst, so the received file lands there under the name our sender announced. Its
    // log goes to src, away from the received file.
    PeerProcess rz(argv, theirs.slavePath(), dst.path(), src.File("rz.log"));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("data.bin")));
    int state = WaitForTransfer(theSerialPort, 10, 30);
    int rzExit = rz.Wait(10000);
    // This and the exit code are not fatal, so the file is still compared and a failure shows the
    // wire, the log and the messages together.
    EXPECT_EQ(state, ZM_DONE) << rz.Log() << trace.Dump() << Join(ui.Messages());
    EXPECT_EQ(rzExit, 0) << rz.Log();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("data.bin"), &got)) << rz.Log();
    EXPECT_TRUE(got == bytes) << "sizes " << got.size() << " " << bytes.size();
    // theSerialPort outlives this test but ui does not, so the pointer is taken back before ui
    // goes out of scope.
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
    // Our receiver is started before sz, so it is there when the sender's first bytes come.
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    std::vector<std::string> argv = {"sz", "-q"};
    if (GetParam().escapeAll) {
        argv.push_back("-e");
    }
    // The options go before the file name. The bare name is found because sz runs in src.
    argv.push_back("data.bin");
    PeerProcess sz(argv, theirs.slavePath(), src.path(), src.File("sz.log"));
    int state = WaitForTransfer(theSerialPort, 10, 30);
    int szExit = sz.Wait(10000);
    EXPECT_EQ(state, ZM_DONE) << sz.Log() << trace.Dump() << Join(ui.Messages());
    EXPECT_EQ(szExit, 0) << sz.Log();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("data.bin"), &got));
    EXPECT_TRUE(got == bytes) << "sizes " << got.size() << " " << bytes.size();
    // The received file must be the sole entry in dst: no temporary file and no backup may stay
    // behind.
    EXPECT_EQ(dst.List(), std::vector<std::string>{"data.bin"});
    theSerialPort.SetUi(nullptr);
}

// 4095, 4096 and 4097 fall just below, on and just above a block boundary; 1 and 100 fit in a
// single short piece. Each size runs with and without full escaping.
INSTANTIATE_TEST_SUITE_P(Sizes, LrzszInterop,
                         testing::Values(Case{1, false}, Case{100, false}, Case{4095, false},
                                         Case{4096, false}, Case{4097, false}, Case{10000, false},
                                         Case{kChannelFile, false}, Case{2 * 1024 * 1024, false},
                                         Case{1, true}, Case{100, true}, Case{4095, true},
                                         Case{4096, true}, Case{4097, true}, Case{10000, true},
                                         Case{kChannelFile, true}, Case{2 * 1024 * 1024, true}),
                         Name);

} // namespace

namespace {

// sz to rz for the same file on the same kind of line: what lrzsz's own pair
// puts on the wire in each direction.
struct PairRun {
    // The byte counts mean something only when ok is true; a run that could not start or did not
    // deliver the file leaves ok false.
    std::uint64_t szBytes = 0;
    std::uint64_t rzBytes = 0;
    bool ok = false;
};

// Measures the baseline for the WireBytes tests: it runs both lrzsz programs against each other
// and counts what the relay carried each way.
PairRun LrzszPair(const std::vector<std::uint8_t>& bytes) {
    TempDir src, dst, logs;
    PairRun run;
    if (!WriteBytes(src.File("aci.bin"), bytes)) {
        return run;
    }
    PtyPair rzSide, szSide;
    // With the side of rz given first, direction 0 carries its replies and direction 1 the data
    // from sz.
    LineRelay relay(rzSide, szSide);
    PeerProcess rz({"rz", "-q"}, rzSide.slavePath(), dst.path(), logs.File("rz.log"));
    PeerProcess sz({"sz", "-q", "aci.bin"}, szSide.slavePath(), src.path(), logs.File("sz.log"));
    // sz loses its "OO" now and then; rz then waits for it for half a
    // minute, with the file already complete.
    bool ended = sz.Wait(30000) == 0;
    // The result is ignored and the wait kept short, as rz may still be waiting for the end of the
    // session. Success is judged below by the exit code of sz and the bytes on disk.
    rz.Wait(2000);
    std::vector<std::uint8_t> got;
    run.ok = ended && ReadBytes(dst.File("aci.bin"), &got) && got == bytes;
    run.szBytes = relay.Carried(1);
    run.rzBytes = relay.Carried(0);
    return run;
}

class WireBytes : public testing::TestWithParam<std::size_t> {};

TEST_P(WireBytes, SzCarriesTheFileOnceToOurReceiver) {
    auto bytes = FileOfSize(GetParam());
    PairRun pair = LrzszPair(bytes);
    ASSERT_TRUE(pair.ok);
    TempDir src, dst;
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    PtyPair ours, theirs;
    LineRelay relay(ours, theirs);
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    PeerProcess sz({"sz", "-q", "aci.bin"}, theirs.slavePath(), src.path(), src.File("sz.log"));
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 30), ZM_DONE);
    // Lets sz finish before the relay's count is read, so its closing bytes are included.
    sz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    std::uint64_t ours_sz = relay.Carried(1);
    // The band is one percent either way. If sz sent 10200 bytes to rz, it may send at most 10302
    // to our receiver, so even a few hundred bytes sent again would show.
    EXPECT_LE(static_cast<double>(ours_sz), 1.01 * static_cast<double>(pair.szBytes))
        << ours_sz << " against " << pair.szBytes;
    // The lower bound catches a count well short of the baseline, which would make the upper bound
    // pass for the wrong reason.
    EXPECT_GE(static_cast<double>(ours_sz), 0.99 * static_cast<double>(pair.szBytes));
}

TEST_P(WireBytes, OurSenderCarriesTheFileOnceToRz) {
    auto bytes = FileOfSize(GetParam());
    PairRun pair = LrzszPair(bytes);
    ASSERT_TRUE(pair.ok);
    TempDir src, dst;
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    PtyPair ours, theirs;
    LineRelay relay(ours, theirs);
    PeerProcess rz({"rz", "-q"}, theirs.slavePath(), dst.path(), src.File("rz.log"));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("aci.bin")));
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 30), ZM_DONE);
    rz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    // Our side is the first pair here, so direction 0 is what our sender put on the line. It is
    // held against what sz needed for the same file.
    std::uint64_t sent = relay.Carried(0);
    EXPECT_LE(static_cast<double>(sent), 1.01 * static_cast<double>(pair.szBytes))
        << sent << " against " << pair.szBytes;
    // rz's replies stay those of a single pass as well.
    EXPECT_LE(relay.Carried(1), pair.rzBytes + 64)
        << relay.Carried(1) << " against " << pair.rzBytes;
}

// The three runs are named "channels", "10000" and "2097152".
INSTANTIATE_TEST_SUITE_P(Files, WireBytes, testing::Values(kChannelFile, 10000, 2 * 1024 * 1024),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return info.param == kChannelFile ? std::string("channels")
                                                               : std::to_string(info.param);
                         });

TEST(LrzszEdge, EmptyFileFromSzArrivesEmpty) {
    TempDir src, dst;
    ASSERT_TRUE(WriteBytes(src.File("empty.bin"), {}));
    // An older file of the same name is already there, so the test covers both the replacement by
    // an empty file and the backup of the old content.
    ASSERT_TRUE(WriteBytes(dst.File("empty.bin"), {1, 2, 3}));
    PtyPair ours, theirs;
    LineRelay relay(ours, theirs);
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    PeerProcess sz({"sz", "-q", "empty.bin"}, theirs.slavePath(), src.path(), src.File("sz.log"));
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 30), ZM_DONE);
    sz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    // Starts out non-empty, so the check for empty below proves that the read replaced it.
    std::vector<std::uint8_t> got = {9};
    ASSERT_TRUE(ReadBytes(dst.File("empty.bin"), &got));
    EXPECT_TRUE(got.empty());
    // What the file held before is kept in its backup.
    EXPECT_EQ(dst.List(), (std::vector<std::string>{"empty.bak", "empty.bin"}));
    ASSERT_TRUE(ReadBytes(dst.File("empty.bak"), &got));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{1, 2, 3}));
    // The bar never divided by the zero length.
    for (int p : ui.Progress()) {
        // A zero length has no steps in between, so the values 0 and 100 are accepted and no
        // others.
        EXPECT_TRUE(p == 0 || p == 100) << p;
    }
}

TEST(LrzszEdge, EmptyFileIsNeverOfferedToRz) {
    TempDir src, dst;
    ASSERT_TRUE(WriteBytes(src.File("empty.bin"), {}));
    PtyPair ours, theirs;
    WireTrace trace;
    LineRelay relay(ours, theirs, trace.Options());
    // The log is written to src because dst has to be empty at the end.
    PeerProcess rz({"rz", "-q"}, theirs.slavePath(), dst.path(), src.File("rz.log"));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("empty.bin")));
    // With nothing to send, the transfer still counts as done, not as failed.
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 30), ZM_DONE);
    rz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    // ZFILE carries the file name in readable form, so a name missing from the trace means the
    // file was not offered. The trace covers the first 600 bytes of each direction.
    EXPECT_EQ(trace.Dump().find("empty.bin"), std::string::npos) << trace.Dump();
    EXPECT_TRUE(dst.List().empty());
}

} // namespace

namespace {

TEST(LrzszEdge, RzRefusingAnExistingFileEndsOurSendAsFailed) {
    TempDir src, dst;
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), NoiseBytes(3000, 4)));
    ASSERT_TRUE(WriteBytes(dst.File("aci.bin"), {7, 7, 7}));
    PtyPair ours, theirs;
    LineRelay relay(ours, theirs);
    // Without -y, rz answers the ZFILE of an existing file with ZSKIP.
    PeerProcess rz({"rz", "-q"}, theirs.slavePath(), dst.path(), src.File("rz.log"));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("aci.bin")));
    // A skipped file must end as a failure, or the user would take it as delivered.
    EXPECT_EQ(WaitForTransfer(theSerialPort, 10, 30), ZM_FAILED);
    rz.Wait(5000);
    theSerialPort.SetUi(nullptr);
    EXPECT_EQ(ui.Messages(),
              std::vector<std::string>{"Transfer failed: The receiver refused the file"});
    // The controls are enabled again exactly once, also when the transfer fails.
    EXPECT_EQ(ui.Enables(), 1);
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &kept));
    // The old three bytes are still there, so the refusal left the existing file alone.
    EXPECT_EQ(kept, (std::vector<std::uint8_t>{7, 7, 7}));
}

} // namespace

namespace {

// One byte spoiled in the data's direction, or the line slowed to about
// 200 kbit/s: the file still arrives identical in both directions.
struct LineCase {
    bool spoil;
    // 0 leaves the line at full speed; 25000 bytes per second is the 200 kbit/s of the slow cases.
    int bytesPerSecond;
    std::size_t size;
};

class RoughLine : public testing::TestWithParam<LineCase> {
protected:
    // dataDirection is 0 when our side sends the file and 1 when sz does. The other direction is
    // then the receiver's, where the ZRPOS headers are counted. The hook captures this, which is
    // valid because the fixture outlives the relay in the test body.
    LineRelay::Options Options(int dataDirection) {
        LineRelay::Options o;
        o.bytesPerSecond = GetParam().bytesPerSecond;
        o.spoil = [this, dataDirection](int d, std::uint64_t offset, std::uint8_t& b) {
            // The offset counts bytes on the wire, not in the file. Both spoiled cases send files
            // larger than 30011 bytes, so the hit falls in the file's data.
            if (GetParam().spoil && d == dataDirection && offset == 30011) {
                // Flips a single bit, for example 41 to 45 in hex, which the CRC of the subpacket
                // detects.
                b ^= 0x04;
            }
            // Counts the hex ZRPOS headers going back to the sender.
            if (d != dataDirection) {
                replies.push_back(static_cast<char>(b));
                // Keeps the last four bytes, the newest lowest. The bytes 18 42 30 39 build up
                // 0x18, 0x1842, 0x184230 and 0x18423039, which matches below; the next byte pushes
                // the 18 out, so a header is counted once.
                last = (last << 8) | b;
                if ((last & 0xFFFFFFFFu) == 0x18423039u) { // ZDLE "B09"
                    zrpos.fetch_add(1);
                }
            }
        };
        return o;
    }
    std::uint32_t last = 0;
    // Atomic because the relay's hook raises it while the test body reads it.
    std::atomic<int> zrpos{0};
    std::string replies;
};

TEST_P(RoughLine, OurSenderToRz) {
    TempDir src, dst;
    auto bytes = NoiseBytes(GetParam().size, 21);
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    PtyPair ours, theirs;
    LineRelay relay(ours, theirs, Options(0));
    PeerProcess rz({"rz", "-q"}, theirs.slavePath(), dst.path(), src.File("rz.log"));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainSend(theSerialPort, ours.slavePath(), src.File("aci.bin")));
    EXPECT_EQ(WaitForTransfer(theSerialPort, 0, 40), ZM_DONE) << rz.Log() << replies;
    rz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes) << got.size();
    // The clean line needed no request to resend; rz asks again for every
    // subpacket it drops while the ZRPOS is on its way.
    if (GetParam().spoil) {
        // One ZRPOS answers the ZFILE and starts the data, and the spoiled byte has to bring at
        // least one more.
        EXPECT_GE(zrpos.load(), 2);
    } else {
        // The single ZRPOS is the one that starts the file; a second would mean that data was
        // asked for again.
        EXPECT_EQ(zrpos.load(), 1);
    }
}

TEST_P(RoughLine, SzToOurReceiver) {
    TempDir src, dst, logs;
    auto bytes = NoiseBytes(GetParam().size, 22);
    ASSERT_TRUE(WriteBytes(src.File("aci.bin"), bytes));
    PtyPair ours, theirs;
    // The data comes from sz on the second pair, so direction 1 is spoiled and our receiver's
    // replies in direction 0 are counted.
    LineRelay relay(ours, theirs, Options(1));
    RecordingUi ui;
    theSerialPort.SetUi(&ui);
    ASSERT_TRUE(StartPlainReceive(theSerialPort, ours.slavePath(), dst.path()));
    PeerProcess sz({"sz", "-q", "aci.bin"}, theirs.slavePath(), src.path(), logs.File("sz.log"));
    EXPECT_EQ(WaitForTransfer(theSerialPort, 0, 40), ZM_DONE) << sz.Log();
    sz.Wait(10000);
    theSerialPort.SetUi(nullptr);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(dst.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes) << got.size();
    // Our receiver asks once per error.
    EXPECT_EQ(zrpos.load(), GetParam().spoil ? 2 : 1);
}

// The names are "spoiled_fast", "clean_slow" and "spoiled_slow". At 25000 bytes per second the
// slow files of 20000 and 40000 bytes need at least 0.8 and 1.6 seconds, which keeps the tests
// short.
INSTANTIATE_TEST_SUITE_P(Lines, RoughLine,
                         testing::Values(LineCase{true, 0, 200000}, LineCase{false, 25000, 20000},
                                         LineCase{true, 25000, 40000}),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return std::string(info.param.spoil ? "spoiled" : "clean") +
                                    (info.param.bytesPerSecond ? "_slow" : "_fast");
                         });

} // namespace
