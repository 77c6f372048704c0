// SPDX-License-Identifier: GPL-3.0-or-later
// Both tables are built at compile time from their polynomials.

#include "zmodem/crc.h"

namespace zm {
namespace {

// Each entry is the CRC of one byte, worked from the top bit down. For i = 1, seven shifts take
// 0x0100 to 0x8000, and the eighth brings in the polynomial: entry 1 is 0x1021.
constexpr std::array<std::uint16_t, 256> MakeTable16() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i << 8;
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        }
        // crc is wider than 16 bits, so the bits shifted out at the top are still there and must
        // be cut off.
        t[i] = static_cast<std::uint16_t>(crc & 0xFFFF);
    }
    return t;
}

// The mirror image, lowest bit first: 128 reaches 1 after seven shifts, so entry 128 is
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeTable32() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i;
        for (int b = 0; b < 8; ++b) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        t[i] = crc;
    }
    return t;
}

} // namespace

constinit const std::array<std::uint16_t, 256> kCrc16Table = MakeTable16();
constinit const std::array<std::uint32_t, 256> kCrc32Table = MakeTable32();

std::uint16_t Crc16(const std::uint8_t* data, std::size_t length) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc = Crc16Update(crc, data[i]);
    }
    return crc;
}

// Empty input gives 0, as the complement undoes the starting value.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc = Crc32Update(crc, data[i]);
    }
    return ~crc;
}

} // namespace zm
