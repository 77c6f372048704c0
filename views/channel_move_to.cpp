// "move to" with "Go" or Enter, and its Undo: the selected channels of the
// All Channels view move by the same distance, the channels in between
// closing the gaps in their order.

#include "views/channel_list.h"
#include "views/list_rows.h"

#include "db/channel_db.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <cstdlib>
#include <string>
#include <vector>

void CChannelList::MoveSelectedChannelsTo(int target) {
    if (!m_state.allChannelsShown || target <= 0 || !m_state.allChannelsMode ||
        m_list.GetSelectedCount() == 0 || MoveRefusedByFilter())
        return;
    const int n = m_list.GetItemCount();
    std::vector<unsigned>& rows = m_state.moveRows;
    rows.clear();
    rows.reserve(100);
    for (int r = m_list.GetNextSelected(-1); r >= 0; r = m_list.GetNextSelected(r))
        rows.push_back(static_cast<unsigned>(r));
    m_state.moveCount = static_cast<int>(rows.size());
    const int s0 = static_cast<int>(rows.front());
    const int sL = static_cast<int>(rows.back());
    const int d = target - s0 - 1;
    m_state.moveDistance = d;
    if (d == 0)
        return;
    if (d > 0 && d >= n - sL) { // sL + d >= n, for every d a typed number gives
        plat::MessageBox("Max channel is " + std::to_string(n));
        return;
    }

    // Each row of the affected range reaches its order place through its "No".
    const int from = d > 0 ? s0 : s0 + d;
    const int to = d > 0 ? sL + d : sL;
    std::vector<unsigned> place(Idx(to - from + 1));
    for (int r = from; r <= to; ++r) {
        const auto no = static_cast<std::size_t>(std::atoi(m_list.GetItemText(r, 0).c_str()));
        if (no >= m_state.rowToOrderSlot.size())
            return; // a row no fill made: nothing moves
        place[Idx(r - from)] = m_state.rowToOrderSlot[no];
    }
    auto at = [&](int r) -> OrderEntry& { return m_db.m_order[place[Idx(r - from)]]; };
    if (d > 0) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const int r = static_cast<int>(*it);
            const OrderEntry kept = at(r);
            for (int k = 0; k < d; ++k)
                at(r + k) = at(r + k + 1);
            at(r + d) = kept;
        }
    } else {
        for (unsigned u : rows) {
            const int r = static_cast<int>(u);
            const OrderEntry kept = at(r);
            for (int k = 0; k > d; --k)
                at(r + k) = at(r + k - 1);
            at(r + d) = kept;
        }
    }

    ShowAllChannels();
    for (unsigned r : rows)
        m_list.SetItemState(static_cast<int>(r) + d, SELECTED_AND_FOCUSED, SELECTED_AND_FOCUSED);
    m_list.Scroll(0, (s0 + d - 2) * 15);
    m_host.EnableUndo(true);
    m_list.SetFocus();
}

void CChannelList::UndoMove() {
    if (m_state.moveRows.empty() || MoveRefusedByFilter())
        return;
    for (int r = m_list.GetNextSelected(-1); r >= 0; r = m_list.GetNextSelected(r))
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
    for (unsigned r : m_state.moveRows)
        m_list.SetItemState(static_cast<int>(r) + m_state.moveDistance, SELECTED_AND_FOCUSED,
                            SELECTED_AND_FOCUSED);
    MoveSelectedChannelsTo(static_cast<int>(m_state.moveRows.front()) + 1);
}
