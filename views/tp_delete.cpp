// "TP Delete" and the Delete key of the TP list.

#include "views/tp_list.h"

#include "db/channel_db.h"
#include "views/channel_list.h"
#include "views/fav_list.h"

#include "platform/types.h"

#include <cstdlib>
#include <vector>

void CTpList::DeleteSelectedTp() {
    if (m_list.GetItemCount() == 0 || m_list.GetNextSelected(-1) < 0)
        return;
    const int row = m_state.selTpRow;
    const int n = std::atoi(m_list.GetItemText(row, 0).c_str());
    if (n < 1 || n > MAX_TPS || m_db.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return;

    // The TP's own channels go, whatever view the channel list shows: in
    // the All Channels view its rows are every channel of the database.
    CChannelList& channels = m_host.ChannelList();
    std::vector<int> records;
    for (int c = 0; c < m_db.m_capacity; ++c)
        if (const ChannelRecord* r = m_db.Channel(c))
            if (ChannelDb::Swap16(r->tpNumber) == n)
                records.push_back(c);
    m_host.EnableUndo(false);
    channels.DeleteChannelRecords(records);
    m_host.FavList().FillFavList(m_state.favGroup);

    TpRecord& tp = m_db.m_tps[static_cast<std::size_t>(n - 1)];
    tp.symbolRate = 0;
    tp.satIndex = 0;
    tp.reserved5 = 0;
    tp.SetModeWord(ChannelDb::SetTpMode(tp.ModeWord(), 8));

    // The channel list shows the satellite view after the refill, and the
    // flags say so (Up and Down act in the All Channels view only).
    m_state.allChannelsMode = 0;
    m_state.allChannelsShown = 0;
    m_state.tpView = 0;
    m_state.satView = 1;
    channels.Control().DeleteAllItems();
    FillTpList(true);
    m_list.Scroll(0, 15 * row - 30);
    m_host.EnableUndo(false);
    m_host.UpdateChannelCountLabel();
}

long CTpList::OnKeyDown(const plat::Notification& n) {
    if (n.key == plat::VK_DELETE)
        DeleteSelectedTp();
    return 0;
}
