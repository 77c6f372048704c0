// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of the channel data file that an edit can change, as one value:
// what the editor's operations work on, what Undo keeps of each step and
// what decides whether there are unsaved changes.

#include "db/records.h"

#include <cstdint>
#include <vector>

struct ChannelTables {
    // Every buffer is empty while no file is loaded; after a load each one has
    // the full size of its block. m_capacity and m_satCount come with the
    // file: no edit changes them, but every operation needs them.
    std::int32_t m_capacity = CAP_INITIAL;
    std::uint8_t m_satCount = 0;           // satellite slots in use, 0..200
    std::vector<std::uint8_t> m_headWord;  // block 2, 4 bytes
    std::vector<SatelliteRecord> m_sats;   // block 10, 200 records
    std::vector<std::uint8_t> m_satNames;  // block 12, 200 slots of 25 bytes
    std::vector<TpRecord> m_tps;           // block 13, 1400 records
    std::vector<std::uint8_t> m_favNames;  // block 14, 8 slots of 16 bytes
    std::vector<OrderEntry> m_order;       // block 16, m_capacity stored words
    std::vector<FavEntry> m_favs;          // block 17, m_capacity stored words
    std::vector<ChannelRecord> m_channels; // block 20, m_capacity records

    // Byte for byte: two tables are equal when a save would write the same.
    friend bool operator==(const ChannelTables& a, const ChannelTables& b);

    // --- Record access ---------------------------------------------------

    // nullptr when absent or out of range.
    ChannelRecord* Channel(int idx);
    const ChannelRecord* Channel(int idx) const;
    std::uint8_t* SatName(int i); // 25-byte slot
    const std::uint8_t* SatName(int i) const;
    std::uint8_t* FavName(int g); // 16-byte slot
    const std::uint8_t* FavName(int g) const;
    // 1 when satellite i is present (listed), else 0.
    int IsSatPresent(int i) const;
    // TV and radio channels of TP number tpNumber; their sum, -1 when no
    // channel table is loaded.
    int CountTpServices(int tpNumber, int& tv, int& radio) const;
};
