// SPDX-License-Identifier: GPL-3.0-or-later
// The header and the section table with its text numbers in every style the
// receiver's files use: decimal, "$" hex, "0x"/"0X" hex, leading blanks and
// words after the number.

#include "tools/mkchannels/parts.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace mkchannels {
namespace {

enum class Prefix { Decimal, DecimalZero, Dollar, ZeroXLower, ZeroXUpper };

std::string FormatNumber(std::uint32_t value, Prefix prefix) {
    char text[32];
    switch (prefix) {
    case Prefix::Decimal:
        std::snprintf(text, sizeof text, "%u", value);
        break;
    case Prefix::DecimalZero: // still decimal: a leading zero is no hex prefix
        std::snprintf(text, sizeof text, "0%u", value);
        break;
    case Prefix::Dollar:
        std::snprintf(text, sizeof text, "$%X", value);
        break;
    case Prefix::ZeroXLower:
        std::snprintf(text, sizeof text, "0x%x", value);
        break;
    case Prefix::ZeroXUpper:
        std::snprintf(text, sizeof text, "0X%X", value);
        break;
    }
    return text;
}

// Writes one field of width bytes; the bytes behind the text are NULs.
void PutField(std::uint8_t* field, std::size_t width, const std::string& text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

std::string FieldText(std::uint32_t value, NumberStyle style, int k, int fieldNo) {
    switch (style) {
    case NumberStyle::Decimal:
        return FormatNumber(value, Prefix::Decimal);
    case NumberStyle::Dollar:
        return FormatNumber(value, Prefix::Dollar);
    case NumberStyle::ZeroX:
        return FormatNumber(value, Prefix::ZeroXLower);
    case NumberStyle::Mixed:
        break;
    }
    // Rotating through the prefixes field by field makes every kind appear in
    // the first entries; blanks and trailing words vary on another cycle.
    static constexpr Prefix kCycle[] = {Prefix::Decimal, Prefix::Dollar, Prefix::ZeroXLower,
                                        Prefix::DecimalZero, Prefix::ZeroXUpper};
    static constexpr const char* kWords[] = {"", " bytes", " at", "", " len"};
    const int turn = k * 3 + fieldNo;
    const std::string blanks(static_cast<std::size_t>(turn % 4), ' ');
    return blanks + FormatNumber(value, kCycle[turn % 5]) + kWords[(2 * turn + k) % 5];
}

} // namespace

void WriteHeaderAndTable(const Params& params, const Layout& layout, Rng& rng,
                         std::vector<std::uint8_t>& file) {
    std::uint8_t* header = file.data();
    static constexpr char kTitle[] = "LUMETRA FIXTURE CHANNEL DATA "; // 29 bytes, up to the model
    std::memcpy(header, kTitle, 29);
    std::memcpy(header + 29, params.r1a ? "R1A" : "Q31", 3);
    char stamp[29];
    std::snprintf(stamp, sizeof stamp, "seed %-23u", params.seed);
    std::memcpy(header + 32, stamp, 28);
    header[60] = static_cast<std::uint8_t>('0' + layout.sectionCount);
    header[61] = rng.Byte();

    for (int k = 0; k < layout.sectionCount; ++k) {
        std::uint8_t* entry = file.data() + kHeaderSize + static_cast<std::size_t>(k) * kEntrySize;
        // Printable filler in front of the numbers, as a label would be.
        for (std::size_t i = 0; i < kOffsetField; ++i) {
            entry[i] = static_cast<std::uint8_t>('A' + rng.Range(0, 25));
        }
        const auto kk = static_cast<std::size_t>(k);
        PutField(entry + kOffsetField, kSizeField - kOffsetField,
                 FieldText(layout.sectionOffset[kk], params.numbers, k, 0));
        PutField(entry + kSizeField, kCrcLengthField - kSizeField,
                 FieldText(layout.sectionSize[kk], params.numbers, k, 1));
        PutField(entry + kCrcLengthField, kEntrySize - kCrcLengthField,
                 FieldText(layout.crcLength[kk], params.numbers, k, 2));
    }
}

} // namespace mkchannels
