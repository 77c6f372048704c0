// SPDX-License-Identifier: GPL-3.0-or-later
// The sender against a scripted receiver on the other end of the line.

#include "tests/zmodem/engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <unistd.h>

using namespace wire;
using testline::NoiseBytes;
using testline::WriteBytes;

namespace {

// A receiver that offers no CRC-32 (no CANFC32): the sender's frames carry
// CRC-16.
const Bytes kZrinit = Hex(ZRINIT, Flags(0x03));

// The test plays the receiver by hand. Begin gets the sender to its ZRQINIT, Offer carries it past
// the ZFILE to the start of the data, and Close runs the ending after the ZEOF. Whatever the
// sender wrote gathers in seen, so a count passed to Has or HasData runs from the start of the
// session, not from the last wait. A test that needs another answer at some step feeds its own
// header there in place of the helper.
class Sender : public EngineTestOn<> {
protected:
    // Writes the file and starts the sender; waits for its opening.
    void Begin(const Bytes& content, const std::string& name = "aci.bin",
               std::int32_t length = -1) {
        // Kept so that a test can compare it with what Carried rebuilds from the sent frames.
        file = content;
        ASSERT_TRUE(WriteBytes(dir.File(name), content));
        StartSender(dir.File(name), length);
        ReadUntil(Has(Frame::HexHeader, ZRQINIT));
    }
    // Answers the opening with ZRINIT and the ZFILE with ZRPOS(0).
    void Offer(const Bytes& zrinit = kZrinit) {
        // The zrinit must not offer CANFC32. The sender would then send its ZFILE as a CRC-32
        // header, and the wait for a BinHeader16 below would not be met.
        Feed(zrinit);
        ReadUntil(Has(Frame::BinHeader16, ZFILE));
        // The ZRPOS answers the whole ZFILE, so it is held back until the information subpacket,
        // which ends in ZCRCW, is in as well.
        ReadUntil(HasData(ZCRCW));
        Feed(Hex(ZRPOS, Pos(0)));
    }
    // Takes the ZEOF, answers ZRINIT (unless answered), takes ZFIN, answers
    // ZFIN.
    int Close(bool answered = false) {
        // ReadUntilZeofAnswered has already given the ZRINIT for the last ZEOF, so tests that used
        // it pass true here.
        if (!answered) {
            Feed(kZrinit);
        }
        ReadUntil(Has(Frame::HexHeader, ZFIN));
        Feed(Hex(ZFIN, Pos(0)));
        ReadUntil(HasRaw(Text("OO")));
        return Finish();
    }
    // Sizes of the subpackets that follow a CRC-16 ZDATA header, in the order sent. Each binary
    // header switches the collecting on or off, which keeps the ZFILE information out of the list.
    // Frames under CRC-32 headers are not told apart here, so this suits only sessions opened
    // without CANFC32.
    std::vector<std::size_t> DataSizes(const std::vector<Frame>& frames) {
        std::vector<std::size_t> sizes;
        bool inData = false;
        for (const auto& f : frames) {
            if (f.kind == Frame::BinHeader16) {
                inData = f.type == ZDATA;
            }
            if (f.kind == Frame::Data && inData) {
                sizes.push_back(f.data.size());
            }
        }
        return sizes;
    }
    Bytes file;
};

TEST_P(Sender, OpensWithRzAndTheFixedZrqinit) {
    Begin(Bytes(10, 1));
    Bytes expect = Text("rz\r");
    expect.insert(expect.end(), ZRQINIT_TEXT, ZRQINIT_TEXT + 21);
    // Three bytes of "rz\r" and the 21 of ZRQINIT_TEXT make the 24 compared.
    EXPECT_EQ(Bytes(seen.begin(), seen.begin() + 24), expect);
    EXPECT_EQ(ui.Statuses().at(0), "Sending");
}

TEST_P(Sender, FileInformationSubpacketHoldsNameAndLength) {
    Begin(Bytes(10000, 3), "digital.bin");
    Feed(kZrinit);
    auto frames = Parse(ReadUntil(HasData(ZCRCW)));
    auto zfile =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.type == ZFILE; });
    ASSERT_NE(zfile, frames.end()) << Describe(frames);
    EXPECT_EQ(zfile->kind, Frame::BinHeader16);
    EXPECT_EQ(zfile->p, Flags(ZCBIN));
    // The information subpacket directly follows its header. The wait for a ZCRCW subpacket above
    // is what makes sure there is a frame after the ZFILE.
    auto info = zfile + 1;
    ASSERT_EQ(info->kind, Frame::Data);
    EXPECT_TRUE(info->crcOk);
    EXPECT_EQ(info->data, FileInfo("digital.bin", "10000 0 0 0"));
    // An XON follows the information subpacket.
    EXPECT_EQ(seen.back(), 0x11);
}

TEST_P(Sender, TenThousandBytesGoAs4096And4096And1808) {
    Begin(NoiseBytes(10000, 1));
    Offer();
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
    // 4096 + 4096 + 1808 = 10000: full blocks while they last, then the rest in a shorter one.
    EXPECT_EQ(DataSizes(frames), (std::vector<std::size_t>{4096, 4096, 1808})) << Describe(frames);
    std::vector<int> ends;
    for (const auto& f : frames) {
        // ZCRCW ends the information subpacket here, so leaving it out keeps just the ends of the
        // file data: ZCRCG while more follows and ZCRCE on the last.
        if (f.kind == Frame::Data && f.end != ZCRCW) {
            ends.push_back(f.end);
        }
    }
    EXPECT_EQ(ends, (std::vector<int>{ZCRCG, ZCRCG, ZCRCE}));
    EXPECT_EQ(frames.back().type, ZEOF);
    EXPECT_EQ(frames.back().Position(), 10000u);
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(), ZM_DONE);
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Transmit Completed"});
    EXPECT_EQ(ui.Statuses().back(), "Transfer completed");
    EXPECT_EQ(ui.Progress().back(), 0);
    EXPECT_EQ(ui.Enables(), 1);
}

TEST_P(Sender, AReceiverOfferingCrc32GetsItInHeadersAndSubpackets) {
    Begin(NoiseBytes(10000, 21));
    Feed(Hex(ZRINIT, Flags(CANFC32 | CANOVIO | CANFDX)));
    // Offer cannot be used here, as it waits for a CRC-16 ZFILE header and this one comes with
    // CRC-32.
    ReadUntil(HasData(ZCRCW));
    Feed(Hex(ZRPOS, Pos(0)));
    const auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
    EXPECT_EQ(Count(frames, Frame::BinHeader32, ZFILE), 1) << Describe(frames);
    EXPECT_EQ(Count(frames, Frame::BinHeader32, ZDATA), 1) << Describe(frames);
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZDATA), 0) << Describe(frames);
    // Every subpacket checks as CRC-32 (the parser reads them so after 'C').
    for (const auto& f : frames) {
        EXPECT_TRUE(f.kind != Frame::Data || f.crcOk) << Describe(frames);
    }
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(), ZM_DONE);
}

TEST_P(Sender, AnUnexpectedHeaderBeforeTheZrinitIsAskedAgain) {
    Begin(Bytes(50, 5));
    // A ZRPOS left from an earlier session where the ZRINIT belongs.
    Feed(Hex(ZRPOS, Pos(0)));
    // The first ZRQINIT is still counted in seen, so the second one is the sender asking again.
    ReadUntil(Has(Frame::HexHeader, ZRQINIT, 2));
    Offer();
    ReadUntil(Has(Frame::HexHeader, ZEOF));
    EXPECT_EQ(Close(), ZM_DONE) << session.m_failureText;
}

TEST_P(Sender, ALineThatGoesOnceTheReceiverHasTheFileIsASuccess) {
    Begin(NoiseBytes(3000, 22));
    Offer();
    ReadUntil(Has(Frame::HexHeader, ZEOF));
    // The receiver confirms the whole file; its ZFIN is lost with the line.
    Feed(kZrinit);
    ReadUntil(Has(Frame::HexHeader, ZFIN));
    // The line goes after the ZRINIT that confirmed the ZEOF but before any ZFIN comes back. Close
    // would not do here, since it answers the ZFIN and waits for "OO".
    rig->Abort();
    EXPECT_EQ(Finish(), ZM_DONE) << session.m_failureText;
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{"Transmit Completed"});
}

TEST_P(Sender, DataSentAgainWithoutAnAnswerGoesAgainSoon) {
    Begin(NoiseBytes(3000, 23));
    Offer();
    ReadUntil(Has(Frame::HexHeader, ZEOF));
    Feed(Hex(ZRPOS, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZEOF, 2));
    // The receiver missed that ZDATA and waits for a time-out of its own.
    const std::int64_t before = frames.Line().NowMs();
    // The first ZDATA opened the transfer and the second answered the ZRPOS. The third comes with
    // nothing fed in between, and it must come sooner than ZM_SILENCE_MS.
    ReadUntil(Has(Frame::BinHeader16, ZDATA, 3));
    EXPECT_LT(frames.Line().NowMs() - before, ZM_SILENCE_MS);
    // The third ZEOF is the one to answer, after the two already read. The list is called sent
    // because frames in this test is the object that gives the clock.
    const auto sent = ReadUntilZeofAnswered(kZrinit, 3);
    EXPECT_EQ(Count(sent, Frame::BinHeader16, ZDATA), 3) << Describe(sent);
    EXPECT_EQ(Close(true), ZM_DONE) << session.m_failureText;
}

TEST_P(Sender, HundredBytesGoAsOneZcrcgAndAnEmptyZcrce) {
    Begin(NoiseBytes(100, 2));
    Offer();
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
    // The only block does not close the frame: an empty subpacket comes after it. In the 10000
    // byte file the short last block closes the frame itself.
    EXPECT_EQ(DataSizes(frames), (std::vector<std::size_t>{100, 0})) << Describe(frames);
    EXPECT_EQ(frames.back().Position(), 100u);
    EXPECT_EQ(Close(), ZM_DONE);
}

TEST_P(Sender, ZrposAfterTheThirdSubpacketResendsFromThere) {
    // The file is far longer than the three subpackets read below, so there is still data to send
    // when the ZRPOS comes.
    Begin(NoiseBytes(64 * 4096 + 10, 3));
    Offer();
    // Read only a little at a time, so that the sender is still streaming
    // (held by the full terminal) when the ZRPOS arrives.
    std::uint8_t small[512];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // On a time-out the loop just ends and the checks further down report the failure.
    while (!HasData(ZCRCG, 3)(Parse(seen)) && std::chrono::steady_clock::now() < deadline) {
        std::size_t n = rig->PeerReadSome(small, sizeof small);
        if (n > 0) {
            seen.insert(seen.end(), small, small + n);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // 8192 is the end of the second subpacket (2 * 4096), one that the sender has already gone
    // past.
    Feed(Hex(ZRPOS, Pos(8192)));
    auto frames = ReadUntilZeofAnswered(kZrinit);
    auto again = std::find_if(frames.begin() + 3, frames.end(), [](const Frame& f) {
        return f.kind == Frame::BinHeader16 && f.type == ZDATA && f.Position() == 8192;
    });
    ASSERT_NE(again, frames.end()) << Describe(frames);
    // One ZDATA from 0 and one from 8192: the sender goes back within the session and does not
    // offer the file again.
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZDATA), 2);
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(frames.back().Position(), file.size());
    EXPECT_EQ(Close(true), ZM_DONE);
}

TEST_P(Sender, ZdataPositionBytesAreEscaped) {
    // 0x1811 is 6161, so 50 bytes are left to send from the position asked for below.
    Begin(NoiseBytes(0x1811 + 50, 4));
    Feed(kZrinit);
    ReadUntil(HasData(ZCRCW));
    Feed(Hex(ZRPOS, Pos(0x1811)));
    ReadUntil(Has(Frame::HexHeader, ZEOF));
    // The position goes low byte first: 0x11, 0x18, 0, 0. The first two are control characters
    // that must not go out plain, so each becomes 0x18 and the byte with bit 0x40 flipped: 0x11
    // gives 0x51 and 0x18 gives 0x58. The zeros go as they are.
    const Bytes escaped = {'*', 0x18, 'A', 0x0a, 0x18, 0x51, 0x18, 0x58, 0x00, 0x00};
    EXPECT_NE(std::search(seen.begin(), seen.end(), escaped.begin(), escaped.end()), seen.end());
    EXPECT_EQ(Close(), ZM_DONE);
}

TEST_P(Sender, ZrinitAnsweringZfileBringsZrqinitAndZfileAgainTenTimes) {
    Begin(Bytes(50, 5));
    Feed(kZrinit);
    // One ZRINIT a round is enough: it brings both the new ZRQINIT and the next ZFILE. The tenth
    // still brings a ZRQINIT, the eleventh in all, but no further ZFILE.
    for (int i = 1; i <= 10; ++i) {
        ReadUntil(HasData(ZCRCW, i));
        Feed(kZrinit);
        ReadUntil(Has(Frame::HexHeader, ZRQINIT, i + 1));
    }
    EXPECT_EQ(Finish(), ZM_FAILED);
    auto frames = Parse(seen);
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZFILE), 10) << Describe(frames);
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZDATA), 0);
    EXPECT_EQ(Count(frames, Frame::HexHeader, ZFIN), 0);
}

TEST_P(Sender, StaleZrinitBeforeTheZrposDoesNotSendTheFileTwice) {
    Begin(NoiseBytes(5000, 6));
    Feed(kZrinit);
    ReadUntil(HasData(ZCRCW));
    // Both go in one feed, so the ZRPOS is right behind the stale ZRINIT. A ZRINIT with nothing
    // after it would bring a new ZRQINIT and ZFILE, as in the test before.
    Feed(Cat({kZrinit, Hex(ZRPOS, Pos(0))}));
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZFILE), 1) << Describe(frames);
    EXPECT_EQ(Count(frames, Frame::HexHeader, ZRQINIT), 1);
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZDATA), 1);
    EXPECT_EQ(Close(), ZM_DONE);
}

TEST_P(Sender, EscapeRequestsBringZsinitAndEscapedControls) {
    struct Case {
        std::uint8_t zf0;
        bool zsinit;
    };
    // 0x63 is 0x23 with bit 0x40 and 0xA3 is 0x23 with bit 0x80. Either bit alone must bring the
    // ZSINIT.
    for (Case c : {Case{0x23, false}, Case{0x63, true}, Case{0xA3, true}}) {
        SCOPED_TRACE(c.zf0);
        // Frames are counted from the start of seen, so those of the case before must go.
        seen.clear();
        Begin(NoiseBytes(300, 7));
        Feed(Hex(ZRINIT, Flags(c.zf0)));
        if (c.zsinit) {
            auto frames = Parse(ReadUntil(HasData(ZCRCW)));
            ASSERT_GE(frames.size(), 3u);
            const Frame& zsinit = frames[frames.size() - 2];
            EXPECT_EQ(zsinit.type, ZSINIT) << Describe(frames);
            // The ZSINIT has bit 0x40 set whichever bit asked for it: 0x63 stays 0x63, and 0xA3
            // becomes 0xE3.
            EXPECT_EQ(zsinit.p, Flags(static_cast<std::uint8_t>(c.zf0 | 0x40)));
            EXPECT_EQ(frames.back().data, Bytes{0x00});
            EXPECT_TRUE(frames.back().crcOk);
            Feed(Hex(ZACK, Pos(0)));
        }
        // The ZSINIT's own subpacket also ends in ZCRCW, so with it the ZFILE information is the
        // second one.
        ReadUntil(HasData(ZCRCW, c.zsinit ? 2 : 1));
        Feed(Hex(ZRPOS, Pos(0)));
        auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
        EXPECT_EQ(Carried(frames), file);
        // With escaping asked for, no plain control character goes out in
        // any binary frame (hex headers' line ends and the XONs after
        // frames are meant to be plain).
        auto start = std::search(seen.begin(), seen.end(), ZRQINIT_TEXT, ZRQINIT_TEXT + 21) + 21;
        std::size_t plain = 0;
        for (auto it = start; it != seen.end(); ++it) {
            // An escape and the byte after it are passed over as a pair. Of the rest, a byte with
            // bits 0x60 both clear is a control character, 0x00 to 0x1F or 0x80 to 0x9F.
            if (*it == 0x18) {
                ++it;
            } else if ((*it & 0x60) == 0 && *it != 0x0D && *it != 0x0A && *it != 0x8A &&
                       *it != 0x11) {
                ++plain;
            }
        }
        // This checks both ways: without an escape request some plain control characters must turn
        // up, which shows that the count can find them.
        EXPECT_EQ(plain == 0, c.zsinit) << plain;
        EXPECT_EQ(Close(), ZM_DONE);
        EXPECT_EQ(session.m_escapeCtl != 0, c.zsinit);
        ASSERT_TRUE(rig->Reopen());
    }
}

TEST_P(Sender, ZskipEndsTheTransferAsRefused) {
    Begin(Bytes(50, 5));
    Feed(kZrinit);
    ReadUntil(HasData(ZCRCW));
    Feed(Hex(ZSKIP, Flags(0x23)));
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(session.m_failureText, "The receiver refused the file");
}

TEST_P(Sender, OtherAnswersToZfileAreBounded) {
    Begin(Bytes(50, 5));
    Feed(kZrinit);
    // Unlike a ZRINIT, a ZACK is no known answer to a ZFILE, yet the same limit of ten offers
    // holds.
    for (int i = 1; i <= 10; ++i) {
        ReadUntil(HasData(ZCRCW, i));
        Feed(Hex(ZACK, Pos(0)));
    }
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(Count(Parse(seen), Frame::BinHeader16, ZFILE), 10);
}

TEST_P(Sender, ShortFileReadEndsInFailureWithCancel) {
    // The file is shorter than the length it was offered with.
    Begin(NoiseBytes(5000, 8), "aci.bin", 9000);
    Offer();
    EXPECT_EQ(Finish(), ZM_FAILED);
    auto rest = Drain(100);
    seen.insert(seen.end(), rest.begin(), rest.end());
    // Ten CANs and then ten backspaces.
    const Bytes cancel = Cat({Bytes(10, 0x18), Bytes(10, 0x08)});
    EXPECT_NE(std::search(seen.begin(), seen.end(), cancel.begin(), cancel.end()), seen.end());
    auto frames = Parse(seen);
    // A ZEOF would let the receiver take the part it has for the whole file.
    EXPECT_EQ(Count(frames, Frame::HexHeader, ZEOF), 0) << Describe(frames);
    EXPECT_EQ(session.m_failureText, "The file could not be read");
}

TEST_P(Sender, EmptyFileIsNeverOffered) {
    Begin({});
    Feed(kZrinit);
    // The ZFIN comes straight after the ZRINIT, and the session still ends as done, not as failed.
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZFIN)));
    EXPECT_EQ(Count(frames, Frame::BinHeader16, ZFILE), 0) << Describe(frames);
    Feed(Hex(ZFIN, Pos(0)));
    EXPECT_EQ(Finish(), ZM_DONE);
}

TEST_P(Sender, CansWhileHuntingCancelFiveButNotFour) {
    Begin(Bytes(50, 5));
    // The "x" breaks the run after four CANs, and the ZRINIT behind it is still found. Five in a
    // row, fed further down, end the session.
    Feed(Cat({Bytes(4, 0x18), Text("x"), kZrinit}));
    ReadUntil(HasData(ZCRCW));
    EXPECT_EQ(Count(Parse(seen), Frame::BinHeader16, ZFILE), 1);
    Feed(Bytes(5, 0x18));
    EXPECT_EQ(Finish(), ZM_FAILED);
    EXPECT_EQ(std::string(session.zmErrorText, 6), "ZMD010");
    EXPECT_EQ(ui.Messages(), std::vector<std::string>{});
}

TEST_P(Sender, EscapeTableBitOfZf1IsIgnored) {
    Begin(NoiseBytes(200, 9));
    // The second flag byte is ZF1. The first, 0x23, asks for no escaping, so both the table and
    // m_escapeCtl must stay clear.
    Feed(Hex(ZRINIT, Flags(0x23, 0x10)));
    ReadUntil(HasData(ZCRCW));
    Feed(Hex(ZRPOS, Pos(0)));
    auto frames = Parse(ReadUntil(Has(Frame::HexHeader, ZEOF)));
    EXPECT_EQ(Carried(frames), file);
    EXPECT_EQ(Close(), ZM_DONE);
    for (bool f : session.m_escapeTable) {
        EXPECT_FALSE(f);
    }
    EXPECT_EQ(session.m_escapeCtl, 0u);
}

RUN_ON_EVERY_LINE(Sender);

class SenderName : public EngineTestOn<> {};

// Calls BeginSend itself, without a file or a running session. A name of 79 bytes is the longest
// taken and leaves the state at TX_START; 80 sets ZM_FAILED. The drain at the end covers both
// calls, so the accepted one must not write to the line either.
TEST_P(SenderName, EightyBytesAreRefusedBeforeAnythingIsSent) {
    EXPECT_TRUE(rig->BeginSend(std::string(79, 'n').c_str(), 10));
    EXPECT_EQ(session.zmState.load(), TX_START);
    EXPECT_FALSE(rig->BeginSend(std::string(80, 'n').c_str(), 10));
    EXPECT_EQ(session.zmState.load(), ZM_FAILED);
    EXPECT_TRUE(Drain(20).empty());
}

RUN_ON_EVERY_LINE(SenderName);

} // namespace
