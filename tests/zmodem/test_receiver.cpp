// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver against a scripted sender on the other end of the line.

#include "db/channel_db.h"
#include "tests/zmodem/engine_fixture.h"

#include <algorithm>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace wire;
using testline::NoiseBytes;
using testline::ReadBytes;
using testline::WriteBytes;

namespace {

// The test plays the sender while the receiver runs. A usual test calls Open, waits for the ZRPOS,
// feeds Data and calls End, which returns the receiver's result. What the receiver sends piles up
// in `seen` over the whole test, so waits and counts that look for a further frame must allow for
// those already there.
class Receiver : public EngineTestOn<> {
protected:
    // ZRQINIT in, ZRINIT out; then the ZFILE with its information.
    void Open(const std::string& name, const std::string& info) {
        StartReceiver();
        // The "rz" text ahead of the header has to be skipped by the hunt, and the line feed comes
        // with its high bit set (0x8a). The ZFILE goes out only after the ZRINIT was seen.
        Feed(Cat({Text("rz\r"), Hex(ZRQINIT, Pos(0), "\r\x8a")}));
        ReadUntil(Has(Frame::HexHeader, ZRINIT));
        Feed(Cat({Bin32(ZFILE, Pos(0)), Sub32(FileInfo(name, info), ZCRCW)}));
    }
    // Data from pos in subpackets of `chunk`, the last one ZCRCE.
    Bytes Data(const Bytes& file, std::size_t pos, std::size_t chunk) {
        Bytes out = Bin32(ZDATA, Pos(static_cast<std::uint32_t>(pos)));
        // 5000 bytes in chunks of 1024 give four subpackets of 1024 and a last one of 904. With
        // pos at the file's end the loop adds nothing, leaving a bare ZDATA header without a
        // closing subpacket.
        for (std::size_t at = pos; at < file.size(); at += chunk) {
            std::size_t n = std::min(chunk, file.size() - at);
            Bytes part(file.begin() + static_cast<std::ptrdiff_t>(at),
                       file.begin() + static_cast<std::ptrdiff_t>(at + n));
            // ZCRCG tells the receiver that more data follows in this frame; ZCRCE ends the frame,
            // so that a header can come next.
            Bytes sub = Sub32(part, at + n < file.size() ? ZCRCG : ZCRCE);
            out.insert(out.end(), sub.begin(), sub.end());
        }
        return out;
    }
    // ZEOF in, ZRINIT out; ZFIN in, ZFIN out; then "OO" when given.
    int End(std::uint32_t length, bool oo = true) {
        // Counted before the ZEOF goes out: the ZRINIT that answered the opening is already in
        // `seen`, and only one more shows that the file was accepted.
        int zrinits = Count(Parse(seen), Frame::HexHeader, ZRINIT);
        Feed(Hex(ZEOF, Pos(length)));
        ReadUntil(Has(Frame::HexHeader, ZRINIT, zrinits + 1));
        Feed(Hex(ZFIN, Pos(0)));
        ReadUntil(Has(Frame::HexHeader, ZFIN));
        if (oo) {
            Feed(Text("OO"));
        }
        return Finish();
    }
    // Flips one bit of the file byte at `at` where it lies in the wire data.
    static void Spoil(Bytes& data, const Bytes& file, std::size_t at) {
        // The search uses eight raw file bytes, so it finds the place only if none of them is
        // escaped on the wire and no subpacket ends among them. The file must have at least eight
        // bytes from `at` on.
        auto found =
            std::search(data.begin(), data.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                        file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        ASSERT_NE(found, data.end());
        *found ^= 0x01;
    }
    Bytes FileIn(const std::string& name) {
        Bytes got;
        EXPECT_TRUE(ReadBytes(dir.File(name), &got));
        return got;
    }
};

TEST_P(Receiver, ZrqinitGetsZrinitWith23AndNoBuffer) {
    StartReceiver();
    Feed(Hex(ZRQINIT, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZRINIT));
    // Everything sent so far is compared, so any extra byte before the ZRINIT fails too.
    EXPECT_EQ(seen, Text("**\x18"
                         "B0100000023be50\r\n\x11"));
}

TEST_P(Receiver, WholeFileWithOneZrposAndTheCompletionTexts) {
    Bytes file = NoiseBytes(5000, 11);
    Open("aci.bin", "5000 15312374212 100644 0 1 5000");
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZRPOS)));
    Feed(Data(file, 0, 1024));
    frames = Parse(Drain(100));
    // Only one ZRPOS(0): a second one makes a standard sender start again.
    EXPECT_EQ(Count(Parse(seen), Frame::HexHeader, ZRPOS), 1) << Describe(Parse(seen));
    EXPECT_EQ(Count(Parse(seen), Frame::HexHeader, ZACK), 0);
    EXPECT_EQ(End(5000), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), file);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"aci.bin"});
    EXPECT_EQ(session.m_receivedPath, dir.File("aci.bin"));
    EXPECT_TRUE(theDb.m_path.empty());
    EXPECT_EQ(ui.Statuses().back(), dir.File("aci.bin") + " Receive completed");
    EXPECT_NE(std::find(ui.Statuses().begin(), ui.Statuses().end(), "Receiving data"),
              ui.Statuses().end());
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Please open the file"});
    EXPECT_EQ(ui.Progress().back(), 0);
    EXPECT_EQ(ui.Enables(), 1);
}

TEST_P(Receiver, ZsinitIsAckedAndTheZfileStillFound) {
    StartReceiver();
    // All of it is fed in one go, so the ZFILE may already be waiting behind the ZSINIT when the
    // ZACK goes out, and it must not be lost.
    Feed(Cat({Hex(ZSINIT, Flags(0x40)), Sub16({'x', 0}, ZCRCW), Bin16(ZFILE, Pos(0)),
              Sub16(FileInfo("a.bin", "3"), ZCRCW)}));
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZRPOS)));
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, ZACK) << Describe(frames);
    Feed(Cat({Bin16(ZDATA, Pos(0)), Sub16({1, 2, 3}, ZCRCE)}));
    EXPECT_EQ(End(3), ZM_DONE);
    EXPECT_EQ(FileIn("a.bin"), (Bytes{1, 2, 3}));
}

TEST_P(Receiver, CrcErrorMidFileIsRecoveredWithOneXoffAndZrpos) {
    Bytes file = NoiseBytes(3000, 12);
    Open("aci.bin", "3000");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Bytes data = Data(file, 0, 1000);
    Spoil(data, file, 1500); // in the second subpacket
    std::size_t before = seen.size();
    Feed(data);
    ReadUntil(Has(Frame::HexHeader, ZRPOS, 2));
    Bytes reply(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end());
    auto frames = Parse(reply);
    // Parse gives the lone XOFF (0x13) as a frame of its own, followed by the ZRPOS.
    ASSERT_EQ(frames.size(), 2u) << Describe(frames);
    EXPECT_EQ(frames[0].raw, Bytes{0x13});
    EXPECT_EQ(frames[1].type, ZRPOS);
    // Bytes 0 to 999 came in a good subpacket and count as received; the damaged one started at
    // 1000, so the data is asked for again from there.
    EXPECT_EQ(frames[1].Position(), 1000u);
    Feed(Data(file, 1000, 1000));
    EXPECT_EQ(End(3000), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), file);
}

TEST_P(Receiver, ZeofAtAWrongOffsetGetsTwoXoffsAndZrpos) {
    Bytes file = NoiseBytes(2000, 13);
    Open("aci.bin", "2000");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Feed(Data(file, 0, 1000));
    // One offset lies just below the 2000 bytes received and one just above; neither may end the
    // file.
    for (std::uint32_t wrong : {1999u, 2001u}) {
        int zrpos = Count(Parse(seen), Frame::HexHeader, ZRPOS);
        std::size_t before = seen.size();
        Feed(Hex(ZEOF, Pos(wrong)));
        ReadUntil(Has(Frame::HexHeader, ZRPOS, zrpos + 1));
        auto frames = Parse(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end()));
        ASSERT_EQ(frames.size(), 2u) << Describe(frames);
        EXPECT_EQ(frames[0].raw, (Bytes{0x13, 0x13}));
        // The ZRPOS names the receiver's own count, not the offset the ZEOF claimed.
        EXPECT_EQ(frames[1].Position(), 2000u);
        // The sender answers with (no more) data from 2000.
        Feed(Cat({Bin32(ZDATA, Pos(2000)), Sub32({}, ZCRCE)}));
    }
    EXPECT_EQ(End(2000), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), file);
}

TEST_P(Receiver, ZeofSentBeforeOurZrposArrivedIsIgnored) {
    Bytes file = NoiseBytes(3000, 14);
    Open("aci.bin", "3000");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Bytes data = Data(file, 0, 1000);
    Spoil(data, file, 1500);
    // The streaming sender reaches its ZEOF before it reads our ZRPOS(1000).
    Feed(Cat({data, Hex(ZEOF, Pos(3000))}));
    // The ZEOF names the file's true length, but the receiver holds only 1000 good bytes, so it
    // must not end the file.
    ReadUntil(Has(Frame::HexHeader, ZRPOS, 2));
    Feed(Data(file, 1000, 1000));
    EXPECT_EQ(End(3000), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), file);
    // One ZRPOS to open the file, one for the error: never a second request
    // for the same data, which would make the sender start over again.
    EXPECT_EQ(Count(Parse(seen), Frame::HexHeader, ZRPOS), 2) << Describe(Parse(seen));
}

TEST_P(Receiver, LengthIsReadDigitByDigitUpToTheSpace) {
    struct Case {
        const char* info;
        std::int32_t length;
    };
    // Each character c before the space makes the value value * 10 + (c - '0'), digit or not. For
    // "12x4" that is 1, 12, 12 * 10 + 72 = 192, then 1924. An empty text or a leading space gives
    // 0.
    for (Case c : {Case{"1234 0 0", 1234}, Case{"12x4 0", 1000 + 200 + ('x' - '0') * 10 + 4},
                   Case{"", 0}, Case{" 55", 0}}) {
        // No receiver thread runs here: each case starts a new receive and calls ReadFileInfo
        // directly.
        ASSERT_TRUE(rig->BeginReceive());
        rig->SetReceiveDir(dir.path());
        // Set by hand because no ZFILE header is read; it has to match the 16-bit check of the
        // subpacket fed next.
        zmcore.hdrFormat = 'A';
        Feed(Sub16(FileInfo("n.bin", c.info), ZCRCW));
        EXPECT_EQ(receiver.ReadFileInfo(), RX_AWAIT_ZDATA) << c.info;
        EXPECT_EQ(zmcore.fileLength, c.length) << c.info;
    }
}

TEST_P(Receiver, InformationEndingAtOffset1024IsRefused) {
    struct Case {
        std::size_t infoLength;
        int next;
    };
    // Name "n" and its NUL take two bytes; the ending NUL lies at 2 + length.
    for (Case c : {Case{1021, RX_AWAIT_ZDATA}, Case{1022, RX_SEND_ZRINIT}}) {
        ASSERT_TRUE(rig->BeginReceive());
        rig->SetReceiveDir(dir.path());
        zmcore.hdrFormat = 'C';
        Feed(Sub32(FileInfo("n", std::string(c.infoLength, '7')), ZCRCW));
        // With 1021 digits the ending NUL lies at offset 1023 and is still taken; with 1022 it
        // lies at 1024 and the information is refused.
        EXPECT_EQ(receiver.ReadFileInfo(), c.next) << c.infoLength;
    }
}

TEST_P(Receiver, MissingOoStillFinishes) {
    Open("a.bin", "2");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32({9, 9}, ZCRCE)}));
    // Nothing follows the ZFIN, so the receiver has to stop waiting for "OO" by itself and still
    // report success.
    EXPECT_EQ(End(2, false), ZM_DONE);
    EXPECT_EQ(FileIn("a.bin"), (Bytes{9, 9}));
}

TEST_P(Receiver, DataAfterAnAcceptedZeofNeverTouchesTheFile) {
    Bytes file = NoiseBytes(1500, 14);
    Open("aci.bin", "1500");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Feed(Data(file, 0, 1024));
    Feed(Hex(ZEOF, Pos(1500)));
    // The second ZRINIT shows that the file was accepted; only then is the repeated data sent.
    ReadUntil(Has(Frame::HexHeader, ZRINIT, 2));
    // A sender that took a second ZRPOS(0) sends the start again.
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(Bytes(10, 0xEE), ZCRCE)}));
    // The ZEOF matches the ten repeated bytes, not the file's 1500, and is still answered with a
    // ZRINIT so that the sender can finish.
    EXPECT_EQ(End(10), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), file);
}

TEST_P(Receiver, CancelledTransferKeepsTheExistingFileAndLeavesNothingElse) {
    Bytes old = NoiseBytes(4000, 15);
    ASSERT_TRUE(WriteBytes(dir.File("aci.bin"), old));
    // The file opened before stays the current one.
    theDb.SetPath(dir.File("opened.bin"));
    rig->SetReceiveDir(dir.path());
    Open("aci.bin", "9000");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    // One good subpacket of 1024 bytes, two bytes of a next one, then eight CANs (0x18), which
    // cancel the transfer in the middle of the data.
    Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(Bytes(1024, 1), ZCRCG), Bytes(2, 7), Bytes(8, 0x18)}));
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(std::string(session.zmErrorText, 6), "ZMD011");
    // The worker's end removes the partial file.
    rig->EndReceive();
    // The old content is intact although 1024 new bytes had arrived: they must not reach the
    // existing file before the transfer is complete.
    EXPECT_EQ(FileIn("aci.bin"), old);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"aci.bin"});
    EXPECT_EQ(theDb.m_path, dir.File("opened.bin"));
    // theDb outlives the test, and others expect its path to be empty, so it is reset here.
    theDb.SetPath("");
}

TEST_P(Receiver, ZfinWithoutAFileIsAFailedReceive) {
    theDb.SetPath(dir.File("opened.bin"));
    StartReceiver();
    Feed(Hex(ZRQINIT, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZRINIT));
    Feed(Hex(ZFIN, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZFIN));
    Feed(Text("OO"));
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(session.m_failureText, "No file arrived");
    for (const std::string& status : ui.Statuses())
        EXPECT_EQ(status.find("Receive completed"), std::string::npos) << status;
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
    EXPECT_EQ(theDb.m_path, dir.File("opened.bin"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{});
    theDb.SetPath("");
}

RUN_ON_EVERY_LINE(Receiver);

// What was there under the received name: a file keeps its mode, a link
// stays a link and the file it points to gets the data.
struct ReplacedCase {
    const char* what;
    const char* link;   // what aci.bin points to; nullptr: aci.bin is a file
    mode_t mode;        // of the file there before; 0: none
    const char* target; // where the data lands
    mode_t expected;
};

// Calls the receiver's steps directly, without its thread: file information, one data subpacket,
// then the ZEOF that puts the file in place.
class Replaced : public EngineTestOn<std::tuple<LineKind, ReplacedCase>> {
protected:
    const ReplacedCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(Replaced, KeepsItsModeAndALinkIsWrittenThrough) {
    const ReplacedCase& c = Case();
    ASSERT_EQ(::mkdir(dir.File("box").c_str(), 0755), 0);
    if (c.mode != 0) {
        ASSERT_TRUE(WriteBytes(dir.File(c.target), Bytes(50, 3)));
        ASSERT_EQ(::chmod(dir.File(c.target).c_str(), c.mode), 0);
    }
    if (c.link) {
        ASSERT_EQ(::symlink(c.link, dir.File("aci.bin").c_str()), 0);
    }
    rig->SetReceiveDir(dir.path());
    ASSERT_TRUE(rig->BeginReceive());
    zmcore.hdrFormat = 'C';
    Feed(Sub32(FileInfo("aci.bin", "4 0 100644"), ZCRCW));
    ASSERT_EQ(receiver.ReadFileInfo(), RX_AWAIT_ZDATA);
    zmcore.moreData = true;
    Feed(Sub32({1, 2, 3, 4}, ZCRCE));
    ASSERT_EQ(receiver.ReceiveData(), RX_DATA);
    Feed(Hex(ZEOF, Pos(4)));
    ASSERT_EQ(receiver.ReceiveData(), RX_AWAIT_HEADER);

    Bytes got;
    EXPECT_TRUE(ReadBytes(dir.File(c.target), &got));
    EXPECT_EQ(got, (Bytes{1, 2, 3, 4}));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("aci.bin").c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.link != nullptr);
    ASSERT_EQ(::stat(dir.File(c.target).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expected);
    EXPECT_EQ(session.m_receivedPath, dir.File("aci.bin"));
    // A file that was there is kept in the backup beside the name.
    if (c.mode != 0) {
        EXPECT_TRUE(ReadBytes(dir.File("aci.bak"), &got));
        EXPECT_EQ(got, Bytes(50, 3));
    }
    // No temporary file is left anywhere: the folder, the name, the target
    // and the backup.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, (c.link ? 3u : 2u) + (c.mode != 0 ? 1u : 0u));
}

// In the cases without a link the target is aci.bin itself. Modes such as 0604 differ from the
// 0644 of a new file, so a mode that was not kept shows up. The last case starts with a link that
// points to nothing, and receiving has to create its target.
const ReplacedCase kReplaced[] = {
    {"file0640", nullptr, 0640, "aci.bin", 0640},
    {"file0600", nullptr, 0600, "aci.bin", 0600},
    {"none", nullptr, 0, "aci.bin", 0644},
    {"linkToFile", "box/real.bin", 0604, "box/real.bin", 0604},
    {"linkToNoFileYet", "box/new.bin", 0, "box/new.bin", 0644},
};

INSTANTIATE_TEST_SUITE_P(
    Table, Replaced, testing::Combine(testing::ValuesIn(kEveryLine), testing::ValuesIn(kReplaced)),
    [](const auto& info) {
        // GoogleTest wants unique test names made of letters, digits and underscores, so each
        // `what` in the table has to keep to that.
        return LineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).what;
    });

} // namespace
