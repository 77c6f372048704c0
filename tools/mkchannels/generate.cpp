// SPDX-License-Identifier: GPL-3.0-or-later
// Lays a channel data file out, fills it with seeded noise and writes the
// header, the section table, the records and the section CRCs over it.

#include "tools/mkchannels/parts.h"

namespace mkchannels {
namespace {

constexpr std::uint32_t Align16(std::uint32_t v) {
    return (v + 15u) & ~15u;
}

// Section sizes: section 0 holds 4068 modelled bytes and a reserved tail,
// section 1 the 16200 bytes of names and TPs and a tail; section 2 as the
// capacity and the wrap ask; section 3 and the extra ones are small.
std::uint32_t SectionSize(const Params& params, int k) {
    switch (k) {
    case 0:
        return 4068 + 800;
    case 1:
        return 16200 + 56;
    case 2:
        if (!params.r1a) {
            return 131072; // the table ends at S2 + 131048 and fits
        }
        return params.wrapChannelTable ? 65536 : 65792; // 65688 bytes needed to fit
    case 3:
        return 256;
    default:
        return 64 + 32 * static_cast<std::uint32_t>(k);
    }
}

// Every CRC sits right behind its section, followed by a little noise before
// the next section, so no CRC touches a modelled block.
Layout MakeLayout(const Params& params, std::size_t& total) {
    Layout layout;
    layout.capacity = Capacity(params);
    layout.sectionCount = params.sectionCount;
    auto pos =
        Align16(static_cast<std::uint32_t>(kHeaderSize + kEntrySize * params.sectionCount)) + 16;
    for (int k = 0; k < params.sectionCount; ++k) {
        const std::uint32_t size = SectionSize(params, k);
        layout.sectionOffset.push_back(pos);
        layout.sectionSize.push_back(size);
        layout.crcLength.push_back(size);
        pos = Align16(pos + size + 4) + 16;
    }
    const auto cap = static_cast<std::uint32_t>(layout.capacity);
    const std::uint32_t s2 = layout.sectionOffset[2];
    const std::uint32_t end2 = s2 + layout.sectionSize[2];
    layout.channelTable = s2 + 168 + 8 * cap;
    layout.channelBytesInSection2 =
        layout.channelTable + 32 * cap >= end2 ? end2 - layout.channelTable : 32 * cap;
    total = pos;
    return layout;
}

} // namespace

Generated Generate(const Params& params) {
    Generated out;
    if (!CheckParams(params).empty()) {
        return out;
    }
    std::size_t total = 0;
    out.layout = MakeLayout(params, total);
    const Layout& layout = out.layout;
    out.bytes.resize(total);
    Rng rng(params.seed);
    for (auto& b : out.bytes) {
        b = rng.Byte();
    }
    WriteHeaderAndTable(params, layout, rng, out.bytes);
    WriteRecords(params, layout, rng, out.bytes, out);
    for (int k = 0; k < layout.sectionCount; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const std::uint8_t* from = out.bytes.data() + layout.sectionOffset[kk];
        std::uint32_t crc = Crc32Jam(from, layout.crcLength[kk]);
        if (!params.rightCrcs) {
            // The plain CRC-32: a reader that inverts at the end takes it for right.
            crc = ~crc;
        }
        Put32(out.bytes.data() + layout.sectionOffset[kk] + layout.crcLength[kk], crc);
    }
    return out;
}

} // namespace mkchannels
