// SPDX-License-Identifier: GPL-3.0-or-later
// CRC-32/JAMCRC of the sections.

#include "db/crc32.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Compares Crc32Jam with the well-known check value of CRC-32/JAMCRC, with the empty input and
// with the generator's separate implementation.
TEST(Crc32Jam, CheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(Crc32Jam(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)),
              0x340BC6D9u);
}

// JAMCRC has no final inversion, so the start value comes back unchanged; plain CRC-32 would give
// 0. A null pointer is accepted with length 0.
TEST(Crc32Jam, NothingGivesTheInitialValue) {
    EXPECT_EQ(Crc32Jam(nullptr, 0), 0xFFFFFFFFu);
}

TEST(Crc32Jam, AgreesWithTheGeneratorsOwnCopyOnEveryByteValue) {
    std::vector<std::uint8_t> data(70000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // 131 is odd, so each full run of 256 bytes holds every byte value once.
        data[i] = static_cast<std::uint8_t>((i * 131 + i / 256) & 0xFF);
    }
    for (std::size_t length : {std::size_t{1}, std::size_t{255}, std::size_t{256}, data.size()}) {
        EXPECT_EQ(Crc32Jam(data.data(), length), mkchannels::Crc32Jam(data.data(), length))
            << length;
    }
}

} // namespace
