// The Up and Down buttons: the selected channels (All Channels view only)
// or favourites move one place, in the list and in theDb together, and the
// list scrolls a line when a moved row would leave the visible part.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "views/main_state.h"

#include "platform/types.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t SELECTED_AND_FOCUSED = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;

bool IsSelected(const plat::ListView& list, int row) {
    return list.GetItemState(row, plat::LVIS_SELECTED) != 0;
}

std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

} // namespace

// Walks from the bottom up so that a selected block moves as one. With rows 2 and 3 of five
// selected, 3 changes places with 4, then 2 with 3; walking down instead would carry the entry of
// row 2 on to row 4.
void CMainDlg::MoveChannelsDown() {
    if (!m_allChannelsShown || m_channelList.GetSelectedCount() == 0)
        return;
    const int n = m_channelList.GetItemCount();
    for (int r = n - 1; r >= 0; --r) {
        if (!IsSelected(m_channelList, r))
            continue;
        // The bottom-most selected row is met first: at the end, nothing moves.
        if (r + 1 == n)
            return;
        int slot = 0, nextSlot = 0;
        // Both rows must resolve to a slot before anything is exchanged; a pair that does not is
        // skipped, which keeps the rows and m_order in step.
        if (FindChannelForRow(r, std::atoi(m_channelList.GetItemText(r, 2).c_str()), slot) < 0 ||
            FindChannelForRow(r + 1, std::atoi(m_channelList.GetItemText(r + 1, 2).c_str()),
                              nextSlot) < 0)
            continue;
        std::swap(theDb.m_order[Idx(slot)], theDb.m_order[Idx(nextSlot)]);
        SwapRowsKeepNo(m_channelList, r, r + 1);
        // The exchange took the row state along, so the moved entry is still selected at r + 1;
        // what came up into row r loses selection and focus.
        m_channelList.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_channelList.SetFocus();
        if (m_channelList.IsLastFullyVisible(r))
            m_channelList.ScrollLines(1);
    }
    // Not reached when the last row is selected: nothing moved then, and the undo state stays as
    // it was.
    EnableUndo(false);
}

void CMainDlg::MoveChannelsUp() {
    if (!m_allChannelsShown || m_channelList.GetSelectedCount() == 0)
        return;
    const int n = m_channelList.GetItemCount();
    for (int r = 0; r < n; ++r) {
        if (!IsSelected(m_channelList, r))
            continue;
        // Going down from the top lets a block move up whole, and row 0 is visited first, so this
        // leaves before any exchange.
        if (r == 0)
            return;
        int slot = 0, prevSlot = 0;
        if (FindChannelForRow(r, std::atoi(m_channelList.GetItemText(r, 2).c_str()), slot) < 0 ||
            FindChannelForRow(r - 1, std::atoi(m_channelList.GetItemText(r - 1, 2).c_str()),
                              prevSlot) < 0)
            continue;
        std::swap(theDb.m_order[Idx(slot)], theDb.m_order[Idx(prevSlot)]);
        SwapRowsKeepNo(m_channelList, r, r - 1);
        m_channelList.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_channelList.SetFocus();
        if (m_channelList.GetTopIndex() == r)
            m_channelList.ScrollLines(-1);
    }
    EnableUndo(false);
}

void CMainDlg::MoveFavsDown() {
    BringFavRowsInStep();
    const int n = m_favList.GetItemCount();
    // The clicked row only decides whether anything happens; the rows that move are the selected
    // ones.
    if (g_favClickedRow < 0 || g_favClickedRow >= n - 1)
        return;
    // Maps a list row to its index in m_favs, as neighbours in the list need not be neighbours
    // there: with slots 4, 7 and 9, moving row 0 down exchanges m_favs[4] and m_favs[7]. The
    // exchange swaps contents, not slots, so one lookup serves the whole loop.
    const std::vector<int> listed = FavListingSlots(g_favGroup);
    for (int r = n - 1; r >= 0; --r) {
        if (!IsSelected(m_favList, r))
            continue;
        if (r + 1 == n)
            return;
        if (Idx(r + 1) >= listed.size())
            continue;
        std::swap(theDb.m_favs[Idx(listed[Idx(r)])], theDb.m_favs[Idx(listed[Idx(r + 1)])]);
        SwapRowsKeepNo(m_favList, r, r + 1);
        m_favList.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_favList.SetFocus();
        if (m_favList.IsLastFullyVisible(r))
            m_favList.ScrollLines(1);
    }
}

void CMainDlg::MoveFavsUp() {
    BringFavRowsInStep();
    const int n = m_favList.GetItemCount();
    if (g_favClickedRow <= 0 || g_favClickedRow >= n)
        return;
    const std::vector<int> listed = FavListingSlots(g_favGroup);
    for (int r = 0; r < n; ++r) {
        if (!IsSelected(m_favList, r))
            continue;
        if (r == 0)
            return;
        // r is the larger of the two indexes, so this check covers r - 1 as well.
        if (Idx(r) >= listed.size())
            continue;
        std::swap(theDb.m_favs[Idx(listed[Idx(r)])], theDb.m_favs[Idx(listed[Idx(r - 1)])]);
        SwapRowsKeepNo(m_favList, r, r - 1);
        m_favList.SetItemState(r, 0, SELECTED_AND_FOCUSED);
        m_favList.SetFocus();
        if (m_favList.GetTopIndex() == r)
            m_favList.ScrollLines(-1);
    }
}
