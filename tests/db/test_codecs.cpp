// SPDX-License-Identifier: GPL-3.0-or-later
// Field codecs: the stored byte examples of the format.

#include "db/channel_db.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the static field codecs of ChannelDb against byte sequences written out by hand, and two
// lookups, IsSatPresent and CountTpServices, on databases whose buffers the tests fill themselves.
// No file is loaded. Stored and Stored16 copy bytes into a word with memcpy, so expected values
// read in file order and not as host integers. The setters return the changed word and leave their
// argument alone, so the tests chain them by assigning each result back. The recurring question is
// whether a setter touches the bits of its neighbours.
std::uint32_t Stored(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    const std::uint8_t bytes[4] = {b0, b1, b2, b3};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// b0 goes to the lower address, so on a little-endian host Stored16(0x48, 0x9C) is the integer
// 0x9C48.
std::uint16_t Stored16(std::uint8_t b0, std::uint8_t b1) {
    const std::uint8_t bytes[2] = {b0, b1};
    std::uint16_t word;
    std::memcpy(&word, bytes, 2);
    return word;
}

TEST(Codecs, SwapsReverseTheBytes) {
    EXPECT_EQ(ChannelDb::Swap16(0x1234), 0x3412);
    EXPECT_EQ(ChannelDb::Swap32(0x12345678u), 0x78563412u);
}

// The service ID lies in bytes 4 and 5 of the record, high byte first. Swap16 reverses
// unconditionally, so the conversion fits a little-endian host: bytes 1F 40 load as 0x401F and
// swap to 0x1F40, which is 8000.
TEST(Codecs, ServiceIdReadsAndWritesBigEndian) {
    ChannelRecord record{};
    const std::uint8_t bytes[2] = {0x1F, 0x40};
    std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + 4, bytes, 2);
    EXPECT_EQ(ChannelDb::Swap16(record.serviceId), 8000);

    ChannelRecord written{};
    written.serviceId = ChannelDb::Swap16(8000);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&written);
    EXPECT_EQ(raw[4], 0x1F);
    EXPECT_EQ(raw[5], 0x40);
}

// The two samples fix the layout: bit 7 is scrambled, bits 6..5 the service type, bit 4 locked.
// 0xD0 is 1101 0000, which gives 1, 2 and 1.
TEST(Codecs, ChannelFlags) {
    EXPECT_EQ(ChannelDb::GetChannelFlag(0xA0, CHF_SCRAMBLED), 1);
    EXPECT_EQ(ChannelDb::GetChannelFlag(0xA0, CHF_SERVICE_TYPE), 1);
    EXPECT_EQ(ChannelDb::GetChannelFlag(0xA0, CHF_LOCKED), 0);
    EXPECT_EQ(ChannelDb::GetChannelFlag(0xD0, CHF_SCRAMBLED), 1);
    EXPECT_EQ(ChannelDb::GetChannelFlag(0xD0, CHF_SERVICE_TYPE), 2);
    EXPECT_EQ(ChannelDb::GetChannelFlag(0xD0, CHF_LOCKED), 1);
    // Only bit 4 is added: 0xA0 | 0x10 = 0xB0, with the type and the scrambled bit kept.
    EXPECT_EQ(ChannelDb::SetChannelFlag(0xA0, CHF_LOCKED, 1), 0xB0);
    // The aux bits are cleared one by one and keep bit 0.
    std::uint8_t flags = 0xFF;
    // The three calls together clear bits 3..1 (0x0E), so 0xFF ends as 0xF1.
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX3, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX2, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX1, 0);
    EXPECT_EQ(flags, 0xF1);
    EXPECT_EQ(ChannelDb::GetChannelFlag(0x0E, CHF_AUX2), 1);
}

// Seen as a big-endian number the word is 0x20E00000. LNB type 1 fills bits 31..29 as 001, the
// 0/12 V switch leaves bits 28..27 at 0, and bits 23..21 are set by DiSEqC mode 3 and the 22 kHz
// tone together.
TEST(Codecs, SatelliteLnbWord) {
    std::uint32_t word = 0;
    word = ChannelDb::SetSatLnbField(word, SAT_LNB_TYPE, 1);
    word = ChannelDb::SetSatLnbField(word, SAT_SWITCH_0_12V, 0);
    word = ChannelDb::SetSatLnbField(word, SAT_DISEQC_MODE, 3);
    word = ChannelDb::SetSatLnbField(word, SAT_TONE_22K, 1);
    EXPECT_EQ(word, Stored(0x20, 0xE0, 0x00, 0x00));
    EXPECT_EQ(ChannelDb::GetSatLnbField(word, SAT_LNB_TYPE), 1);
    EXPECT_EQ(ChannelDb::GetSatLnbField(word, SAT_DISEQC_MODE), 3);
    EXPECT_EQ(ChannelDb::GetSatLnbField(word, SAT_TONE_22K), 1);
    // Bits 20..0 are kept.
    const std::uint32_t busy = Stored(0x00, 0x1F, 0xFF, 0xFF);
    EXPECT_EQ(ChannelDb::SetSatLnbField(busy, SAT_LNB_TYPE, 4), Stored(0x80, 0x1F, 0xFF, 0xFF));
    // 0x18 in the first byte sets just bits 28 and 27, the whole two-bit switch field, hence 3.
    EXPECT_EQ(ChannelDb::GetSatLnbField(Stored(0x18, 0, 0, 0), SAT_SWITCH_0_12V), 3);
}

// In big-endian view the channel index takes bits 31..20, in-use bit 19, the two favourite flags
// bits 17 and 16, and the group mask bits 14..7. Channel 5 with these three flags gives 00 5B, bit
// 18 staying 0.
TEST(Codecs, OrderEntryWithFavouritesAndLowBits) {
    std::uint32_t entry = 0;
    entry = ChannelDb::SetOrderField(entry, ORD_CHANNEL, 5);
    entry = ChannelDb::SetOrderField(entry, ORD_IN_USE, 1);
    entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 1);
    entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 1);
    entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK, 0x05);
    // The low seven bits belong to no field tested here. Mask 5 shifted by 7 is 0x280, and with
    // 0x7F added the last two bytes become 02 FF.
    entry |= Stored(0x00, 0x00, 0x00, 0x7F);
    EXPECT_EQ(entry, Stored(0x00, 0x5B, 0x02, 0xFF));
    EXPECT_EQ(ChannelDb::GetOrderField(entry, ORD_CHANNEL), 5);
    EXPECT_EQ(ChannelDb::GetOrderField(entry, ORD_FAV_MASK), 5);
    EXPECT_EQ(ChannelDb::GetOrderField(entry, ORD_BIT18), 0);
}

// An unused entry holds 0xFFF as its channel index and a clear in-use bit. Since a setter changes
// only its own bits, a new channel must reset the flags and the mask one by one; leaving out the
// mask would keep all eight of its bits set. The 0x7F that remains is the low seven bits, which no
// setter reaches.
TEST(Codecs, NewChannelOverAnEmptyOrderEntry) {
    std::uint32_t entry = Stored(0xFF, 0xF2, 0xFF, 0xFF);
    EXPECT_EQ(ChannelDb::GetOrderField(entry, ORD_CHANNEL), ORD_EMPTY_CHANNEL);
    entry = ChannelDb::SetOrderField(entry, ORD_CHANNEL, 5);
    entry = ChannelDb::SetOrderField(entry, ORD_IN_USE, 1);
    entry = ChannelDb::SetOrderField(entry, ORD_BIT18, 0);
    entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 0);
    entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 0);
    entry = ChannelDb::SetOrderField(entry, ORD_BIT15, 0);
    entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK, 0);
    EXPECT_EQ(entry, Stored(0x00, 0x58, 0x00, 0x7F));
}

// Unlike the other one-bit fields, this one is passed as its value within the third byte, so a
// caller that tests for 1 would miss it.
TEST(Codecs, OrderBit15IsTakenAndGivenAs0x80) {
    const std::uint32_t entry = Stored(0x00, 0x00, 0x80, 0x00);
    EXPECT_EQ(ChannelDb::GetOrderField(entry, ORD_BIT15), 0x80);
    EXPECT_EQ(ChannelDb::SetOrderField(0, ORD_BIT15, 0x80), entry);
    EXPECT_EQ(ChannelDb::SetOrderField(entry, ORD_BIT15, 0), 0u);
}

// The mark is two bits wide: the blank entry has bits 17..16 at 11, and writing 1 turns them into
// 01, which makes the second byte 5D. The low 16 bits keep their ones.
TEST(Codecs, FillingTheBlankFavouriteEntry) {
    std::uint32_t entry = Stored(0xFF, 0xF3, 0xFF, 0xFF);
    entry = ChannelDb::SetFavField(entry, FAV_CHANNEL, 5);
    entry = ChannelDb::SetFavField(entry, FAV_IN_USE, 1);
    entry = ChannelDb::SetFavField(entry, FAV_BIT18, 1);
    entry = ChannelDb::SetFavField(entry, FAV_MARK, 1);
    EXPECT_EQ(entry, Stored(0x00, 0x5D, 0xFF, 0xFF));
    EXPECT_EQ(ChannelDb::GetFavField(entry, FAV_CHANNEL), 5);
    EXPECT_EQ(ChannelDb::GetFavField(entry, FAV_MARK), 1);
    EXPECT_EQ(ChannelDb::GetFavField(Stored(0xFF, 0xF3, 0xFF, 0xFF), FAV_IN_USE), 0);
}

TEST(Codecs, TpModeByte) {
    const std::uint16_t word = Stored16(0x48, 0x9C);
    EXPECT_EQ(ChannelDb::GetTpPolarization(word), 1);
    const std::uint16_t automatic = ChannelDb::SetTpMode(word, 2);
    EXPECT_EQ(automatic, Stored16(0x88, 0x9C)); // byte 7 kept
    EXPECT_EQ(ChannelDb::GetTpPolarization(automatic), 2);
}

// Byte 5 is filled as a guard: an access that began one byte early would change it or bring 0x01
// into the word.
TEST(Codecs, TheModeWordIsBytes6And7OfTheTpRecord) {
    TpRecord tp{};
    auto* raw = reinterpret_cast<std::uint8_t*>(&tp);
    raw[5] = 0x01;
    raw[6] = 0x48;
    raw[7] = 0x9C;
    EXPECT_EQ(tp.ModeWord(), Stored16(0x48, 0x9C));
    tp.SetModeWord(ChannelDb::SetTpMode(tp.ModeWord(), 2));
    EXPECT_EQ(tp.mode, 0x88);
    EXPECT_EQ(raw[5], 0x01);
    EXPECT_EQ(raw[7], 0x9C);
}

// Selectors 0 to 2 replace the upper nibble with the polarization shifted to bits 7..6, and 3 to 8
// write themselves into the lower nibble. Other values, here 9 and -1, leave the word as it was.
TEST(Codecs, SetTpModeSelectors) {
    struct Case {
        int sel;
        std::uint8_t before;
        std::uint8_t after;
    };
    // The first rows start with bits 5..4 set to show that the whole upper nibble is replaced:
    // 0x7A with selector 2 becomes 0x8A, not 0xBA.
    const Case cases[] = {
        {0, 0x7A, 0x0A}, {1, 0xBA, 0x4A}, {2, 0x7A, 0x8A},  {3, 0x48, 0x43},
        {8, 0x85, 0x88}, {9, 0x48, 0x48}, {-1, 0x48, 0x48},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelDb::SetTpMode(Stored16(c.before, 0x11), c.sel), Stored16(c.after, 0x11))
            << "sel " << c.sel;
    }
    // Add Transponder's sequence leaves the aux code at 8.
    std::uint16_t word = Stored16(0x41, 0);
    // Each selector overwrites the nibble of the one before, so only the last counts: 0x41 ends as
    // 0x48.
    for (int sel = 4; sel <= 8; ++sel) {
        word = ChannelDb::SetTpMode(word, sel);
    }
    EXPECT_EQ(word, Stored16(0x48, 0));
}

// Presence is the top bit of the first status byte alone; satellite 4 has the other 31 bits set
// and still counts as absent. Indexes outside the list give 0, as does an empty database.
TEST(Codecs, SatellitePresentBit) {
    ChannelDb db;
    EXPECT_EQ(db.IsSatPresent(0), 0); // nothing loaded
    db.m_sats.resize(MAX_SATS);
    db.m_sats[3].status = Stored(0x80, 0, 0, 0);
    db.m_sats[4].status = Stored(0x7F, 0xFF, 0xFF, 0xFF);
    EXPECT_EQ(db.IsSatPresent(3), 1);
    EXPECT_EQ(db.IsSatPresent(4), 0);
    EXPECT_EQ(db.IsSatPresent(200), 0);
    EXPECT_EQ(db.IsSatPresent(-1), 0);
}

TEST(Codecs, CountTpServices) {
    ChannelDb db;
    // The 7s show that both outputs are zeroed even when the call fails with -1 for lack of loaded
    // data.
    int tv = 7;
    int radio = 7;
    EXPECT_EQ(db.CountTpServices(1, tv, radio), -1);
    EXPECT_EQ(tv, 0);
    EXPECT_EQ(radio, 0);

    db.m_capacity = CAP_R1A;
    db.m_order.assign(CAP_R1A, Stored(0xFF, 0xF2, 0xFF, 0xFF));
    db.m_channels.assign(CAP_R1A, ChannelRecord{});
    struct Channel {
        int record;
        int tp;
        std::uint8_t flags;
    };
    // Service types 0 and 1 count as TV, 2 as radio, 3 nowhere.
    const Channel channels[] = {{0, 3, 0x20},  {9, 3, 0x00},  {10, 3, 0x40},
                                {11, 3, 0x60}, {12, 4, 0x20}, {1637, 3, 0xC0}};
    int slot = 0;
    for (const Channel& c : channels) {
        // TP numbers are stored high byte first, so they are swapped on the way in.
        db.m_channels[c.record].tpNumber = ChannelDb::Swap16(static_cast<std::uint16_t>(c.tp));
        db.m_channels[c.record].flags = c.flags;
        // The base word 00 08 00 00 is an entry with only the in-use bit set.
        db.m_order[slot++] = ChannelDb::SetOrderField(Stored(0, 0x08, 0, 0), ORD_CHANNEL, c.record);
    }
    // A record on TP 3 that no order entry names is not counted.
    db.m_channels[20].tpNumber = ChannelDb::Swap16(3);
    // Five listed records are on TP 3. Type 3 (record 11) counts nowhere, so the result is the TV
    // and radio sum, 2 + 2, and not 5. Record 1637 is the last index of this capacity and must be
    // included.
    EXPECT_EQ(db.CountTpServices(3, tv, radio), 4);
    EXPECT_EQ(tv, 2);
    EXPECT_EQ(radio, 2);
    EXPECT_EQ(db.CountTpServices(5, tv, radio), 0);
    EXPECT_EQ(tv, 0);
    EXPECT_EQ(radio, 0);
}

// The index field can hold up to 4095, more than the 1638 records here. The records are zeroed and
// TP 0 is asked for, so an index brought back into range would show up as a count.
TEST(Codecs, CountTpServicesSkipsIndexesBeyondTheCapacity) {
    ChannelDb db;
    db.m_capacity = CAP_R1A;
    db.m_order.assign(CAP_R1A, Stored(0xFF, 0xF2, 0xFF, 0xFF));
    db.m_channels.assign(CAP_R1A, ChannelRecord{});
    db.m_order[0] = ChannelDb::SetOrderField(0, ORD_CHANNEL, 4000); // past 1637
    int tv = 0;
    int radio = 0;
    EXPECT_EQ(db.CountTpServices(0, tv, radio), 0);
}

} // namespace
