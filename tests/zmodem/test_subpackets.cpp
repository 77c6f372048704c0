// SPDX-License-Identifier: GPL-3.0-or-later
// Data subpackets in both directions: limits, frame ends, cancels, escaping.

#include "tests/zmodem/engine_fixture.h"

#include <cstring>

using namespace wire;

namespace {

// Drives the engine's data subpacket reader and sender against bytes from the wire builders. The
// reading tests go through ReadOne, which picks the check by header format, feeds bytes around the
// read and returns a short error code, after which the tests look at what zmcore holds. The
// sending test goes the other way: it fills zmcore by hand, drains the line and parses what came
// out. SetUp begins a receive before each test, and the file position carries over from one
// ReadOne to the next.
class Subpackets : public EngineTestOn<> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A failed assertion here keeps the test body from running without a receive.
        ASSERT_TRUE(rig->BeginReceive());
    }
    // Returns "" on success, otherwise the first six characters of the error text, such as
    // "ZMD005". The error is cleared before returning, so one test can read several subpackets in
    // turn.
    std::string ReadOne(char format, const Bytes& bytes) {
        zmcore.hdrFormat = format;
        FeedAsync(bytes);
        frames.ReadDataSubpacket();
        JoinFeed();
        std::string code = session.zmError ? std::string(session.zmErrorText, 6) : "";
        session.ClearError();
        return code;
    }
    std::size_t Stored() const { return static_cast<std::size_t>(zmcore.bufFill - zmcore.buf); }
};

// Pins both sides of the limit: 17999 bytes are stored whole and one byte more raises ZMD005.
TEST_P(Subpackets, LongestSubpacketIs17999Bytes) {
    Bytes data(17999, 0x5A);
    EXPECT_EQ(ReadOne('A', Sub16(data, ZCRCG)), "");
    EXPECT_EQ(Stored(), 17999u);
    EXPECT_EQ(zmcore.filePos, 17999);
    data.push_back(0x5A);
    EXPECT_EQ(ReadOne('A', Sub16(data, ZCRCG)), "ZMD005");
    Drain(50);
}

TEST_P(Subpackets, FiveCansCancelFourDoNot) {
    // Four CANs and then a data character decode to that character's byte.
    Bytes four = {0x18, 0x18, 0x18, 0x18, 'X'};
    Bytes good = Sub16({0x18}, ZCRCE);
    // The first two bytes of good are the escaped 0x18 (0x18 0x58). Four CANs and 'X' (0x58) take
    // their place, and since they decode to the same 0x18, the original check still matches.
    Bytes withFour = Cat({four, Bytes(good.begin() + 2, good.end())});
    EXPECT_EQ(ReadOne('A', withFour), "");
    ASSERT_EQ(Stored(), 1u);
    EXPECT_EQ(zmcore.buf[0], 0x18);
    EXPECT_EQ(ReadOne('A', Bytes{'a', 0x18, 0x18, 0x18, 0x18, 0x18, 'X'}), "ZMD011");
    // ReadOne has already called ClearError, so this counts on the text outliving that call.
    EXPECT_TRUE(std::strstr(session.zmErrorText, "Sender Canceled") != nullptr);
}

TEST_P(Subpackets, FrameEndsSetMoreDataAndAskForAcks) {
    struct Case {
        int end;
        bool more;
        bool ack;
    };
    zmcore.filePos = 0;
    for (Case c : {Case{ZCRCG, true, false}, Case{ZCRCE, false, false}, Case{ZCRCQ, true, true},
                   Case{ZCRCW, false, true}}) {
        // The position runs on through the cases, so the ZCRCQ ack must carry 300 and the ZCRCW
        // ack 400.
        std::int32_t before = zmcore.filePos;
        EXPECT_EQ(ReadOne('C', Sub32(Bytes(100, 7), c.end)), "") << char(c.end);
        EXPECT_EQ(zmcore.moreData, c.more) << char(c.end);
        EXPECT_EQ(zmcore.filePos, before + 100);
        // After a ZACK, the frame's format still chooses the check.
        EXPECT_EQ(zmcore.hdrFormat, 'C');
        auto frames = Parse(Drain(c.ack ? 100 : 20));
        if (c.ack) {
            ASSERT_EQ(frames.size(), 1u) << Describe(frames);
            EXPECT_EQ(frames[0].type, ZACK);
            EXPECT_EQ(frames[0].Position(), static_cast<std::uint32_t>(before + 100));
        } else {
            EXPECT_TRUE(frames.empty()) << Describe(frames);
        }
    }
}

TEST_P(Subpackets, DamagedSubpacketsRaiseTheirCheckErrors) {
    Bytes s16 = Sub16(Bytes(50, 1), ZCRCG);
    // Turns a data byte from 1 into 5, which needs no escape, so the framing stays whole and only
    // the check fails.
    s16[10] ^= 4;
    EXPECT_EQ(ReadOne('A', s16), "ZMD004");
    Bytes s32 = Sub32(Bytes(50, 1), ZCRCG);
    s32[10] ^= 4;
    EXPECT_EQ(ReadOne('C', s32), "ZMD006");
}

TEST_P(Subpackets, FlowCharactersOnTheLineAreDroppedEscapedOnesKept) {
    Bytes sub = Sub16({0x11, 0x93, 'z'}, ZCRCE);
    Bytes noisy = Cat({Bytes(1, 0x11), Bytes(1, 0x13), sub});
    EXPECT_EQ(ReadOne('A', noisy), "");
    ASSERT_EQ(Stored(), 3u);
    EXPECT_EQ(Bytes(zmcore.buf, zmcore.buf + 3), (Bytes{0x11, 0x93, 'z'}));
}

TEST_P(Subpackets, SenderEscapesByTheDataRule) {
    Bytes data;
    for (int c = 0; c < 256; ++c) {
        data.push_back(static_cast<std::uint8_t>(c));
    }
    std::memcpy(zmcore.buf, data.data(), data.size());
    zmcore.blockLen = 256;
    zmcore.moreData = true;
    zmcore.filePos = 0;
    struct Case {
        std::uint32_t escapeCtl;
        int tableFlag;
    };
    // The three cases expect 5, 64 and 7 escaped bytes: the basic set, every control byte in both
    // halves, and the basic set plus 0x05 and 0x85.
    for (Case c : {Case{0, -1}, Case{1, -1}, Case{0, 5}}) {
        session.m_escapeCtl = c.escapeCtl;
        for (bool& f : session.m_escapeTable) {
            f = false;
        }
        if (c.tableFlag >= 0) {
            session.m_escapeTable[c.tableFlag] = true;
        }
        frames.SendDataSubpacket();
        Bytes got = Drain(100);
        // Which bytes went escaped.
        std::vector<int> escaped;
        for (std::size_t i = 0; i + 1 < got.size(); ++i) {
            if (got[i] == 0x18) {
                escaped.push_back(got[i + 1] ^ 0x40);
                // Steps over the escaped byte, so that it is not taken for the start of another
                // pair.
                ++i;
            }
        }
        std::vector<int> expect;
        for (int b = 0; b < 256; ++b) {
            bool basic = b == 0x11 || b == 0x13 || b == 0x18 || b == 0x91 || b == 0x93;
            bool ctl = (b & 0x60) == 0;
            bool esc =
                basic || (c.escapeCtl && ctl) ||
                (c.tableFlag >= 0 && ctl && (b & 0x1F) == c.tableFlag && b != 0x0D && b != 0x8D);
            if (esc) {
                expect.push_back(b);
            }
        }
        expect.push_back('i' ^ 0x40); // the frame end, ZDLE 'i'
        // The check bytes after the frame end may be escaped too; cutting to the expected length
        // leaves them out, while a missing escape still fails the comparison.
        escaped.resize(std::min(escaped.size(), expect.size()));
        EXPECT_EQ(escaped, expect) << "escapeCtl " << c.escapeCtl << " flag " << c.tableFlag;
        // Parse reads data only after a binary header, and this one also selects the 16-bit check.
        auto frames = Parse(Cat({Bin16(ZDATA, Pos(0)), got}));
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_TRUE(frames[1].crcOk);
        EXPECT_EQ(frames[1].data, data);
        EXPECT_EQ(frames[1].end, ZCRCG);
    }
    session.m_escapeCtl = 0;
}

RUN_ON_EVERY_LINE(Subpackets);

} // namespace
