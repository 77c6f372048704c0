#pragma once
// ZMODEM's frame checks: the XMODEM CRC-16 and the IEEE CRC-32, table driven.

#include <cstddef>
#include <cstdint>

namespace zm {

std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte);
std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t byte);
std::uint16_t Crc16(const std::uint8_t* data, std::size_t length);
// Start all ones, final complement.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t length);

} // namespace zm
