// The channel Up and Down buttons: the selected channels move one place, in
// the list and in the order table together, and the list scrolls a line
// when a moved row would leave the visible part.

#include "views/channel_list.h"

#include "db/channel_db.h"
#include "views/list_rows.h"

#include "platform/types.h"

#include <cstdlib>
#include <utility>

void CChannelList::MoveChannelsDown() {
    if (!m_state.allChannelsShown || m_list.GetSelectedCount() == 0 || MoveRefusedByFilter())
        return;
    const int n = m_list.GetItemCount();
    for (int r = n - 1; r >= 0; --r) {
        if (!IsSelected(m_list, r))
            continue;
        // The bottom-most selected row is met first: at the end, nothing moves.
        if (r + 1 == n)
            return;
        int slot = 0, nextSlot = 0;
        if (ChannelOfRow(r, slot) < 0 || ChannelOfRow(r + 1, nextSlot) < 0)
            continue;
        std::swap(m_db.m_order[Idx(slot)], m_db.m_order[Idx(nextSlot)]);
        SwapRowsKeepNo(m_list, r, r + 1);
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_list.SetFocus();
        if (m_list.IsLastFullyVisible(r))
            m_list.ScrollLines(1);
    }
    m_host.EnableUndo(false);
}

void CChannelList::MoveChannelsUp() {
    if (!m_state.allChannelsShown || m_list.GetSelectedCount() == 0 || MoveRefusedByFilter())
        return;
    const int n = m_list.GetItemCount();
    for (int r = 0; r < n; ++r) {
        if (!IsSelected(m_list, r))
            continue;
        if (r == 0)
            return;
        int slot = 0, prevSlot = 0;
        if (ChannelOfRow(r, slot) < 0 || ChannelOfRow(r - 1, prevSlot) < 0)
            continue;
        std::swap(m_db.m_order[Idx(slot)], m_db.m_order[Idx(prevSlot)]);
        SwapRowsKeepNo(m_list, r, r - 1);
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_list.SetFocus();
        if (m_list.GetTopIndex() == r)
            m_list.ScrollLines(-1);
    }
    m_host.EnableUndo(false);
}
