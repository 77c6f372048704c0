// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/channel_text.h"

#include "db/channel_db.h"
#include "editing/ordering/order_rows.h"

#include <cstring>

// The editing layer's tools compare channels as the list shows them: one
// rule for both.
int SidDisplayOffset(int satNumber) {
    return ordering::SidOffset(satNumber);
}

std::string FormatChannelName(const char* name) {
    return ordering::ShownName(name);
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
