// "Ch Delete" and the Delete key of the channel list: the selected channels
// leave the database, and the view that was shown is filled again.

#include "views/channel_list.h"
#include "views/list_rows.h"

#include "db/channel_db.h"
#include "views/fav_list.h"
#include "views/tp_list.h"

#include "platform/types.h"

#include <cstdlib>
#include <vector>

namespace {

// Closes group g up over place q, which goes: the entries behind it move up
// one place until an empty entry has moved, and the place that empty entry
// moved into (the group's last place when none came) receives the blank
// pattern. The entries are held as the file's bytes.
void CloseGroupUp(ChannelDb& db, int g, int q) {
    const int last = (g + 1) * FAV_PER_GROUP - 1;
    int k = q;
    for (; k < last; ++k) {
        db.m_favs[Idx(k)] = db.m_favs[Idx(k + 1)];
        if (ChannelDb::Swap32(db.m_favs[Idx(k)]) == FAV_EMPTY)
            break;
    }
    db.m_favs[Idx(k)] = db.m_favs[Idx(FAV_BLANK_INDEX)];
}

} // namespace

void CChannelList::DeleteChannelRecords(const std::vector<int>& records) {
    if (records.empty())
        return;
    std::vector<char> gone(Idx(m_db.m_capacity), 0);
    for (int c : records)
        if (c >= 0 && c < m_db.m_capacity)
            gone[Idx(c)] = 1;

    // Favourites: only the deleted channels' own entries go (matched by
    // record), so a channel that shares a service ID keeps its groups.
    if (m_db.m_favs.size() >= Idx(FAV_GROUPS * FAV_PER_GROUP) &&
        m_db.m_favs.size() > Idx(FAV_BLANK_INDEX)) {
        for (int g = 0; g < FAV_GROUPS; ++g) {
            int closed = 0;
            for (int q = g * FAV_PER_GROUP; q < (g + 1) * FAV_PER_GROUP;) {
                const int f = ChannelDb::GetFavField(m_db.m_favs[Idx(q)], FAV_CHANNEL);
                if (f < m_db.m_capacity && gone[Idx(f)] && closed < FAV_PER_GROUP) {
                    CloseGroupUp(m_db, g, q);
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
    const int places = std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size()));
    if (places > 0) {
        const OrderEntry lastEntry = m_db.m_order[Idx(places - 1)];
        const int lastChannel = ChannelDb::GetOrderField(lastEntry, ORD_CHANNEL);
        const OrderEntry filler =
            lastChannel < m_db.m_capacity ? ChannelDb::Swap32(ORDER_EMPTY) : lastEntry;
        int to = 0;
        for (int from = 0; from < places; ++from) {
            const OrderEntry e = m_db.m_order[Idx(from)];
            const int c = ChannelDb::GetOrderField(e, ORD_CHANNEL);
            if (c < m_db.m_capacity && gone[Idx(c)])
                continue;
            m_db.m_order[Idx(to++)] = e;
        }
        while (to < places)
            m_db.m_order[Idx(to++)] = filler;
    }

    for (int c : records)
        if (ChannelRecord* r = m_db.Channel(c))
            r->tpNumber = 0;
}

void CChannelList::DeleteSelectedChannels(bool scrollAfter) {
    m_host.EnableUndo(false);
    if (std::atoi(m_list.GetItemText(m_state.chClickedRow, 0).c_str()) == 0)
        return;
    // Every row's record is found before anything moves in the order list.
    std::vector<int> records;
    int highest = -1;
    for (int r = m_list.GetItemCount() - 1; r >= 0; --r) {
        if (!m_list.GetItemState(r, plat::LVIS_SELECTED))
            continue;
        if (highest < 0)
            highest = r;
        int slot = 0;
        const int c = ChannelOfRow(r, slot);
        if (c >= 0)
            records.push_back(c);
    }
    DeleteChannelRecords(records);

    m_host.FavList().FillFavList(m_state.favGroup);
    m_list.DeleteAllItems();
    if (m_state.allChannelsMode) {
        ShowAllChannels();
    } else if (m_state.tpView) {
        CTpList& tps = m_host.TpList();
        const int kept = m_state.selTpRow;
        m_state.allChannelsMode = 0;
        m_state.tpView = 0;
        m_state.satView = 1;
        m_list.DeleteAllItems();
        tps.FillTpList(false);
        m_state.allChannelsShown = 0;
        m_state.channelRows = 0;
        m_list.DeleteAllItems();
        m_state.tpView = 1;
        m_state.selTpRow = static_cast<std::uint16_t>(kept);
        FillChannelList();
        tps.Control().SetItemState(kept, plat::LVIS_SELECTED | plat::LVIS_FOCUSED,
                                   plat::LVIS_SELECTED | plat::LVIS_FOCUSED);
        if (kept > 2)
            tps.Control().ScrollLines(kept - 2);
    } else if (m_state.satView) {
        m_state.allChannelsMode = 0;
        m_state.tpView = 0;
        m_state.satView = 1;
        m_host.TpList().FillTpList(true);
    } else {
        ShowAllChannels();
    }
    if (scrollAfter && highest >= 0)
        m_list.Scroll(0, 15 * highest - 30);
}
