// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A minimal reader of generated files for the generator's own tests, written
// from the file format so that it checks what the generator wrote.

#include <cstdint>
#include <string>
#include <vector>

namespace mktest {

// The text-number rule of the section table.
std::uint32_t ParseText(const std::uint8_t* text, std::size_t room);

struct FileView {
    explicit FileView(const std::vector<std::uint8_t>& bytes);

    std::uint32_t U16(std::size_t at) const;
    std::uint32_t U32(std::size_t at) const;
    const std::uint8_t* At(std::size_t at) const { return bytes.data() + at; }

    std::uint32_t Order(int j) const;
    std::uint32_t Fav(int j) const;
    // Channel record rec, put together across the wrap into section 3.
    std::vector<std::uint8_t> Channel(int rec) const;
    std::uint32_t TpNumber(int rec) const;
    std::uint32_t ServiceId(int rec) const;
    std::string ChannelName(int rec) const; // up to the NUL, at most 17 bytes
    std::string SatName(int sat) const;
    std::size_t TpAt(int slot) const { return S[1] + 5000 + 8 * static_cast<std::size_t>(slot); }
    std::size_t SatAt(int sat) const { return S[0] + 68 + 20 * static_cast<std::size_t>(sat); }
    std::size_t NameAt(int sat) const { return S[1] + 25 * static_cast<std::size_t>(sat); }
    // Satellites listed by the end rules of the name slots.
    int SatCount() const;

    const std::vector<std::uint8_t>& bytes;
    int capacity = 0;
    int sectionCount = 0;
    std::vector<std::uint32_t> S, Z, L;
};

} // namespace mktest
