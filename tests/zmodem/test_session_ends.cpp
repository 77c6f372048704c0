// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver with senders other than lrzsz's and on lines that lose bytes:
// a sender that waits to be spoken to, two CRC-16 subpackets joined by a lost
// ZDLE, the end of a session whose last frames are lost, and a sender that
// offers more than the one file a receive takes.

#include "tests/zmodem/engine_fixture.h"

#include <algorithm>

using namespace wire;
using testline::NoiseBytes;
using testline::ReadBytes;

namespace {

class SessionEnds : public EngineTestOn<> {
protected:
    void Offer(const std::string& name, const std::string& info) {
        Feed(Cat({Bin32(ZFILE, Pos(0)), Sub32(FileInfo(name, info), ZCRCW)}));
    }
    void Open(const std::string& name, const std::string& info) {
        StartReceiver();
        Feed(Hex(ZRQINIT, Pos(0), "\r\x8a"));
        ReadUntil(Has(Frame::HexHeader, ZRINIT));
        Offer(name, info);
        ReadUntil(Has(Frame::HexHeader, ZRPOS));
    }
    // The whole of a small file in one subpacket, and its ZEOF answered.
    void Deliver(const Bytes& file) {
        const int zrinits = Count(Parse(seen), Frame::HexHeader, ZRINIT);
        Feed(Cat({Bin32(ZDATA, Pos(0)), Sub32(file, ZCRCE),
                  Hex(ZEOF, Pos(static_cast<std::uint32_t>(file.size())))}));
        ReadUntil(Has(Frame::HexHeader, ZRINIT, zrinits + 1));
    }
    Bytes FileIn(const std::string& name) {
        Bytes got;
        EXPECT_TRUE(ReadBytes(dir.File(name), &got));
        return got;
    }
    std::vector<Frame> Since(std::size_t from) {
        return Parse(Bytes(seen.begin() + static_cast<std::ptrdiff_t>(from), seen.end()));
    }
};

TEST_P(SessionEnds, ASenderThatWaitsIsSpokenToFirstAndAgainOnSilence) {
    StartReceiver("", true);
    // Nothing comes from the sender: our ZRINIT goes out, and again.
    ReadUntil(Has(Frame::HexHeader, ZRINIT, 2));
    // It answers the ZRINIT with its ZFILE, without a ZRQINIT of its own.
    Offer("aci.bin", "3");
    ReadUntil(Has(Frame::HexHeader, ZRPOS));
    Deliver({1, 2, 3});
    Feed(Hex(ZFIN, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZFIN));
    Feed(Text("OO"));
    EXPECT_EQ(Finish(), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), (Bytes{1, 2, 3}));
}

TEST_P(SessionEnds, WithoutSpeakingFirstTheReceiverWaitsForTheSender) {
    StartReceiver();
    EXPECT_TRUE(Drain(200).empty());
}

// Two CRC-16 subpackets the line joined: the ZDLE before the first one's
// end was lost, so its end letter and check went in as data and the
// whole still checks.
Bytes Joined(const Bytes& a, const Bytes& b) {
    Bytes first = Sub16(a, ZCRCG);
    const auto end = std::find(first.begin(), first.end(), std::uint8_t{0x18});
    EXPECT_EQ(end + 1, first.end() - 3); // data escape-free: the frame end's ZDLE
    first.erase(end);
    return Cat({first, Sub16(b, ZCRCG)});
}

TEST_P(SessionEnds, AJoinedSubpacketIsAskedForAgainAndNeverKept) {
    // Bytes without anything to escape, so that the one ZDLE is the end's.
    Bytes file(3000);
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<std::uint8_t>('A' + i % 26);
    }
    const Bytes a(file.begin(), file.begin() + 1000);
    const Bytes b(file.begin() + 1000, file.begin() + 2000);
    const Bytes c(file.begin() + 2000, file.end());
    Open("aci.bin", "3000");
    const std::size_t before = seen.size();
    Feed(Cat({Bin16(ZDATA, Pos(0)), Joined(a, b), Sub16(c, ZCRCE), Hex(ZEOF, Pos(3000))}));
    // The sender's end is 3 bytes behind the receiver's: it asks again from
    // the start of the joined subpacket, not from 3000.
    ReadUntil(Has(Frame::HexHeader, ZRPOS, 2));
    const auto frames = Since(before);
    const auto zrpos =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.type == ZRPOS; });
    ASSERT_NE(zrpos, frames.end()) << Describe(frames);
    EXPECT_EQ(zrpos->Position(), 0u);
    const int zrinits = Count(Parse(seen), Frame::HexHeader, ZRINIT);
    Feed(Cat({Bin16(ZDATA, Pos(0)), Sub16(a, ZCRCG), Sub16(b, ZCRCG), Sub16(c, ZCRCE),
              Hex(ZEOF, Pos(3000))}));
    ReadUntil(Has(Frame::HexHeader, ZRINIT, zrinits + 1));
    Feed(Hex(ZFIN, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZFIN));
    Feed(Text("OO"));
    EXPECT_EQ(Finish(), ZM_DONE);
    EXPECT_EQ(FileIn("aci.bin"), file);
}

TEST_P(SessionEnds, AZfinSentAgainIsAnsweredAgain) {
    Open("aci.bin", "3");
    Deliver({1, 2, 3});
    // The sender did not hear our ZFIN and says its own again at once (as
    // sz does when the line spoiled ours).
    Feed(Cat({Hex(ZFIN, Pos(0)), Hex(ZFIN, Pos(0))}));
    ReadUntil(Has(Frame::HexHeader, ZFIN, 2));
    Feed(Text("OO"));
    EXPECT_EQ(Finish(), ZM_DONE);
    EXPECT_EQ(Count(Parse(seen), Frame::HexHeader, ZFIN), 2) << Describe(Parse(seen));
    EXPECT_EQ(FileIn("aci.bin"), (Bytes{1, 2, 3}));
}

TEST_P(SessionEnds, ALineThatGoesAfterTheCompleteFileIsASuccess) {
    Open("aci.bin", "3");
    Deliver({1, 2, 3});
    rig->Abort();
    EXPECT_EQ(Finish(), ZM_DONE) << session.m_failureText;
    rig->EndReceive();
    EXPECT_EQ(dir.List(), std::vector<std::string>{"aci.bin"});
    EXPECT_EQ(FileIn("aci.bin"), (Bytes{1, 2, 3}));
}

TEST_P(SessionEnds, ASenderSilentAfterTheCompleteFileEndsItAsASuccess) {
    Open("aci.bin", "3");
    Deliver({1, 2, 3});
    // No ZFIN ever comes: a few ZRINITs, then the receive ends complete.
    EXPECT_EQ(Finish(), ZM_DONE) << session.m_failureText;
    EXPECT_EQ(FileIn("aci.bin"), (Bytes{1, 2, 3}));
}

TEST_P(SessionEnds, OnlyTheFirstFileOfferedIsTakenAndTheRestAreSkipped) {
    Open("a.bin", "3");
    Deliver({1, 2, 3});
    for (const char* name : {"b.bin", "notes.txt"}) {
        const int skips = Count(Parse(seen), Frame::HexHeader, ZSKIP);
        Offer(name, "5");
        ReadUntil(Has(Frame::HexHeader, ZSKIP, skips + 1));
    }
    Feed(Hex(ZFIN, Pos(0)));
    ReadUntil(Has(Frame::HexHeader, ZFIN));
    Feed(Text("OO"));
    EXPECT_EQ(Finish(), ZM_DONE);
    EXPECT_EQ(dir.List(), std::vector<std::string>{"a.bin"});
    EXPECT_EQ(session.m_skippedFiles, (std::vector<std::string>{"b.bin", "notes.txt"}));
    EXPECT_EQ(ui.Skipped(), (std::vector<std::string>{"b.bin", "notes.txt"}));
    EXPECT_EQ(session.m_receivedPath, dir.File("a.bin"));
}

RUN_ON_EVERY_LINE(SessionEnds);

} // namespace
