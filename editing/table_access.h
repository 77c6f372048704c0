// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small reads of the tables that several operations share.

#include "db/channel_db.h"
#include "db/channel_tables.h"

#include <algorithm>
#include <cstddef>

inline std::size_t TableIdx(int i) {
    return static_cast<std::size_t>(i);
}

// Order places that may list a channel.
inline int OrderPlaces(const ChannelTables& t) {
    return std::min<int>(t.m_capacity, static_cast<int>(t.m_order.size()));
}

// The first order slot listing channel c, -1 when none does.
inline int OrderSlotOf(const ChannelTables& t, int c) {
    const int slots = OrderPlaces(t);
    for (int o = 0; o < slots; ++o)
        if (ChannelDb::GetOrderField(t.m_order[TableIdx(o)], ORD_CHANNEL) == c)
            return o;
    return -1;
}

// The channel order slot s lists, -1 when it lists none.
inline int ChannelOfSlot(const ChannelTables& t, int s) {
    if (s < 0 || s >= OrderPlaces(t))
        return -1;
    const int c = ChannelDb::GetOrderField(t.m_order[TableIdx(s)], ORD_CHANNEL);
    return c < t.m_capacity && t.Channel(c) ? c : -1;
}
