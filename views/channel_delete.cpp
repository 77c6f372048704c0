// SPDX-License-Identifier: GPL-3.0-or-later
// "Ch Delete" and the Delete key of the channel list: the selected channels
// leave the database, and the view that was shown is filled again.

#include "views/channel_list.h"
#include "views/list_rows.h"

#include "db/channel_db.h"
#include "editing/channel_edits.h"
#include "views/fav_list.h"
#include "views/tp_list.h"

#include "platform/types.h"

#include <vector>

// Gathers the records behind the selected rows, removes them in a single edit and rebuilds what
// was on screen. The refill redraws the favourites first, then lets the mode flags in m_state
// choose between all channels, one TP and one satellite, falling back to all channels when none is
// set.
void CChannelList::DeleteSelectedChannels(bool scrollAfter) {
    if (m_state.chClickedRow < 0 || m_state.chClickedRow >= m_list.GetItemCount())
        return;
    // Every row's record is found before anything moves in the order list.
    std::vector<int> records;
    int highest = -1;
    for (int r = m_list.GetItemCount() - 1; r >= 0; --r) {
        if (!m_list.GetItemState(r, plat::LVIS_SELECTED))
            continue;
        // Rows are visited from the bottom up, so the first selected one met is the highest.
        if (highest < 0)
            highest = r;
        int slot = 0;
        const int c = ChannelOfRow(r, slot);
        if (c >= 0)
            records.push_back(c);
    }
    m_host.Edits().Apply(DeleteChannels, records);
    m_list.DeleteAllItems();
    RefillAfterEdit();
    if (scrollAfter && highest >= 0)
        m_list.Scroll(0, 15 * highest - 30);
}

void CChannelList::RefillAfterEdit() {
    m_host.FavList().FillFavList(m_state.favGroup);
    m_list.DeleteAllItems();
    if (m_state.allChannelsMode) {
        ShowAllChannels();
    } else if (m_state.tpView) {
        CTpList& tps = m_host.TpList();
        const int kept = m_state.selTpRow;
        m_state.allChannelsMode = 0;
        m_state.tpView = 0;
        // satView stays 1 when tpView is set again below, so both flags are on in a TP view and
        // tpView has to be tested before satView.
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
        // Row 10 asks for 8 lines, two short of its own index; rows 0 to 2 ask for none.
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
}
