// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generator's pieces, shared by its source files only: the file's fixed
// sizes, the header and section table writer and the record writer.

#include "tools/mkchannels/mkchannels.h"
#include "tools/mkchannels/rng.h"

#include <cstdint>
#include <vector>

namespace mkchannels {

inline constexpr int kCapR1a = 1638;
inline constexpr int kCapDefault = 3272;
inline constexpr int kMaxSats = 200;
inline constexpr int kMaxTps = 1400;
inline constexpr int kFavGroups = 8;
inline constexpr int kFavPerGroup = 200;
inline constexpr int kMinSections = 4;
inline constexpr int kMaxSections = 9;
inline constexpr std::size_t kHeaderSize = 62;
inline constexpr std::size_t kEntrySize = 119;

inline int Capacity(const Params& params) {
    return params.r1a ? kCapR1a : kCapDefault;
}

// Where each text number lives inside a section entry.
inline constexpr std::size_t kOffsetField = 44;
inline constexpr std::size_t kSizeField = 68;
inline constexpr std::size_t kCrcLengthField = 85;

// Big-endian stores, as every number in the records is kept.
inline void Put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}
inline void Put32(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

// Header (62 bytes) and the section table behind it.
void WriteHeaderAndTable(const Params& params, const Layout& layout, Rng& rng,
                         std::vector<std::uint8_t>& file);

// Satellites, names, TPs, favourite names, order and favourite lists and the
// channel table, at the places the layout gives.
void WriteRecords(const Params& params, const Layout& layout, Rng& rng,
                  std::vector<std::uint8_t>& file, Generated& out);

} // namespace mkchannels
