// SPDX-License-Identifier: GPL-3.0-or-later
// The favourite Up and Down buttons: the selected favourites move one place
// in their group, in the list and in the favourites table together.

#include "views/fav_list.h"

#include "editing/edit_session.h"
#include "editing/fav_edits.h"
#include "views/list_rows.h"

#include "platform/types.h"

#include <vector>

// Moves the selected favourites one place down or up, changing table and rows together. Both
// methods first bring the rows back to stored order, because row r is then matched with listed[r],
// the table index of its entry. Swaps go between neighbouring listed entries, so with listed slots
// 5 and 8 row 0 trades with 8 and hidden entries between stay put.
void CFavList::MoveFavsDown() {
    BringFavRowsInStep();
    const int n = m_list.GetItemCount();
    if (m_state.favClickedRow < 0 || m_state.favClickedRow >= n - 1)
        return;
    const std::vector<int> listed = FavListingSlots(m_state.favGroup);
    EditScope step(m_host.Edits(),
                   "Move " + CountText(Idx(m_list.GetSelectedCount()), "favourite", "favourites") +
                       " down");
    // Bottom up, so a moved row is not met again: rows 1 and 2 go to 2 and 3.
    for (int r = n - 1; r >= 0; --r) {
        if (!IsSelected(m_list, r))
            continue;
        // The last row is visited first, so when it is selected nothing has moved yet and the
        // whole selection stays.
        if (r + 1 == n)
            return;
        if (Idx(r + 1) >= listed.size())
            continue;
        m_host.Edits().Apply(SwapFavEntries, listed[Idx(r)], listed[Idx(r + 1)]);
        SwapRowsKeepNo(m_list, r, r + 1);
        // The entries moved, not the places: each row keeps its place's entry.
        m_list.SetItemData(r, listed[Idx(r)] + 1);
        m_list.SetItemData(r + 1, listed[Idx(r + 1)] + 1);
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_list.SetFocus();
        if (m_list.IsLastFullyVisible(r))
            m_list.ScrollLines(1);
    }
}

void CFavList::MoveFavsUp() {
    BringFavRowsInStep();
    const int n = m_list.GetItemCount();
    if (m_state.favClickedRow <= 0 || m_state.favClickedRow >= n)
        return;
    const std::vector<int> listed = FavListingSlots(m_state.favGroup);
    EditScope step(m_host.Edits(),
                   "Move " + CountText(Idx(m_list.GetSelectedCount()), "favourite", "favourites") +
                       " up");
    // Top down here, so rows 1 and 2 go to 0 and 1 without either moving twice.
    for (int r = 0; r < n; ++r) {
        if (!IsSelected(m_list, r))
            continue;
        if (r == 0)
            return;
        if (Idx(r) >= listed.size())
            continue;
        m_host.Edits().Apply(SwapFavEntries, listed[Idx(r)], listed[Idx(r - 1)]);
        SwapRowsKeepNo(m_list, r, r - 1);
        // Item data must keep rising down the list, or BringFavRowsInStep would take it for sorted
        // and refill.
        m_list.SetItemData(r, listed[Idx(r)] + 1);
        m_list.SetItemData(r - 1, listed[Idx(r - 1)] + 1);
        m_list.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_list.SetFocus();
        if (m_list.GetTopIndex() == r)
            m_list.ScrollLines(-1);
    }
}
