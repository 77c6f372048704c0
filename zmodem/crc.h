// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZMODEM's frame checks: the XMODEM CRC-16 and the IEEE CRC-32, table driven.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zm {

// Built from the polynomials 0x1021 (MSB first) and 0xEDB88320 (reflected).
extern const std::array<std::uint16_t, 256> kCrc16Table;
extern const std::array<std::uint32_t, 256> kCrc32Table;

inline std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte) {
    return static_cast<std::uint16_t>(kCrc16Table[((crc >> 8) ^ byte) & 0xFF] ^
                                      ((crc << 8) & 0xFFFF));
}

inline std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t byte) {
    return kCrc32Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

std::uint16_t Crc16(const std::uint8_t* data, std::size_t length);
// Start all ones, final complement.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length);

} // namespace zm
