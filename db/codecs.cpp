// SPDX-License-Identifier: GPL-3.0-or-later
// The field codecs: stored bytes and words in, numbers out, and back.

#include "db/channel_db.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// A field is read by shifting right and then masking, so the mask starts at bit 0 whatever the
// field's place in the word.
struct Field {
    int shift;
    std::uint32_t mask; // in value terms, before shifting
};

// The enumerator itself is the index, so the rows must stay in the order of ChannelFlagField; the
// other three tables depend on their enums in the same way.
constexpr Field kChannelFlags[] = {
    {7, 0x1}, // CHF_SCRAMBLED
    {5, 0x3}, // CHF_SERVICE_TYPE
    {4, 0x1}, // CHF_LOCKED
    {3, 0x1}, // CHF_AUX3
    {2, 0x1}, // CHF_AUX2
    {1, 0x1}, // CHF_AUX1
};

constexpr Field kSatLnb[] = {
    {29, 0x7},  // SAT_LNB_TYPE
    {27, 0x3},  // SAT_SWITCH_0_12V
    {22, 0x1F}, // SAT_DISEQC_MODE
    {21, 0x1},  // SAT_TONE_22K
};

// The ORD_BIT15 row shifts by 8 only, so bit 15 arrives as 0x80. A caller must also set it with
// 0x80: a 1 would land on bit 8, which belongs to ORD_FAV_MASK.
constexpr Field kOrder[] = {
    {20, 0xFFF}, // ORD_CHANNEL
    {19, 0x1},   // ORD_IN_USE
    {18, 0x1},   // ORD_BIT18
    {17, 0x1},   // ORD_FAV_A
    {16, 0x1},   // ORD_FAV_B
    {8, 0x80},   // ORD_BIT15: bit 15, taken and given as 0 or 0x80
    {7, 0xFF},   // ORD_FAV_MASK
};

constexpr Field kFav[] = {
    {20, 0xFFF}, // FAV_CHANNEL
    {19, 0x1},   // FAV_IN_USE
    {18, 0x1},   // FAV_BIT18
    {16, 0x3},   // FAV_MARK
};

// For flags 0x40 and CHF_SERVICE_TYPE, 0x40 >> 5 is 2, and 2 & 0x3 gives 2, radio.
int Get(std::uint32_t value, Field f) {
    return static_cast<int>((value >> f.shift) & f.mask);
}

// The value is not masked: callers pass values that fit the field.
std::uint32_t Set(std::uint32_t value, Field f, int newValue) {
    // The old field is cleared before the new bits go in, and the other bits stay. Too large a
    // value spills into the field above: 4 for CHF_SERVICE_TYPE becomes 0x80, the CHF_SCRAMBLED
    // bit.
    return (value & ~(f.mask << f.shift)) | (static_cast<std::uint32_t>(newValue) << f.shift);
}

// Guards the table index. A negative field is refused before the cast could turn it into a huge
// size; for an unknown field the getters then return 0 and the setters return their input
// unchanged.
template <typename Table> bool Known(const Table& table, int field) {
    return field >= 0 && static_cast<std::size_t>(field) < std::size(table);
}

} // namespace

std::uint16_t ChannelDb::Swap16(std::uint16_t value) {
    return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

// Swapping twice gives the value back, so the same function serves for reading a stored word and
// for writing it: 0x12345678 becomes 0x78563412 and back.
std::uint32_t ChannelDb::Swap32(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) |
           (value << 24);
}

int ChannelTables::IsSatPresent(int i) const {
    if (i < 0 || i >= MAX_SATS || static_cast<std::size_t>(i) >= m_sats.size()) {
        return 0;
    }
    // The flag is the top bit of the swapped word: a status of 0x00000080 swaps to 0x80000000 and
    // yields 1.
    return (ChannelDb::Swap32(m_sats[static_cast<std::size_t>(i)].status) >> 31) & 1u;
}

namespace {

// Byte 6 of the record is the first byte of the mode word in memory.
std::uint8_t ModeByte(std::uint16_t modeWord) {
    // Copying through bytes picks the first byte in memory on a host of either byte order, which a
    // shift of the word would not.
    std::uint8_t bytes[2];
    std::memcpy(bytes, &modeWord, 2);
    return bytes[0];
}

std::uint16_t WithModeByte(std::uint16_t modeWord, std::uint8_t mode) {
    std::uint8_t bytes[2];
    std::memcpy(bytes, &modeWord, 2);
    bytes[0] = mode;
    std::memcpy(&modeWord, bytes, 2);
    return modeWord;
}

} // namespace

int ChannelDb::GetTpPolarization(std::uint16_t modeWord) {
    return (ModeByte(modeWord) >> 6) & 0x3;
}

// A polarization replaces the upper four bits and keeps the lower four; an aux code replaces the
// lower six and keeps the top two. From 0x45, selector 0 gives 0x05 and selector 6 gives 0x46. Any
// other selector leaves the word as it was.
std::uint16_t ChannelDb::SetTpMode(std::uint16_t modeWord, int sel) {
    const std::uint8_t mode = ModeByte(modeWord);
    std::uint8_t next = mode;
    switch (sel) {
    case TP_MODE_VERTICAL:
        next = mode & 0x0F;
        break;
    case TP_MODE_HORIZONTAL:
        next = (mode & 0x0F) | 0x40;
        break;
    case TP_MODE_AUTOMATIC:
        next = (mode & 0x0F) | 0x80;
        break;
    default:
        if (sel >= 3 && sel <= 8) {
            next = static_cast<std::uint8_t>((mode & 0xC0) | sel);
        }
        break;
    }
    return WithModeByte(modeWord, next);
}

int ChannelDb::GetChannelFlag(std::uint8_t flags, ChannelFlagField field) {
    return Known(kChannelFlags, field) ? Get(flags, kChannelFlags[field]) : 0;
}

std::uint8_t ChannelDb::SetChannelFlag(std::uint8_t flags, ChannelFlagField field, int value) {
    if (!Known(kChannelFlags, field)) {
        return flags;
    }
    return static_cast<std::uint8_t>(Set(flags, kChannelFlags[field], value));
}

int ChannelDb::GetSatLnbField(std::uint32_t stored, SatLnbField field) {
    return Known(kSatLnb, field) ? Get(Swap32(stored), kSatLnb[field]) : 0;
}

std::uint32_t ChannelDb::SetSatLnbField(std::uint32_t stored, SatLnbField field, int value) {
    // The field positions hold for the swapped word, so it is swapped, changed and swapped back
    // into stored form.
    return Known(kSatLnb, field) ? Swap32(Set(Swap32(stored), kSatLnb[field], value)) : stored;
}

int ChannelDb::GetOrderField(OrderEntry stored, OrderField field) {
    return Known(kOrder, field) ? Get(Swap32(stored), kOrder[field]) : 0;
}

OrderEntry ChannelDb::SetOrderField(OrderEntry stored, OrderField field, int value) {
    return Known(kOrder, field) ? Swap32(Set(Swap32(stored), kOrder[field], value)) : stored;
}

int ChannelDb::GetFavField(FavEntry stored, FavField field) {
    return Known(kFav, field) ? Get(Swap32(stored), kFav[field]) : 0;
}

FavEntry ChannelDb::SetFavField(FavEntry stored, FavField field, int value) {
    return Known(kFav, field) ? Swap32(Set(Swap32(stored), kFav[field], value)) : stored;
}

int ChannelTables::CountTpServices(int tpNumber, int& tv, int& radio) const {
    tv = 0;
    radio = 0;
    if (m_order.empty() || m_channels.empty()) {
        return -1;
    }
    // One bound covers both tables, so it can check the order position j as well as the channel
    // index c taken from the order word.
    const int cap =
        std::min<int>(m_capacity, static_cast<int>(std::min(m_order.size(), m_channels.size())));
    for (int j = 0; j < cap; ++j) {
        const int c = ChannelDb::GetOrderField(m_order[static_cast<std::size_t>(j)], ORD_CHANNEL);
        // No test for a negative c is needed, as the 12-bit mask keeps it within 0..0xFFF.
        if (c == ORD_EMPTY_CHANNEL || c >= cap) {
            continue;
        }
        const ChannelRecord& record = m_channels[static_cast<std::size_t>(c)];
        if (ChannelDb::Swap16(record.tpNumber) != tpNumber) {
            continue;
        }
        const int type = ChannelDb::GetChannelFlag(record.flags, CHF_SERVICE_TYPE);
        // Type 0 counts as TV just like type 1, while type 3 is in neither count and so not in the
        // sum.
        if (type == 0 || type == 1) {
            ++tv;
        } else if (type == 2) {
            ++radio;
        }
    }
    return tv + radio;
}
