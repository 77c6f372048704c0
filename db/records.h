// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel data file's records as plain byte layouts, exactly as stored
// (big-endian numbers, packed bit fields), and the sizes that fix the format.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Stored 16- and 32-bit fields are kept in memory order and turned into
// numbers with Swap16/Swap32, which is right on little-endian hosts only.
static_assert(std::endian::native == std::endian::little,
              "stored big-endian words are decoded by byte swapping");

// Limits of the format and of the editor.
constexpr int IMAGE_MAX = 204810;  // largest file the save image holds
constexpr int MIN_SAVE_LEN = 1024; // shorter files are never rewritten
constexpr int CAP_R1A = 1638;      // channel capacity of model code "R1A"
constexpr int CAP_DEFAULT = 3272;  // channel capacity of every other model
constexpr int CAP_INITIAL = 3640;  // m_capacity before the first load (no file uses it)
constexpr int MAX_SATS = 200;
constexpr int MAX_TPS = 1400;
constexpr int FAV_GROUPS = 8;
constexpr int FAV_PER_GROUP = 200;

constexpr int SAT_NAME_LEN = 25;         // one satellite name slot
constexpr int FAV_NAME_LEN = 16;         // one favourite group name slot
constexpr int HEAD_WORD_LEN = 4;         // block 2
constexpr int BLOCK15_LEN = 40;          // block 15
constexpr int MIN_SECTION_COUNT = 4;     // sections 0..3 are always addressed
constexpr int ORD_EMPTY_CHANNEL = 0xFFF; // ORD_CHANNEL of an empty order entry
constexpr int FAV_BLANK_INDEX = 1620;    // favourite entry copied into a freed slot

// Entries are held as the file's bytes; these are the bytes read big-endian
// (FF F2 FF FF), so an entry is compared with them through Swap32.
constexpr std::uint32_t ORDER_EMPTY = 0xFFF2FFFFu; // an empty order entry
constexpr std::uint32_t FAV_EMPTY = 0xFFF3FFFFu;   // an empty favourite entry

// Block 0, at file offset 0.
struct ChannelFileHeader {
    std::uint8_t preserved0[29];
    char modelCode[3]; // "R1A" selects CAP_R1A
    std::uint8_t preserved32[28];
    char sectionCountDigit; // "0".."9"; any other character counts as 0
    std::uint8_t preserved61;
};
static_assert(sizeof(ChannelFileHeader) == 62);
static_assert(offsetof(ChannelFileHeader, modelCode) == 29);
static_assert(offsetof(ChannelFileHeader, sectionCountDigit) == 60);

// Block 1: one entry per section, back to back from file offset 62. The text
// numbers end at their first non-digit, which may lie past the nominal field.
struct SectionEntry {
    char preserved0[44];
    char offsetText[24];    // Sk
    char sizeText[17];      // Zk
    char crcLengthText[34]; // Lk; the CRC is stored at Sk + Lk
};
static_assert(sizeof(SectionEntry) == 119);
static_assert(offsetof(SectionEntry, offsetText) == 44);
static_assert(offsetof(SectionEntry, sizeText) == 68);
static_assert(offsetof(SectionEntry, crcLengthText) == 85);

constexpr int HEADER_LEN = sizeof(ChannelFileHeader);
constexpr int SECTION_ENTRY_LEN = sizeof(SectionEntry);

// Block 10: one record per satellite number 0..199.
struct SatelliteRecord {
    std::uint32_t status;    // bit 31: present (listed)
    std::uint16_t loFreq;    // MHz
    std::uint16_t loFreqLow; // MHz
    std::uint8_t preserved8[8];
    std::uint32_t lnbConfig; // SAT_ fields
};
static_assert(sizeof(SatelliteRecord) == 20);
static_assert(offsetof(SatelliteRecord, lnbConfig) == 16);

// Block 13: slot s is TP number s + 1.
struct TpRecord {
    std::uint16_t frequency;  // MHz; 0 marks a free slot
    std::uint16_t symbolRate; // kSymbols/s
    std::uint8_t satIndex;    // satellite number
    std::uint8_t reserved5;
    std::uint8_t mode; // bits 7..6 polarization, bits 5..0 auxCode
    std::uint8_t preserved7;

    // Bytes 6 and 7 in memory order, as GetTpPolarization and SetTpMode take them.
    std::uint16_t ModeWord() const {
        std::uint16_t word;
        std::memcpy(&word, reinterpret_cast<const unsigned char*>(this) + 6, sizeof word);
        return word;
    }
    void SetModeWord(std::uint16_t word) {
        std::memcpy(reinterpret_cast<unsigned char*>(this) + 6, &word, sizeof word);
    }
};
static_assert(sizeof(TpRecord) == 8);
static_assert(offsetof(TpRecord, mode) == 6);

// Blocks 16 and 17: stored 32-bit words (ORD_ and FAV_ fields).
using OrderEntry = std::uint32_t;
using FavEntry = std::uint32_t;

constexpr int CHANNEL_NAME_LEN = 17;

// Block 20.
struct ChannelRecord {
    std::uint16_t tpNumber; // TP slot + 1; 0 marks a free record
    std::uint8_t preserved2[2];
    std::uint16_t serviceId;
    std::uint16_t pmtPid;
    std::uint16_t pcrPid;
    std::uint16_t videoPid;
    std::uint16_t audioPid;
    std::uint8_t flags;          // CHF_ fields
    char name[CHANNEL_NAME_LEN]; // NUL-terminated when shorter
};
static_assert(sizeof(ChannelRecord) == 32);
static_assert(offsetof(ChannelRecord, flags) == 14);
static_assert(offsetof(ChannelRecord, name) == 15);
