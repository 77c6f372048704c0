// SPDX-License-Identifier: GPL-3.0-or-later
// The channel Up and Down buttons: the selected channels move one place, in
// the list and in the order table together, and the list scrolls a line
// when a moved row would leave the visible part.

#include "views/channel_list.h"

#include "editing/channel_edits.h"
#include "editing/edit_session.h"
#include "views/list_rows.h"

#include "platform/types.h"

void CChannelList::MoveChannelsDown() {
    if (!m_state.allChannelsShown || m_list.GetSelectedCount() == 0 || MoveRefusedByView())
        return;
    const int n = m_list.GetItemCount();
    EditScope step(m_host.Edits(),
                   "Move " + CountText(Idx(m_list.GetSelectedCount()), "channel", "channels") +
                       " down");
    for (int r = n - 1; r >= 0; --r) {
        if (!IsSelected(m_list, r))
            continue;
        // The bottom-most selected row is met first: at the end, nothing moves.
        if (r + 1 == n)
            return;
        int slot = 0, nextSlot = 0;
        if (ChannelOfRow(r, slot) < 0 || ChannelOfRow(r + 1, nextSlot) < 0)
            continue;
        m_host.Edits().Apply(SwapOrderEntries, slot, nextSlot);
        SwapRowsKeepNo(m_list, r, r + 1);
        KeepSlotsInPlace(r, r + 1, slot, nextSlot);
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_list.SetFocus();
        if (m_list.IsLastFullyVisible(r))
            m_list.ScrollLines(1);
    }
}

void CChannelList::MoveChannelsUp() {
    if (!m_state.allChannelsShown || m_list.GetSelectedCount() == 0 || MoveRefusedByView())
        return;
    const int n = m_list.GetItemCount();
    EditScope step(m_host.Edits(),
                   "Move " + CountText(Idx(m_list.GetSelectedCount()), "channel", "channels") +
                       " up");
    for (int r = 0; r < n; ++r) {
        if (!IsSelected(m_list, r))
            continue;
        if (r == 0)
            return;
        int slot = 0, prevSlot = 0;
        if (ChannelOfRow(r, slot) < 0 || ChannelOfRow(r - 1, prevSlot) < 0)
            continue;
        m_host.Edits().Apply(SwapOrderEntries, slot, prevSlot);
        SwapRowsKeepNo(m_list, r, r - 1);
        KeepSlotsInPlace(r, r - 1, slot, prevSlot);
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_list.SetFocus();
        if (m_list.GetTopIndex() == r)
            m_list.ScrollLines(-1);
    }
}
