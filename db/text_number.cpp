// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/text_number.h"

#include <cstddef>

namespace {

// Gives -1 for a character that is no digit in this base, which ends the loop in ParseNumber.
int DigitValue(char c, std::uint32_t base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

std::int32_t ParseNumber(std::string_view text) {
    std::size_t pos = 0;
    // Reading past the end yields NUL, neither blank nor digit, so the loops need no bounds
    // checks.
    const auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    while (at(pos) == ' ') {
        ++pos;
    }
    std::uint32_t base = 10;
    if (at(pos) == '$') {
        base = 16;
        pos += 1;
    } else if (at(pos) == '0' && (at(pos + 1) == 'x' || at(pos + 1) == 'X')) {
        base = 16;
        pos += 2;
    }
    // Unsigned, so overflow wraps without undefined behaviour; "$1A" gives 1 * 16 + 10 = 26, and
    // no digits give 0.
    std::uint32_t value = 0;
    for (int digit = DigitValue(at(pos), base); digit >= 0; digit = DigitValue(at(++pos), base)) {
        value = value * base + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}
