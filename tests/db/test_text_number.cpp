// SPDX-License-Identifier: GPL-3.0-or-later
// Text numbers of the section table.

#include "db/text_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    std::int32_t value;
};

class TextNumber : public ::testing::TestWithParam<Case> {};

TEST_P(TextNumber, ReadsValue) {
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Leading spaces are skipped, but a tab is not and ends the number at once. "$" and "0x" start a
// hex number, while a leading zero does not mean octal: "010" is 10. Reading stops at the first
// character that is no digit, and no digits at all give 0. Values keep their low 32 bits:
// $100000010 is 2^32 + 16 and gives 16.
INSTANTIATE_TEST_SUITE_P(Cases, TextNumber,
                         ::testing::Values(Case{"500", 500}, Case{"  500", 500}, Case{"$1F4", 500},
                                           Case{"0x1f4", 500}, Case{"500 and more", 500},
                                           Case{"1F4", 1}, Case{"", 0}, Case{"  $10", 16},
                                           Case{"0X10", 16}, Case{"010", 10}, Case{"0123", 123},
                                           Case{"0x", 0}, Case{"$", 0}, Case{"12a", 12},
                                           Case{"$fF", 255}, Case{"0xG", 0}, Case{"\t5", 0},
                                           Case{"   ", 0}, Case{"-5", 0},
                                           // 32-bit wrapping instead of saturation
                                           Case{"4294967295", -1}, Case{"4294967296", 0},
                                           Case{"$100000010", 16}, Case{"2147483648", INT32_MIN}));

TEST(TextNumberBounds, StopsAtNulAndAtTheEndOfItsText) {
    // The length is given because the text would otherwise end at the NUL. The literal is split
    // because "\034" would be read as a single octal escape.
    const std::string withNul("12\0"
                              "34",
                              5);
    EXPECT_EQ(ParseNumber(withNul), 12);
    // The view ends before the 4, although more digits follow in memory.
    EXPECT_EQ(ParseNumber(std::string_view("12345", 3)), 123);
    EXPECT_EQ(ParseNumber(std::string_view("  ", 2)), 0);
    EXPECT_EQ(ParseNumber(std::string_view("0x", 1)), 0);
    EXPECT_EQ(ParseNumber(std::string_view("0x1F", 2)), 0); // hex prefix, digits cut off
}

} // namespace
