// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/channel_tables.h"

#include <cstring>

namespace {

// The sizes are compared first because memcmp reads a's byte count from both buffers; two empty
// vectors count as equal without the call, since data() may then be null.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

// Capacity and satellite count take part too, so equal buffers alone are not enough.
bool operator==(const ChannelTables& a, const ChannelTables& b) {
    return a.m_capacity == b.m_capacity && a.m_satCount == b.m_satCount &&
           SameBytes(a.m_headWord, b.m_headWord) && SameBytes(a.m_sats, b.m_sats) &&
           SameBytes(a.m_satNames, b.m_satNames) && SameBytes(a.m_tps, b.m_tps) &&
           SameBytes(a.m_favNames, b.m_favNames) && SameBytes(a.m_order, b.m_order) &&
           SameBytes(a.m_favs, b.m_favs) && SameBytes(a.m_channels, b.m_channels);
}
