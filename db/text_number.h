// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text numbers of the section table: decimal, "$" hex or "0x" hex, after
// leading blanks, up to the first character that is not a digit.

#include <cstdint>
#include <string_view>

// Reads at most text.size() characters and stops at a NUL. The value wraps
// like a 32-bit integer on overflow.
std::int32_t ParseNumber(std::string_view text);
