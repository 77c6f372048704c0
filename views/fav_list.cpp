// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/fav_list.h"

#include "db/channel_db.h"
#include "editing/fav_edits.h"
#include "views/channel_text.h"
#include "views/list_colours.h"
#include "views/list_columns.h"
#include "views/list_rows.h"

#include "platform/types.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fills the favourites list from one group's stretch of the favourites table and answers the
// list's clicks, keys and header sorts. FillFavList stores each entry's table index plus one as
// its row's item data. A header sort reorders rows without touching the table, so
// BringFavRowsInStep compares that item data to detect a sort, refills from the table and restores
// the marks. The current group and clicked row live in m_state, shared with the Up and Down moves.
std::string Num(int v) {
    return std::to_string(v);
}

} // namespace

void CFavList::FillFavList(int g) {
    if (m_db.m_channels.empty())
        return;
    // Cleared before the range check, so a group number outside 0 to FAV_GROUPS - 1 shows an empty
    // list, not the previous group's rows.
    m_list.DeleteAllItems();
    if (g < 0 || g >= FAV_GROUPS)
        return;
    const int orderSlots = std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size()));
    int skipped = 0;
    for (int s = g * FAV_PER_GROUP; s < g * FAV_PER_GROUP + FAV_PER_GROUP; ++s) {
        if (static_cast<std::size_t>(s) >= m_db.m_favs.size())
            break;
        const FavEntry fav = m_db.m_favs[static_cast<std::size_t>(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1) {
            ++skipped;
            continue;
        }
        const int c = ChannelDb::GetFavField(fav, FAV_CHANNEL);
        // An entry in use with this channel value ends the group's list, unlike a free entry,
        // which is only stepped over.
        if (c == 0xFFF)
            break;
        int slot = -1;
        for (int o = 0; o < orderSlots; ++o)
            if (ChannelDb::GetOrderField(m_db.m_order[static_cast<std::size_t>(o)], ORD_CHANNEL) ==
                c) {
                slot = o;
                break;
            }
        const ChannelRecord* r = m_db.Channel(c);
        // A row needs an order slot, a channel record and the group's bit in that slot's mask;
        // group 2 tests bit value 4. Rejected entries count as skipped so the numbers shown stay
        // without gaps.
        if (slot < 0 || !r ||
            !(ChannelDb::GetOrderField(m_db.m_order[static_cast<std::size_t>(slot)], ORD_FAV_MASK) &
              (1 << g))) {
            ++skipped;
            continue;
        }
        const int tp = ChannelDb::Swap16(r->tpNumber);
        const int sat = tp == 0 ? -1 : SatOfTp(m_db, tp);
        // The third place of the group with one skipped before it gets 2 - 1 + 1 = 2.
        int row =
            m_list.InsertItem(m_list.GetItemCount(), Num(s - g * FAV_PER_GROUP - skipped + 1));
        // The row map: the entry travels with the row through a header sort.
        m_list.SetItemData(row, s + 1);
        m_list.SetItemText(row, FAV_COL_SID,
                           Num(ChannelDb::Swap16(r->serviceId) + SidDisplayOffset(sat)));
        m_list.SetItemText(row, FAV_COL_NAME, FormatChannelName(r->name));
    }
}

std::vector<int> CFavList::FavListingSlots(int g) const {
    return ::FavListingSlots(m_db, g);
}

void CFavList::BringFavRowsInStep() {
    // The group lists its entries in stored order; rows whose entries are
    // out of that order mean the list was sorted since it was filled.
    const int rows = m_list.GetItemCount();
    // Freshly filled rows carry strictly rising item data; after a sort, values such as 3, 1, 2
    // fail at the first pair.
    bool inStep = true;
    for (int r = 1; r < rows && inStep; ++r)
        inStep = m_list.GetItemData(r - 1) < m_list.GetItemData(r);
    if (inStep)
        return;
    const std::uint32_t mask = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
    // Marks are keyed by entry, not row, because the refill deletes the rows and numbers them
    // anew.
    std::vector<std::pair<std::intptr_t, std::uint32_t>> marked;
    for (int r = 0; r < rows; ++r)
        if (std::uint32_t state = m_list.GetItemState(r, mask))
            marked.emplace_back(m_list.GetItemData(r), state);
    const bool clicked = m_state.favClickedRow >= 0 && m_state.favClickedRow < rows;
    const std::intptr_t clickedEntry = clicked ? m_list.GetItemData(m_state.favClickedRow) : 0;
    FillFavList(m_state.favGroup);
    for (int r = 0; r < m_list.GetItemCount(); ++r) {
        const std::intptr_t entry = m_list.GetItemData(r);
        for (const auto& [markedEntry, state] : marked)
            if (markedEntry == entry)
                m_list.SetItemState(r, state, mask);
        if (clicked && entry == clickedEntry)
            m_state.favClickedRow = r;
    }
}

// Compares the SID as shown, with its display offset already added.
plat::CellColors CFavList::DrawColors(int row, int) const {
    return {RGB_LIST_TEXT, std::atoi(m_list.GetItemText(row, FAV_COL_SID).c_str()) == 2
                               ? RGB_RADIO_BK
                               : RGB_LIST_BK};
}

long CFavList::OnClick(const plat::Notification& n) {
    m_state.favClickedRow = n.item;
    m_list.SetFocus();
    return 0;
}

long CFavList::OnKeyDown(const plat::Notification& n) {
    if (n.key == plat::VK_DELETE)
        RemoveFavourites();
    return 0;
}

long CFavList::OnColumnClick(const plat::Notification& n) {
    SortByHeader(m_list, m_state, SORT_FAV_LIST, n.subItem, m_state.favClickedRow);
    return 0;
}

long CFavList::OnGroupSelChange(const plat::Notification&) {
    m_state.favGroup = m_groupCombo.GetCurSel();
    FillFavList(m_state.favGroup);
    return 0;
}

long CFavList::OnGroupEditUpdate(const plat::Notification&) {
    RenameFavGroup();
    return 0;
}
