// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/channel_list.h"

#include "db/channel_db.h"
#include "dialogs/channel_setting_dlg.h"
#include "editing/ordering/order_rows.h"
#include "views/channel_text.h"
#include "views/fav_list.h"
#include "views/list_colours.h"
#include "views/list_columns.h"
#include "views/list_rows.h"
#include "views/tp_list.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Fills the list from the order table and leads from a row back to its record. A fill walks the
// order slots, drops those that list no channel, belong to another TP or fail Find, and inserts
// the rest at m_state.channelRows, storing the slot in the row's item data. Clicks, colours and
// edits then go from row to slot to order entry to record, so they do not depend on the cell
// texts. Whoever starts a new fill must clear the list and reset channelRows first.
void CChannelList::InsertChannelRow(int row, int no, int orderSlot, int channel) {
    const ChannelRecord& r = *m_db.Channel(channel);
    const int tp = ChannelDb::Swap16(r.tpNumber);
    const ChannelRowSource source{m_db, no, r, m_db.m_order[Idx(orderSlot)], tp, SatOfTp(m_db, tp)};
    const int at = m_list.InsertItem(row, CHANNEL_COLUMNS[0].cell(source));
    for (int col = 1; col < CH_COL_COUNT; ++col)
        m_list.SetItemText(at, col, CHANNEL_COLUMNS[col].cell(source));
    // The row map: the slot travels with the row through a header sort.
    m_list.SetItemData(at, orderSlot + 1);
}

// Filling never changes the database: a channel whose satellite has no name
// is not listed, and stays in the file as it is.
int CChannelList::ListedChannel(int s, bool skipBigSids) const {
    // The ordering tools list by the same rule.
    return ordering::ListedChannel(m_db, s, skipBigSids);
}

// Taking the smaller of the two sizes keeps each listed slot inside m_order. A capacity of 1000
// with 900 entries gives 899, so the fills visit slots 0 to 898; an empty table gives -1 and their
// loops do not run.
int CChannelList::OrderSlotsListed() const {
    // The last slot is never listed.
    return std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size())) - 1;
}

// Neither channelRows nor satViewNo is reset here: successive calls, one per TP, continue both the
// rows and the numbering.
void CChannelList::AppendTpChannels() {
    if (m_db.m_channels.empty() || m_host.TpList().Control().GetItemCount() == 0)
        return;
    m_state.selTpNumber = m_host.TpList().SelectedTpNumber();
    const int slots = OrderSlotsListed();
    for (int s = 0; s < slots; ++s) {
        int c = ListedChannel(s, true);
        if (c < 0)
            continue;
        if (ChannelDb::Swap16(m_db.Channel(c)->tpNumber) != m_state.selTpNumber)
            continue;
        // A channel Find leaves out keeps its "No", unseen.
        if (PassesFilter(c)) {
            InsertChannelRow(m_state.channelRows, m_state.satViewNo, s, c);
            ++m_state.channelRows;
        }
        ++m_state.satViewNo;
    }
}

void CChannelList::FillChannelList() {
    // An empty TP list stops the fill even in the All Channels view, which then stays empty.
    if (m_db.m_channels.empty() || m_host.TpList().Control().GetItemCount() == 0)
        return;
    m_state.selTpNumber = m_host.TpList().SelectedTpNumber();
    const int slots = OrderSlotsListed();
    int no = 1;
    for (int s = 0; s < slots; ++s) {
        int c = ListedChannel(s, false);
        if (c < 0)
            continue;
        if (!m_state.allChannelsMode &&
            ChannelDb::Swap16(m_db.Channel(c)->tpNumber) != m_state.selTpNumber)
            continue;
        if (PassesFilter(c)) {
            InsertChannelRow(m_state.channelRows, no, s, c);
            ++m_state.channelRows;
        }
        // Counted whether or not Find let the channel through: if the second of three channels is
        // left out, the rows read 1 and 3 while channelRows ends at 2.
        ++no;
    }
}

void CChannelList::ShowAllChannels() {
    m_state.channelRows = 0;
    m_state.allChannelsShown = 1;
    // Must be set before the fill, which reads it to decide whether to skip the TP test.
    m_state.allChannelsMode = 1;
    m_state.satView = 0;
    m_state.tpView = 0;
    m_list.DeleteAllItems();
    FillChannelList();
    m_host.UpdateChannelCountLabel();
}

int CChannelList::SlotOfRow(int row) const {
    if (row < 0 || row >= m_list.GetItemCount())
        return -1;
    // Item data holds the slot plus one, so 0 is free to mean no slot: 8 reads back as slot 7, and
    // 0 as -1.
    return static_cast<int>(m_list.GetItemData(row)) - 1;
}

int CChannelList::ChannelOfRow(int row, int& slotOut) const {
    const int s = SlotOfRow(row);
    const int capacity = std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size()));
    // A row without a usable slot is given the capacity as its channel number, so the one test
    // below turns away a bad slot, an order entry pointing past the records and a record that is
    // absent.
    const int c = s >= 0 && s < capacity
                      ? ChannelDb::GetOrderField(m_db.m_order[Idx(s)], ORD_CHANNEL)
                      : m_db.m_capacity;
    if (c >= m_db.m_capacity || !m_db.Channel(c)) {
        slotOut = m_db.m_capacity;
        return -1;
    }
    slotOut = s;
    return c;
}

std::vector<int> CChannelList::RowsOfRecords(const std::vector<int>& records) const {
    // Marking the wanted records first lets a single pass over the rows answer for all of them.
    // Duplicates in the input do no harm, and the result comes out in row order.
    std::vector<char> wanted(Idx(std::max(m_db.m_capacity, 0)), 0);
    for (int c : records)
        if (c >= 0 && c < m_db.m_capacity)
            wanted[Idx(c)] = 1;
    std::vector<int> rows;
    const int n = m_list.GetItemCount();
    for (int r = 0; r < n; ++r) {
        int slot = 0;
        const int c = ChannelOfRow(r, slot);
        if (c >= 0 && wanted[Idx(c)])
            rows.push_back(r);
    }
    return rows;
}

// If rows 4 and 5 stand for slots 10 and 12, they must still do so after a move, because the
// entries inside those slots were exchanged. Had the slots travelled with the rows, ChannelOfRow
// would find the other row's channel.
void CChannelList::KeepSlotsInPlace(int a, int b, int slotA, int slotB) {
    m_list.SetItemData(a, slotA + 1);
    m_list.SetItemData(b, slotB + 1);
}

long CChannelList::OnClick(const plat::Notification& n) {
    if (n.item == -1)
        return 0;
    m_list.SetFocus();
    // The number is kept beside the row index because Find can shift rows, and SetFilter uses it
    // to locate the channel again.
    m_state.chClickedNo = std::atoi(m_list.GetItemText(n.item, 0).c_str());
    m_state.chClickedRow = n.item;
    return 0;
}

long CChannelList::OnItemChanged(const plat::Notification&) {
    m_host.UpdateChannelCountLabel();
    return 0;
}

long CChannelList::OnDoubleClick(const plat::Notification& n) {
    if (n.item == -1)
        return 0;
    m_state.chClickedNo = std::atoi(m_list.GetItemText(n.item, 0).c_str());
    // The row's own order slot tells it from a channel alike in every cell.
    int slot = 0;
    m_state.editChannel = ChannelOfRow(n.item, slot);
    if (m_state.editChannel < 0)
        return 0;
    CChannelSettingDlg& dlg = m_host.ChannelSettingDlg();
    dlg.m_editChannel = m_state.editChannel;
    if (dlg.DoModal() != plat::IDOK)
        return 0;
    // Looked up again after the dialog closes, so a record that can no longer be found ends the
    // update.
    const ChannelRecord* r = m_db.Channel(m_state.editChannel);
    if (!r)
        return 0;
    m_list.SetItemText(n.item, CH_COL_NAME,
                       std::string(r->name, strnlen(r->name, CHANNEL_NAME_LEN)));
    const int tp = ChannelDb::Swap16(r->tpNumber);
    // The 0 stands in for the row's number, which the Lock cell does not read.
    const ChannelRowSource source{m_db, 0, *r, m_db.m_order[Idx(slot)], tp, SatOfTp(m_db, tp)};
    m_list.SetItemText(n.item, CH_COL_LOCK, CHANNEL_COLUMNS[CH_COL_LOCK].cell(source));
    m_host.FavList().FillFavList(m_state.favGroup);
    return 0;
}

long CChannelList::OnKeyDown(const plat::Notification& n) {
    if (n.key == plat::VK_DELETE)
        DeleteSelectedChannels(false);
    return 0;
}

plat::CellColors CChannelList::DrawColors(int row, int col) const {
    // Light as the "TV/Radio" cell reads "Radio": every service type but TV.
    int slot = 0;
    const int c = ChannelOfRow(row, slot);
    // The check on c also guards the record access; a row without a channel gets the ordinary
    // background.
    const bool radio =
        c >= 0 && ChannelDb::GetChannelFlag(m_db.Channel(c)->flags, CHF_SERVICE_TYPE) != 1;
    const plat::ColorRef back = radio ? RGB_RADIO_BK : RGB_LIST_BK;
    const plat::ColorRef text = col == CH_COL_SID    ? RGB_SID_TEXT
                                : col == CH_COL_NAME ? RGB_NAME_TEXT
                                                     : RGB_LIST_TEXT;
    return {text, back};
}

void CChannelList::OnScrollTimer(int id) {
    m_list.ScrollLines(id == TIMER_SCROLL_UP ? -1 : 1);
}

long CChannelList::OnColumnClick(const plat::Notification& n) {
    SortByHeader(m_list, m_state, SORT_CHANNEL_LIST, n.subItem, m_state.chClickedRow);
    return 0;
}
