// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CRC-32/JAMCRC, the check stored behind every section of a channel data file.

#include <cstddef>
#include <cstdint>

// Reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF, no final inversion.
std::uint32_t Crc32Jam(const std::uint8_t* data, std::size_t length);
