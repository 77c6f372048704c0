// SPDX-License-Identifier: GPL-3.0-or-later
// "move to" with "Go" or Enter: the selected channels of the All Channels
// view move by the same distance, the channels in between closing the gaps
// in their order.

#include "views/channel_list.h"
#include "views/list_rows.h"

#include "editing/channel_edits.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <vector>

void CChannelList::MoveSelectedChannelsTo(int target) {
    if (!m_state.allChannelsShown || target <= 0 || !m_state.allChannelsMode ||
        m_list.GetSelectedCount() == 0 || MoveRefusedByView())
        return;
    const int n = m_list.GetItemCount();
    std::vector<int> rows;
    for (int r = m_list.GetNextSelected(-1); r >= 0; r = m_list.GetNextSelected(r))
        rows.push_back(r);
    std::vector<int> rowSlots(Idx(n));
    for (int r = 0; r < n; ++r)
        rowSlots[Idx(r)] = SlotOfRow(r);
    const EditResult result = m_host.Edits().Apply(MoveChannelsTo, rowSlots, rows, target);
    if (result.refused) {
        plat::MessageBox(result.messages.front());
        return;
    }
    if (result.touched.channels.empty())
        return;
    const int d = target - rows.front() - 1;
    ShowAllChannels();
    for (int r : rows)
        m_list.SetItemState(r + d, SELECTED_AND_FOCUSED, SELECTED_AND_FOCUSED);
    m_list.Scroll(0, (rows.front() + d - 2) * 15);
    m_list.SetFocus();
}
