// SPDX-License-Identifier: GPL-3.0-or-later
// Where each block lies in the file, by the section table, and whether a
// file of a given length holds them all.

#include "db/channel_db.h"

#include "db/crc32.h"

#include <algorithm>

namespace {

// Turns block numbers into byte ranges of the file. SectionOf picks the section a block hangs
// from, BlockOffset adds the fixed distances below, and BlockPieces adds the lengths and splits a
// channel range that crosses from section 2 into section 3. CheckLayout judges the blocks through
// BlockPieces and finishes with CheckCrcPositions. The results rest on m_sections and m_capacity,
// so the section table must be loaded and SelectCapacity called first.
constexpr std::int64_t kSatRecordsAt = 68;   // from S0
// Reserved block 9 fills the gap before the satellite records: 4 + 64 = 68.
constexpr std::int64_t kReserved9At = 4;     // from S0
constexpr std::int64_t kReserved11At = 4068; // from S0
constexpr std::int64_t kTpRecordsAt = 5000;  // from S1
// Block 15 ends where the order table starts, 128 + 40 = 168, so the two distances depend on each
// other.
constexpr std::int64_t kBlock15At = 128;     // from S2
constexpr std::int64_t kOrderAt = 168;       // from S2
constexpr std::int64_t kReserved9Len = 64;

// The section each block is placed by (-1: a fixed position).
int SectionOf(int block) {
    switch (block) {
    case BLOCK_HEADER:
    case BLOCK_SECTIONS:
        return -1;
    case BLOCK_HEAD_WORD:
    case BLOCK_RESERVED9:
    case BLOCK_SATS:
    case BLOCK_RESERVED11:
        return 0;
    case BLOCK_SAT_NAMES:
    case BLOCK_TPS:
        return 1;
    case BLOCK_FAV_NAMES:
    case BLOCK_15:
    case BLOCK_ORDER:
    case BLOCK_FAVS:
    case BLOCK_CHANNELS:
        return 2;
    default:
        // Must differ from -1: BlockOffset and BlockPieces refuse -2 but let -1 pass without any
        // section table.
        return -2;
    }
}

bool Inside(std::int64_t offset, std::int64_t length, std::int64_t fileLength) {
    // The length is compared with the room left rather than added to offset, so no sum can
    // overflow. In a file of 100 bytes, offset 90 with length 20 fails because only 10 are left;
    // offset 100 with length 0 passes.
    return offset >= 0 && length >= 0 && offset <= fileLength && length <= fileLength - offset;
}

// Save writes blocks and CRCs but never the header or the section table; a
// write that landed there would change the layout itself, and the saved file
// could no longer be opened.
bool OverTable(std::int64_t offset, std::int64_t length, int sectionCount) {
    // Testing the start is enough: a range that begins at or after the table's end cannot reach
    // back into it.
    return length > 0 && offset < HEADER_LEN + std::int64_t{sectionCount} * SECTION_ENTRY_LEN;
}

} // namespace

std::int64_t ChannelDb::BlockOffset(int block, int idx) const {
    const int section = SectionOf(block);
    if (section == -2) {
        return -1;
    }
    // A block of section 2 needs at least three entries, since SectionOffset answers 0 for a
    // missing one and the block would seem to lie near the file's start.
    if (section >= 0 && m_sections.size() <= static_cast<std::size_t>(section)) {
        return -1;
    }
    const std::int64_t s0 = SectionOffset(0);
    const std::int64_t s1 = SectionOffset(1);
    const std::int64_t s2 = SectionOffset(2);
    const std::int64_t cap = m_capacity;
    const std::int64_t i = idx;
    // Only the order, favourites and channel tables understand a negative idx as the whole table;
    // for the other indexed blocks it would give a position before the first element.
    const bool whole = idx < 0;
    switch (block) {
    case BLOCK_HEADER:
        return 0;
    case BLOCK_SECTIONS:
        return HEADER_LEN;
    case BLOCK_HEAD_WORD:
        return s0;
    case BLOCK_RESERVED9:
        return s0 + kReserved9At;
    case BLOCK_SATS:
        return s0 + kSatRecordsAt + i * std::int64_t{sizeof(SatelliteRecord)};
    case BLOCK_RESERVED11:
        return s0 + kReserved11At + i * 4;
    case BLOCK_SAT_NAMES:
        return s1 + i * SAT_NAME_LEN;
    case BLOCK_TPS:
        return s1 + kTpRecordsAt + i * std::int64_t{sizeof(TpRecord)};
    case BLOCK_FAV_NAMES:
        return s2;
    case BLOCK_15:
        return s2 + kBlock15At;
    case BLOCK_ORDER:
        return s2 + kOrderAt + (whole ? 0 : i * 4);
    case BLOCK_FAVS:
        // Order and favourites take 4 bytes per channel of capacity. With a capacity of 1000,
        // favourites start at S2 + 168 + 4000 = S2 + 4168 and channels at S2 + 8168, so a wrong
        // m_capacity misplaces both.
        return s2 + kOrderAt + 4 * cap + (whole ? 0 : i * 4);
    case BLOCK_CHANNELS:
        return s2 + kOrderAt + 8 * cap + (whole ? 0 : i * std::int64_t{sizeof(ChannelRecord)});
    }
    return -1;
}

// Fills pieces in file order and returns how many are used: 0 when the block cannot be placed or
// idx is out of range, 2 only for channels. The caller provides room for two.
int ChannelDb::BlockPieces(int block, int idx, Piece pieces[2]) const {
    // Decided here rather than from BlockOffset's -1, which a damaged section
    // table can also produce as a real (negative) position.
    const int section = SectionOf(block);
    if (section == -2 || (section >= 0 && m_sections.size() <= static_cast<std::size_t>(section))) {
        return 0;
    }
    const std::int64_t start = BlockOffset(block, idx);
    const std::int64_t cap = m_capacity;
    auto one = [&pieces](std::int64_t offset, std::int64_t length) {
        pieces[0] = {offset, length};
        return 1;
    };
    switch (block) {
    case BLOCK_HEADER:
        return one(start, HEADER_LEN);
    case BLOCK_SECTIONS:
        // Here idx is the number of entries wanted, not the index of one: 3 gives the first three
        // entries.
        return idx < 0 ? 0 : one(start, std::int64_t{idx} * SECTION_ENTRY_LEN);
    case BLOCK_HEAD_WORD:
        return one(start, HEAD_WORD_LEN);
    case BLOCK_RESERVED9:
        return one(start, kReserved9Len);
    case BLOCK_SATS:
        return idx < 0 || idx >= MAX_SATS ? 0 : one(start, sizeof(SatelliteRecord));
    case BLOCK_RESERVED11:
        return idx < 0 ? 0 : one(start, 4);
    case BLOCK_SAT_NAMES:
        return idx < 0 || idx >= MAX_SATS ? 0 : one(start, SAT_NAME_LEN);
    case BLOCK_TPS:
        return idx < 0 || idx >= MAX_TPS ? 0 : one(start, sizeof(TpRecord));
    case BLOCK_FAV_NAMES:
        return one(start, std::int64_t{FAV_GROUPS} * FAV_NAME_LEN);
    case BLOCK_15:
        return one(start, BLOCK15_LEN);
    case BLOCK_ORDER:
    case BLOCK_FAVS:
        // Only the upper end is tested, because a negative idx asks for the whole table.
        if (idx >= cap) {
            return 0;
        }
        return one(start, idx < 0 ? cap * 4 : 4);
    case BLOCK_CHANNELS: {
        if (idx >= cap) {
            return 0;
        }
        // The table runs to the end of section 2 and continues at S3; the
        // split is in bytes, so one record may be cut in two.
        const std::int64_t table = BlockOffset(BLOCK_CHANNELS, -1);
        const std::int64_t tableLength = cap * std::int64_t{sizeof(ChannelRecord)};
        const std::int64_t from =
            idx < 0 ? 0 : std::int64_t{idx} * std::int64_t{sizeof(ChannelRecord)};
        const std::int64_t length = idx < 0 ? tableLength : std::int64_t{sizeof(ChannelRecord)};
        const std::int64_t sectionEnd = std::int64_t{SectionOffset(2)} + SectionSize(2);
        std::int64_t inSection2 = tableLength;
        // Even a table that ends exactly at the section's end takes this branch, and so needs a
        // fourth entry. A negative rest means section 2 ends before the channel table begins.
        if (table + tableLength >= sectionEnd) {
            inSection2 = sectionEnd - table;
            if (inSection2 < 0 || m_sections.size() < 4) {
                return 0;
            }
        }
        const std::int64_t s3 = SectionOffset(3);
        int count = 0;
        // Positions here count from the table's start. With 1000 bytes in section 2, a range from
        // 990 of length 48 gives 10 bytes at table + 990 and then 38 at S3; one from 1100 gives a
        // single piece at S3 + 100.
        if (from < inSection2) {
            pieces[count++] = {table + from, std::min(length, inSection2 - from)};
        }
        if (from + length > inSection2) {
            const std::int64_t rest = std::max(from, inSection2);
            pieces[count++] = {s3 + (rest - inSection2), from + length - rest};
        }
        return count;
    }
    }
    return 0;
}

// The order of the checks decides which reason is reported, and later ones rely on earlier ones:
// the entries must exist before their offsets and sizes mean anything.
DbResult ChannelDb::CheckLayout(std::int64_t fileLength) const {
    const int count = SectionCount();
    if (count < MIN_SECTION_COUNT) {
        return DB_FEW_SECTIONS;
    }
    if (m_sections.size() < static_cast<std::size_t>(count) ||
        fileLength < HEADER_LEN + std::int64_t{count} * SECTION_ENTRY_LEN) {
        return DB_TOO_SHORT;
    }
    // Order and favourites must fit in section 2 entirely; only the channel table may run on into
    // section 3.
    if (SectionSize(2) < kOrderAt + 8 * std::int64_t{m_capacity}) {
        return DB_SECTION2_SMALL;
    }
    struct Whole {
        int block;
        int idx;
        std::int64_t extra; // bytes beyond the first element that must fit as well
        bool written;       // Save writes it back
    };
    // BlockPieces gives just one element of the satellite, name and transponder tables, so extra
    // adds the others: one record plus MAX_SATS - 1 more is the full satellite table.
    const Whole blocks[] = {
        {BLOCK_HEAD_WORD, 0, 0, true},
        {BLOCK_SATS, 0, (MAX_SATS - 1) * std::int64_t{sizeof(SatelliteRecord)}, true},
        {BLOCK_SAT_NAMES, 0, (MAX_SATS - 1) * std::int64_t{SAT_NAME_LEN}, true},
        {BLOCK_TPS, 0, (MAX_TPS - 1) * std::int64_t{sizeof(TpRecord)}, true},
        {BLOCK_FAV_NAMES, -1, 0, true},
        {BLOCK_15, -1, 0, false},
        {BLOCK_ORDER, -1, 0, true},
        {BLOCK_FAVS, -1, 0, true},
        {BLOCK_CHANNELS, -1, 0, true},
    };
    for (const Whole& w : blocks) {
        Piece pieces[2];
        const int n = BlockPieces(w.block, w.idx, pieces);
        if (n == 0) {
            return DB_BEYOND_END;
        }
        for (int p = 0; p < n; ++p) {
            if (!Inside(pieces[p].offset, pieces[p].length + w.extra, fileLength)) {
                return DB_BEYOND_END;
            }
        }
    }
    // A second pass, so that a block beyond the end is reported ahead of any block over the table.
    // Block 15 is exempt because it is not written back.
    for (const Whole& w : blocks) {
        Piece pieces[2];
        const int n = BlockPieces(w.block, w.idx, pieces);
        for (int p = 0; w.written && p < n; ++p) {
            if (OverTable(pieces[p].offset, pieces[p].length + w.extra, count)) {
                return DB_BLOCK_IN_TABLE;
            }
        }
    }
    return CheckCrcPositions(fileLength);
}

DbResult ChannelDb::CheckCrcPositions(std::int64_t fileLength) const {
    const int count = SectionCount();
    if (m_sections.size() < static_cast<std::size_t>(count)) {
        return DB_TOO_SHORT;
    }
    for (int k = 0; k < count; ++k) {
        const std::int64_t offset = SectionOffset(k);
        const std::int64_t length = SectionCrcLength(k);
        // A section with no covered bytes still has a CRC, so its offset alone is not tested, but
        // the four CRC bytes below must fit.
        if (length > 0 && !Inside(offset, length, fileLength)) {
            return DB_BEYOND_END;
        }
        if (!Inside(offset + length, 4, fileLength)) {
            return DB_BEYOND_END;
        }
    }
    for (int k = 0; k < count; ++k) {
        if (OverTable(SectionCrcPosition(k), 4, count)) {
            return DB_CRC_IN_TABLE;
        }
    }
    return DB_OK;
}

// k must be an existing entry: for any other, offset and length both read as 0 and the first four
// bytes of image would be taken for the CRC.
int ChannelDb::SectionCrcIsRight(std::span<const std::uint8_t> image, int k) const {
    const std::int64_t size = static_cast<std::int64_t>(image.size());
    const std::int64_t offset = SectionOffset(k);
    const std::int64_t length = SectionCrcLength(k);
    const std::int64_t at = offset + length;
    if ((length > 0 && !Inside(offset, length, size)) || !Inside(at, 4, size)) {
        return -1;
    }
    // With nothing to cover, the expected value is the CRC's starting value, all bits set.
    const std::uint32_t expected =
        length > 0 ? Crc32Jam(image.data() + offset, static_cast<std::size_t>(length))
                   : 0xFFFFFFFFu;
    const std::uint8_t* stored = image.data() + at;
    // The CRC is stored with its high byte first: bytes 12 34 56 78 (hex) read as 0x12345678.
    const std::uint32_t value = (std::uint32_t{stored[0]} << 24) |
                                (std::uint32_t{stored[1]} << 16) | (std::uint32_t{stored[2]} << 8) |
                                std::uint32_t{stored[3]};
    return value == expected ? 1 : 0;
}
