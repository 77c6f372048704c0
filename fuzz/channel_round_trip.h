// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel file round trip: the bytes are written to path and loaded; a
// file that loads is saved over itself (with its backup) and loaded again.
// The loader must refuse or take every file without a sanitizer report; a
// file it takes must save, the backup must hold the file exactly as it was,
// and the saved file must keep its length and load again. Any other outcome
// aborts, so that the fuzzer keeps the input.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

void LoadAndSave(std::span<const std::uint8_t> input, const std::string& path);

namespace mkchannels {
struct Params;
}

// The generated files fuzz_channel_table lays its bytes over: a capacity of
// each kind, the table wrapped and not, four to nine sections.
std::vector<mkchannels::Params> ChannelTableBases();
// The header and the longest section table.
inline constexpr std::size_t kChannelTableSpan = 62 + 9 * 119;
