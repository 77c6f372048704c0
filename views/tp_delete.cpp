// SPDX-License-Identifier: GPL-3.0-or-later
// "TP Delete" and the Delete key of the TP list.

#include "views/tp_list.h"

#include "db/channel_db.h"
#include "editing/edit_session.h"
#include "editing/tp_edits.h"
#include "views/channel_list.h"
#include "views/fav_list.h"

#include "platform/types.h"

#include <cstdlib>

void CTpList::DeleteSelectedTp() {
    if (m_list.GetItemCount() == 0 || m_list.GetNextSelected(-1) < 0)
        return;
    const int row = m_state.selTpRow;
    const int n = static_cast<int>(m_list.GetItemData(row));
    if (n < 1 || n > MAX_TPS || m_db.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return;

    // The TP's own channels go, whatever view the channel list shows: in
    // the All Channels view its rows are every channel of the database.
    CChannelList& channels = m_host.ChannelList();
    m_host.Edits().Apply(DeleteTp, n);
    m_host.FavList().FillFavList(m_state.favGroup);

    // The channel list shows the satellite view after the refill, and the
    // flags say so (Up and Down act in the All Channels view only).
    m_state.allChannelsMode = 0;
    m_state.allChannelsShown = 0;
    m_state.tpView = 0;
    m_state.satView = 1;
    channels.Control().DeleteAllItems();
    FillTpList(true);
    m_list.Scroll(0, 15 * row - 30);
    m_host.UpdateChannelCountLabel();
}

long CTpList::OnKeyDown(const plat::Notification& n) {
    if (n.key == plat::VK_DELETE)
        DeleteSelectedTp();
    return 0;
}
