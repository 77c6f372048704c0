// SPDX-License-Identifier: GPL-3.0-or-later
// The frame checks against known values, and the pending-error slot.

#include "zmodem/crc.h"
#include "zmodem/error_words.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Crc, KnownCheckValues) {
    // Single characters instead of a string literal keep a terminating NUL out of the data.
    const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(zm::Crc16(digits, 9), 0x31C3);      // XMODEM
    EXPECT_EQ(zm::Crc32(digits, 9), 0xCBF43926u); // IEEE 802.3
}

TEST(Crc, HeadersOfTheHandshake) {
    const std::uint8_t zrqinit[5] = {0, 0, 0, 0, 0};
    // This check starts from zero, so zero bytes leave it at zero.
    EXPECT_EQ(zm::Crc16(zrqinit, 5), 0x0000);
    // ZRINIT with ZF0 0x23, as rz sends it: "0100000023be50".
    const std::uint8_t zrinit[5] = {0x01, 0x00, 0x00, 0x00, 0x23};
    // The check covers the type byte and the four data bytes, the "0100000023" of the text; be50
    // is the result.
    EXPECT_EQ(zm::Crc16(zrinit, 5), 0xBE50);
    // The ZSINIT's attention subpacket: 0x00 and ZCRCW.
    const std::uint8_t attn[2] = {0x00, 'k'};
    // The byte that ends a subpacket is part of what its check covers.
    EXPECT_EQ(zm::Crc16(attn, 2), 0xDDCD);
}

TEST(Crc, ZrqinitTextIsTheHexHeaderForPositionZero) {
    const char expect[] = "**\x18"
                          "B00000000000000\r\n\x11";
    // Two pads, ZDLE, B, 14 digits, CR, LF and XON make 21, so the array has no terminating NUL
    // and the comparison below covers all of it.
    ASSERT_EQ(sizeof ZRQINIT_TEXT, 21u);
    EXPECT_EQ(std::memcmp(ZRQINIT_TEXT, expect, 21), 0);
}

TEST(ErrorSlot, FirstErrorWinsUntilCleared) {
    ZmSession session;
    session.zmError = false;
    session.SetError(ZMD004_TEXT, 0x1234u, 0x4321u);
    // Comes while ZMD004 is still pending, so it must change neither the text nor the kind of
    // error.
    session.SetError("%s", ZMD009_TEXT);
    EXPECT_STREQ(session.zmErrorText, "ZMD004 CRCXM error, ours = 1234, theirs = 4321\r\n");
    EXPECT_TRUE(session.ErrorIs(ZMD_RECOVERABLE));
    EXPECT_FALSE(session.ErrorIs(ZMD_CANCEL));
    session.ClearError();
    EXPECT_FALSE(session.zmError);
    // The text stays after a clear; the next error replaces it.
    EXPECT_EQ(std::strncmp(session.zmErrorText, "ZMD004", 6), 0);
    // Taken this time, because the clear above freed the slot.
    session.SetError("%s", ZMD011_TEXT);
    EXPECT_TRUE(session.ErrorIs(ZMD_CANCEL));
    session.ClearError();
}

// What the user reads for each of the engine's errors: words, the code last.
struct WordsCase {
    const char* text;
    bool isSender;
    // Decides the words for a silent line on the receiving side: "No data" once the sender was
    // heard, "No answer" before that.
    bool senderHeard;
    // Shown in whole seconds: 10000 gives "10 seconds", 1000 the singular "1 second".
    int waitedMs;
    const char* words;
};

TEST(ErrorWords, EachCodeInWordsWithTheCodeLast) {
    const WordsCase cases[] = {
        {ZMD007_TEXT, false, true, 0, "The sender's file information could not be read (ZMD007)"},
        {ZMD009_TEXT, true, false, 10000, "No answer from the box for 10 seconds (ZMD009)"},
        {ZMD009_TEXT, false, true, 10000, "No data from the box for 10 seconds (ZMD009)"},
        {ZMD009_TEXT, false, false, 1000, "No answer from the box for 1 second (ZMD009)"},
        {ZMD004_TEXT, false, true, 0, "A frame from the box failed its check (ZMD004)"},
        {ZMD010_TEXT, true, false, 0, "The box cancelled the transfer (ZMD010)"},
        {ZMD011_TEXT, false, true, 0, "The sender cancelled the transfer (ZMD011)"},
    };
    for (const WordsCase& c : cases) {
        // A new session for each case, as the first error would otherwise hold the slot against
        // the later ones.
        ZmSession session;
        session.m_isSender = c.isSender;
        session.m_senderHeard = c.senderHeard;
        session.m_waitedMs = c.waitedMs;
        session.SetError("%s", c.text);
        EXPECT_EQ(ErrorInWords(session), c.words);
        // With no m_firstCause set, the failure reads the same as the error alone.
        EXPECT_EQ(FailureInWords(session), c.words);
    }
}

TEST(ErrorWords, TheFirstCauseComesFirst) {
    ZmSession session;
    session.SetError("%s", ZMD007_TEXT);
    // The cause is put into words while its error is still pending; the clear then lets ZMD009
    // into the slot. FailureInWords() joins the two with a full stop, the earlier one first.
    session.m_firstCause = ErrorInWords(session);
    session.ClearError();
    session.m_isSender = false;
    session.m_senderHeard = true;
    session.m_waitedMs = 10000;
    session.SetError("%s", ZMD009_TEXT);
    EXPECT_EQ(FailureInWords(session), "The sender's file information could not be read "
                                       "(ZMD007). No data from the box for 10 seconds (ZMD009)");
    // A reason of the engine's own stays what it was.
    ZmSession refused;
    // Text given to Fail() comes back as it is, without a code.
    refused.Fail("The receiver refused the file");
    EXPECT_EQ(FailureInWords(refused), "The receiver refused the file");
}

} // namespace
