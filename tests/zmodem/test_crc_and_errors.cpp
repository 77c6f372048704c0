// The frame checks against known values, and the pending-error slot.

#include "zmodem/crc.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_session.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Crc, KnownCheckValues) {
    const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(zm::Crc16(digits, 9), 0x31C3);      // XMODEM
    EXPECT_EQ(zm::Crc32(digits, 9), 0xCBF43926u); // IEEE 802.3
}

TEST(Crc, HeadersOfTheHandshake) {
    const std::uint8_t zrqinit[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(zm::Crc16(zrqinit, 5), 0x0000);
    // ZRINIT with ZF0 0x23, as rz sends it: "0100000023be50".
    const std::uint8_t zrinit[5] = {0x01, 0x00, 0x00, 0x00, 0x23};
    EXPECT_EQ(zm::Crc16(zrinit, 5), 0xBE50);
    // The ZSINIT's attention subpacket: 0x00 and ZCRCW.
    const std::uint8_t attn[2] = {0x00, 'k'};
    EXPECT_EQ(zm::Crc16(attn, 2), 0xDDCD);
}

TEST(Crc, ZrqinitTextIsTheHexHeaderForPositionZero) {
    const char expect[] = "**\x18"
                          "B00000000000000\r\n\x11";
    ASSERT_EQ(sizeof ZRQINIT_TEXT, 21u);
    EXPECT_EQ(std::memcmp(ZRQINIT_TEXT, expect, 21), 0);
}

TEST(ErrorSlot, FirstErrorWinsUntilCleared) {
    ZmSession session;
    session.zmError = false;
    session.SetError(ZMD004_TEXT, 0x1234u, 0x4321u);
    session.SetError("%s", ZMD009_TEXT);
    EXPECT_STREQ(session.zmErrorText, "ZMD004 CRCXM error, ours = 1234, theirs = 4321\r\n");
    EXPECT_TRUE(session.ErrorIs(ZMD_RECOVERABLE));
    EXPECT_FALSE(session.ErrorIs(ZMD_CANCEL));
    session.ClearError();
    EXPECT_FALSE(session.zmError);
    // The text stays after a clear; the next error replaces it.
    EXPECT_EQ(std::strncmp(session.zmErrorText, "ZMD004", 6), 0);
    session.SetError("%s", ZMD011_TEXT);
    EXPECT_TRUE(session.ErrorIs(ZMD_CANCEL));
    session.ClearError();
}

} // namespace
