// SPDX-License-Identifier: GPL-3.0-or-later
// Reading generated files back for the generator's tests.

#include "tests/mkchannels/file_reader.h"

#include <algorithm>
#include <cstring>

namespace mktest {

// Reads a generated file straight from its bytes. The FileView constructor runs the text numbers
// of the section table through ParseText, and the accessors add fixed distances to the section
// starts found there. Binary numbers are stored high byte first. A view holds only a reference to
// the vector, which must outlive it.
std::uint32_t ParseText(const std::uint8_t* text, std::size_t room) {
    std::size_t i = 0;
    while (i < room && text[i] == ' ') {
        ++i;
    }
    // Decimal unless a prefix says otherwise: "$1F" and "0x1F" both give 31. The first character
    // that is no digit of the base ends the number, and a field without digits gives 0.
    std::uint32_t base = 10;
    if (i < room && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < room && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint32_t value = 0;
    for (; i < room; ++i) {
        const char c = static_cast<char>(text[i]);
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            break;
        }
        value = value * base + digit;
    }
    return value;
}

FileView::FileView(const std::vector<std::uint8_t>& b) : bytes(b) {
    // The model text at byte 29 decides how many slots the order and favourite lists have, and
    // with that where the channel table starts.
    capacity = std::memcmp(b.data() + 29, "R1A", 3) == 0 ? 1638 : 3272;
    // The count is a single digit; any other character means no sections, and the vectors stay
    // empty.
    sectionCount = b[60] >= '0' && b[60] <= '9' ? b[60] - '0' : 0;
    for (int k = 0; k < sectionCount; ++k) {
        const std::uint8_t* entry = b.data() + 62 + 119 * k;
        // The room given is what remains of the 119-byte entry, so a number cannot run on into the
        // next one.
        S.push_back(ParseText(entry + 44, 119 - 44));
        Z.push_back(ParseText(entry + 68, 119 - 68));
        L.push_back(ParseText(entry + 85, 119 - 85));
    }
}

std::uint32_t FileView::U16(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes.at(at) << 8 | bytes.at(at + 1));
}

std::uint32_t FileView::U32(std::size_t at) const {
    return U16(at) << 16 | U16(at + 2);
}

std::uint32_t FileView::Order(int j) const {
    return U32(S[2] + 168 + 4 * static_cast<std::size_t>(j));
}

// The favourites follow the order list directly: with 3272 slots they start 168 + 13088 = 13256
// bytes into the section.
std::uint32_t FileView::Fav(int j) const {
    return U32(S[2] + 168 + 4 * static_cast<std::size_t>(capacity) +
               4 * static_cast<std::size_t>(j));
}

// A record may straddle the end of section 2. If it starts 20 bytes before that end, its bytes 0
// to 19 come from there and 20 to 31 from the first 12 bytes of section 3.
std::vector<std::uint8_t> FileView::Channel(int rec) const {
    const std::size_t table = S[2] + 168 + 8 * static_cast<std::size_t>(capacity);
    const std::size_t end2 = S[2] + Z[2];
    std::vector<std::uint8_t> out(32);
    for (std::size_t i = 0; i < 32; ++i) {
        const std::size_t pos = table + 32 * static_cast<std::size_t>(rec) + i;
        out[i] = pos < end2 ? bytes.at(pos) : bytes.at(S[3] + (pos - end2));
    }
    return out;
}

std::uint32_t FileView::TpNumber(int rec) const {
    const auto ch = Channel(rec);
    return static_cast<std::uint32_t>(ch[0] << 8 | ch[1]);
}

std::uint32_t FileView::ServiceId(int rec) const {
    const auto ch = Channel(rec);
    return static_cast<std::uint32_t>(ch[4] << 8 | ch[5]);
}

std::string FileView::ChannelName(int rec) const {
    const auto ch = Channel(rec);
    const auto* name = reinterpret_cast<const char*>(ch.data() + 15);
    // The name fills the record's last 17 bytes and may have no NUL, hence the bounded length.
    return std::string(name, strnlen(name, 17));
}

std::string FileView::SatName(int sat) const {
    const auto* name = reinterpret_cast<const char*>(At(NameAt(sat)));
    return std::string(name, strnlen(name, 25));
}

// A slot of 25 NULs still counts as a satellite with an empty name. Only a slot full of 0xFF, or
// one without a NUL, ends the list before 200.
int FileView::SatCount() const {
    int count = 0;
    for (; count < 200; ++count) {
        const std::uint8_t* slot = At(NameAt(count));
        const bool allFf = std::all_of(slot, slot + 25, [](std::uint8_t c) { return c == 0xFF; });
        const bool hasNul = std::find(slot, slot + 25, 0) != slot + 25;
        if (allFf || !hasNul) {
            break;
        }
    }
    return count;
}

} // namespace mktest
