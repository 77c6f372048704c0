// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/channel_text.h"

#include "db/channel_db.h"

#include <cstring>

int SidDisplayOffset(int satNumber) {
    if (satNumber == 7)
        return 2000;
    if (satNumber == 8 || satNumber == 9)
        return 1000;
    return 0;
}

std::string FormatChannelName(const char* name) {
    std::string text(name, strnlen(name, CHANNEL_NAME_LEN));
    // Bytes with the top bit set are the box's control codes (colours,
    // emphasis); the box shows none of them in the first 14 places.
    for (std::size_t i = 0; i < 14 && i < text.size(); ++i)
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0x80))
            text.erase(i, 1);
    return text;
}

int SatOfTp(const ChannelTables& db, int tp) {
    if (tp < 1 || tp > MAX_TPS || db.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return -1;
    return db.m_tps[static_cast<std::size_t>(tp - 1)].satIndex;
}

std::string SatNameText(const ChannelTables& db, int sat) {
    const std::uint8_t* slot = db.SatName(sat);
    if (!slot)
        return {};
    const char* p = reinterpret_cast<const char*>(slot);
    return std::string(p, strnlen(p, SAT_NAME_LEN));
}
