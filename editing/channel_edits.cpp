// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/channel_edits.h"

#include "editing/table_access.h"

#include <string>
#include <utility>

namespace {

// Closes group g up over place q, which goes: the entries behind it move up
// one place until an empty entry has moved, and the place that empty entry
// moved into (the group's last place when none came) receives the blank
// pattern. The entries are held as the file's bytes.
void CloseGroupUp(ChannelTables& t, int g, int q) {
    const int last = (g + 1) * FAV_PER_GROUP - 1;
    int k = q;
    for (; k < last; ++k) {
        t.m_favs[TableIdx(k)] = t.m_favs[TableIdx(k + 1)];
        if (ChannelDb::Swap32(t.m_favs[TableIdx(k)]) == FAV_EMPTY)
            break;
    }
    t.m_favs[TableIdx(k)] = t.m_favs[TableIdx(FAV_BLANK_INDEX)];
}

} // namespace

EditResult DeleteChannels(ChannelTables& t, const std::vector<int>& records) {
    EditResult result;
    result.step = "Delete " + CountText(records.size(), "channel", "channels");
    result.touched.channels = records;
    if (records.empty())
        return result;
    std::vector<char> gone(TableIdx(std::max(t.m_capacity, 0)), 0);
    for (int c : records)
        if (c >= 0 && c < t.m_capacity)
            gone[TableIdx(c)] = 1;

    // Favourites: only the deleted channels' own entries go (matched by
    // record), so a channel that shares a service ID keeps its groups.
    if (t.m_favs.size() >= TableIdx(FAV_GROUPS * FAV_PER_GROUP) &&
        t.m_favs.size() > TableIdx(FAV_BLANK_INDEX)) {
        for (int g = 0; g < FAV_GROUPS; ++g) {
            int closed = 0;
            for (int q = g * FAV_PER_GROUP; q < (g + 1) * FAV_PER_GROUP;) {
                const int f = ChannelDb::GetFavField(t.m_favs[TableIdx(q)], FAV_CHANNEL);
                if (f < t.m_capacity && gone[TableIdx(f)] && closed < FAV_PER_GROUP) {
                    CloseGroupUp(t, g, q);
                    ++closed;
                    continue; // the entry moved into q is looked at too
                }
                ++q;
            }
        }
    }

    // The order list closes up over the deleted channels' entries in one
    // pass. The places freed at its end repeat its last entry when that one
    // is empty; a channel there must not be listed twice, so they then get
    // the empty entry.
    const int places = OrderPlaces(t);
    if (places > 0) {
        const OrderEntry lastEntry = t.m_order[TableIdx(places - 1)];
        const int lastChannel = ChannelDb::GetOrderField(lastEntry, ORD_CHANNEL);
        const OrderEntry filler =
            lastChannel < t.m_capacity ? ChannelDb::Swap32(ORDER_EMPTY) : lastEntry;
        int to = 0;
        for (int from = 0; from < places; ++from) {
            const OrderEntry e = t.m_order[TableIdx(from)];
            const int c = ChannelDb::GetOrderField(e, ORD_CHANNEL);
            if (c < t.m_capacity && gone[TableIdx(c)])
                continue;
            t.m_order[TableIdx(to++)] = e;
        }
        while (to < places)
            t.m_order[TableIdx(to++)] = filler;
    }

    for (int c : records)
        if (ChannelRecord* r = t.Channel(c))
            r->tpNumber = 0;
    return result;
}

EditResult SwapOrderEntries(ChannelTables& t, int a, int b) {
    EditResult result;
    result.step = "Move channel";
    const int places = OrderPlaces(t);
    if (a < 0 || b < 0 || a >= places || b >= places)
        return result;
    std::swap(t.m_order[TableIdx(a)], t.m_order[TableIdx(b)]);
    for (int s : {a, b})
        if (const int c = ChannelOfSlot(t, s); c >= 0)
            result.touched.channels.push_back(c);
    return result;
}

EditResult MoveChannelsTo(ChannelTables& t, const std::vector<int>& rowSlots,
                          const std::vector<int>& rows, int target) {
    EditResult result;
    result.step = "Move to " + std::to_string(target);
    if (rows.empty() || target <= 0)
        return result;
    const int n = static_cast<int>(rowSlots.size());
    const int s0 = rows.front();
    const int sL = rows.back();
    const int d = target - s0 - 1;
    if (d == 0)
        return result;
    if (d > 0 && d >= n - sL) // sL + d >= n, for every d a typed number gives
        return EditResult::Refusal("Max channel is " + std::to_string(n));
    const int from = d > 0 ? s0 : s0 + d;
    const int to = d > 0 ? sL + d : sL;
    if (from < 0 || to >= n)
        return result;
    const int places = OrderPlaces(t);
    for (int r = from; r <= to; ++r)
        if (rowSlots[TableIdx(r)] < 0 || rowSlots[TableIdx(r)] >= places)
            return result; // a row no fill made: nothing moves

    auto at = [&](int r) -> OrderEntry& { return t.m_order[TableIdx(rowSlots[TableIdx(r)])]; };
    if (d > 0) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const int r = *it;
            const OrderEntry kept = at(r);
            for (int k = 0; k < d; ++k)
                at(r + k) = at(r + k + 1);
            at(r + d) = kept;
        }
    } else {
        for (int r : rows) {
            const OrderEntry kept = at(r);
            for (int k = 0; k > d; --k)
                at(r + k) = at(r + k - 1);
            at(r + d) = kept;
        }
    }
    for (int r : rows)
        if (const int c = ChannelOfSlot(t, rowSlots[TableIdx(r + d)]); c >= 0)
            result.touched.channels.push_back(c);
    return result;
}
