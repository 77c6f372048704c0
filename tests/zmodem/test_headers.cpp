// SPDX-License-Identifier: GPL-3.0-or-later
// The header hunt and both header forms, fed byte for byte on each line.

#include "tests/zmodem/engine_fixture.h"

#include <cstring>

using namespace wire;

namespace {

// The receiver is begun before each test, so that ReadOne() can feed raw bytes from a second
// thread while ReadHeader() runs on this one. Tests then look at the header fields left in zmcore.
class Headers : public EngineTestOn<> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(rig->BeginReceive());
    }
    // Feeds bytes, reads one header. "" when valid, else the pending code.
    std::string ReadOne(const Bytes& bytes) {
        FeedAsync(bytes);
        frames.ReadHeader();
        JoinFeed();
        // The first six characters are the code, such as "ZMD004".
        std::string code = session.zmError ? std::string(session.zmErrorText, 6) : "";
        // Frees the slot for the next read in the same test. The text itself survives, so a test
        // can still search it afterwards.
        session.ClearError();
        return code;
    }
};

TEST_P(Headers, HexHeaderDecodes) {
    EXPECT_EQ(ReadOne(Hex(ZRPOS, Pos(0x12345678))), "");
    EXPECT_TRUE(zmcore.hdrValid);
    EXPECT_EQ(zmcore.hdrFormat, 'B');
    EXPECT_EQ(zmcore.hdrType, ZRPOS);
    // Positions travel low byte first: 78 56 34 12.
    EXPECT_EQ(std::memcmp(zmcore.hdrData, Pos(0x12345678).data(), 4), 0);
}

TEST_P(Headers, UppercaseHexIsRejected) {
    // ZDATA written "0A" instead of "0a".
    Bytes h = Hex(ZDATA, Pos(0));
    // Two pads, ZDLE, B and the digit 0 come before it, so index 5 is the second digit of the
    // type.
    ASSERT_EQ(h[5], 'a');
    h[5] = 'A';
    EXPECT_EQ(ReadOne(h), "ZMD008");
    // The error text names the byte that was refused: 'A' is 0x41.
    EXPECT_NE(std::strstr(session.zmErrorText, "41"), nullptr);
    EXPECT_FALSE(zmcore.hdrValid);
}

TEST_P(Headers, OnePadBeforeBIsNoHexHeader) {
    // "*" ZDLE "B" is skipped; the hunt finds the real header after it.
    Bytes fake = Text("*\x18"
                      "B0100000023be50");
    // The fake is a complete ZRINIT with a good check, so if the hunt accepted it, the type below
    // would not be ZFIN.
    EXPECT_EQ(ReadOne(Cat({fake, Hex(ZFIN, Pos(0))})), "");
    EXPECT_EQ(zmcore.hdrType, ZFIN);
}

TEST_P(Headers, NoiseBeforeAHeaderIsSkipped) {
    // The noise holds two false starts, pads followed by x and a pad with ZDLE before an unknown
    // letter; the hunt has to begin again after both.
    EXPECT_EQ(ReadOne(Cat({Text("rz waiting to receive.\r\n**x*\x18Z"), Hex(ZRQINIT, Pos(0))})),
              "");
    EXPECT_EQ(zmcore.hdrType, ZRQINIT);
}

TEST_P(Headers, EscapedBinaryHeaderBytesArriveIntact) {
    struct Case {
        char format;
        std::uint32_t pos;
    };
    // The positions contain ZDLE, XON and XOFF, and in the second case also 0x91 and 0x93, the
    // flow control bytes with the high bit set.
    for (Case c : {Case{'A', 0x13111800u}, Case{'C', 0x93911813u}, Case{'A', 0x00181118u}}) {
        Bytes h = c.format == 'A' ? Bin16(ZDATA, Pos(c.pos)) : Bin32(ZDATA, Pos(c.pos));
        EXPECT_EQ(ReadOne(h), "") << c.pos;
        EXPECT_EQ(zmcore.hdrFormat, c.format);
        EXPECT_EQ(std::memcmp(zmcore.hdrData, Pos(c.pos).data(), 4), 0) << c.pos;
    }
}

TEST_P(Headers, FlowControlInsertedByTheLineIsIgnored) {
    Bytes h = Bin32(ZEOF, Pos(10000));
    Bytes spread;
    for (std::size_t i = 0; i < h.size(); ++i) {
        spread.push_back(h[i]);
        // After the format letter, every gap gets an XON or XOFF.
        if (i >= 2 && h[i] != 0x18) {
            // Even places get 0x93 and odd ones 0x11. Nothing goes in after a ZDLE, so an escape
            // pair stays together.
            spread.push_back(i % 2 ? 0x11 : 0x93);
        }
    }
    EXPECT_EQ(ReadOne(spread), "");
    EXPECT_EQ(zmcore.hdrType, ZEOF);
    EXPECT_EQ(std::memcmp(zmcore.hdrData, Pos(10000).data(), 4), 0);
}

TEST_P(Headers, DamagedHeadersRaiseTheirCheckErrors) {
    Bytes hex = Hex(ZRPOS, Pos(5));
    // Turns the first position byte from 05 into 01. It is still a valid digit, so the check has
    // to catch it and not the digit decoder.
    hex[7] = '1';
    EXPECT_EQ(ReadOne(hex), "ZMD004");
    Bytes b16 = Bin16(ZRPOS, Pos(5));
    b16[4] ^= 1;
    EXPECT_EQ(ReadOne(b16), "ZMD004");
    Bytes b32 = Bin32(ZRPOS, Pos(5));
    b32[4] ^= 1;
    // A damaged 32-bit check has a code of its own, unlike the two 16-bit forms above.
    EXPECT_EQ(ReadOne(b32), "ZMD006");
}

TEST_P(Headers, HexHeaderGoesOutWithLowercaseDigitsPlainLfAndXon) {
    zmcore.hdrFormat = 'B';
    zmcore.hdrType = ZRPOS;
    std::memcpy(zmcore.hdrData, Pos(0xab1234).data(), 4);
    frames.SendHeader();
    Bytes got = Drain(100);
    ASSERT_EQ(got.size(), 21u) << Describe(Parse(got));
    // Type 09, then the position low byte first. The four check digits follow at 14 to 17, before
    // the three closing bytes.
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 14), Text("**\x18"
                                                         "B093412ab00"));
    EXPECT_EQ(Bytes(got.end() - 3, got.end()), Text("\r\n\x11"));
    ASSERT_EQ(Parse(got).size(), 1u);
    EXPECT_TRUE(Parse(got)[0].crcOk);
}

TEST_P(Headers, BinaryHeaderEscapesOnlyTheBasicSet) {
    zmcore.hdrFormat = 'A';
    zmcore.hdrType = ZDATA;
    std::memcpy(zmcore.hdrData, Pos(0x10131118u).data(), 4);
    frames.SendHeader();
    Bytes got = Drain(100);
    // Only a lower bound, because the check bytes may need escapes too.
    ASSERT_GE(got.size(), 12u);
    // DLE (0x10) goes plain; 0x18, 0x11 and 0x13 go as ZDLE and c | 0x40.
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 11),
              (Bytes{'*', 0x18, 'A', 0x0a, 0x18, 0x58, 0x18, 0x51, 0x18, 0x53, 0x10}));
    ASSERT_EQ(Parse(got).size(), 1u);
    EXPECT_TRUE(Parse(got)[0].crcOk);
    EXPECT_EQ(Parse(got)[0].Position(), 0x10131118u);
}

// Without this the TEST_P bodies above would not run at all.
RUN_ON_EVERY_LINE(Headers);

} // namespace
