/*
 * Turns the order table into list rows, and rows back into channel records. Both fills walk the
 * order slots, pass each through the same test in ListedChannel, and note the slot under the row's
 * "No" before Find may hide the row. ChannelOfRow reads that note back from the "No" cell, so a
 * row's index never has to match its slot. The running count channelRows gives the next insert
 * position and carries over from one fill call to the next, so a caller that wants a fresh list
 * sets it to 0 and empties the list first.
 */
#include "views/channel_list.h"

#include "db/channel_db.h"
#include "dialogs/channel_setting_dlg.h"
#include "views/channel_text.h"
#include "views/fav_list.h"
#include "views/list_colours.h"
#include "views/list_rows.h"
#include "views/tp_list.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Num(int v) {
    return std::to_string(v);
}

// A slot no row is recorded with.
constexpr unsigned NO_SLOT = ~0u;

// Grows the map just far enough for the number. On an empty map, no = 3 makes four places: 0 to 2
// hold NO_SLOT and 3 holds s.
void RecordRowSlot(std::vector<unsigned>& slots, int no, int s) {
    const auto at = static_cast<std::size_t>(no);
    if (slots.size() <= at)
        slots.resize(at + 1, NO_SLOT);
    slots[at] = static_cast<unsigned>(s);
}

} // namespace

// Neither the slot nor the record is checked here: the fills call this only with a channel that
// ListedChannel has accepted for that slot.
void CChannelList::InsertChannelRow(int row, int no, int orderSlot, int channel) {
    const ChannelRecord& r = *m_db.Channel(channel);
    const int tp = ChannelDb::Swap16(r.tpNumber);
    const int sat = SatOfTp(m_db, tp);
    const OrderEntry entry = m_db.m_order[static_cast<std::size_t>(orderSlot)];
    const bool scrambled = ChannelDb::GetChannelFlag(r.flags, CHF_SCRAMBLED) != 0;
    const bool inGroup = ChannelDb::GetOrderField(entry, ORD_FAV_MASK) != 0;
    // The "F" mark comes from the favourite mask in the order entry, the "$" from the channel
    // record, so both must be at hand.
    const char* ca = scrambled && inGroup ? "$ F" : scrambled ? "$" : inGroup ? " F" : " ";

    int at = m_list.InsertItem(row, Num(no));
    m_list.SetItemText(at, 1, SatNameText(m_db, sat));
    m_list.SetItemText(at, 2, Num(ChannelDb::Swap16(r.serviceId) + SidDisplayOffset(sat)));
    m_list.SetItemText(at, 3, FormatChannelName(r.name));
    m_list.SetItemText(at, 4, ca);
    m_list.SetItemText(at, 5, ChannelDb::GetChannelFlag(r.flags, CHF_LOCKED) ? "O" : " ");
    m_list.SetItemText(at, 6, Num(ChannelDb::Swap16(r.videoPid)));
    m_list.SetItemText(at, 7, Num(ChannelDb::Swap16(r.audioPid)));
    m_list.SetItemText(at, 8, Num(ChannelDb::Swap16(r.pcrPid)));
    m_list.SetItemText(at, 9,
                       ChannelDb::GetChannelFlag(r.flags, CHF_SERVICE_TYPE) == 1 ? "TV" : "Radio");
    // FindChannelForRow reads this cell back, with the SID and the three PIDs, so their columns
    // and number format must stay in step with it.
    m_list.SetItemText(at, 10, Num(tp));
}

// Filling never changes the database: a channel whose satellite has no name
// is not listed, and stays in the file as it is.
int CChannelList::ListedChannel(int s, bool skipBigSids) const {
    // A channel number at or beyond the capacity marks an empty entry.
    const int c = ChannelDb::GetOrderField(m_db.m_order[static_cast<std::size_t>(s)], ORD_CHANNEL);
    if (c >= m_db.m_capacity)
        return -1;
    const ChannelRecord* r = m_db.Channel(c);
    if (!r)
        return -1;
    // Only the satellite view asks for this: SID 60000 is still listed there and 60001 is not,
    // while the other views show both.
    if (skipBigSids && ChannelDb::Swap16(r->serviceId) > 60000)
        return -1;
    const int tp = ChannelDb::Swap16(r->tpNumber);
    // DeleteChannelRecords frees a record by setting its TP number to 0.
    if (tp == 0)
        return -1;
    // A TP number beyond the table names no satellite.
    if (tp > MAX_TPS || m_db.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return -1;
    // TP numbers count from 1 and the table from 0, so TP 1 is entry 0.
    const std::uint8_t* name = m_db.SatName(m_db.m_tps[static_cast<std::size_t>(tp - 1)].satIndex);
    if (!name || name[0] == 0)
        return -1;
    return c;
}

// With a capacity of 10 and 12 stored entries this gives 9, so slots 0 to 8 are walked. An empty
// table gives -1, and the fill loops do not run.
int CChannelList::OrderSlotsListed() const {
    // The last slot is never listed.
    return std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size())) - 1;
}

void CChannelList::AppendTpChannels() {
    if (m_db.m_channels.empty() || m_host.TpList().Control().GetItemCount() == 0)
        return;
    m_state.selTpNumber = m_host.TpList().SelectedTpNumber();
    // While Find has let no row through yet, every call clears the map again. That drops only the
    // slots of hidden channels, so no visible row loses its own.
    if (m_state.channelRows == 0)
        m_state.shownRowToOrderSlot.clear();
    const int slots = OrderSlotsListed();
    for (int s = 0; s < slots; ++s) {
        int c = ListedChannel(s, true);
        if (c < 0)
            continue;
        if (ChannelDb::Swap16(m_db.Channel(c)->tpNumber) != m_state.selTpNumber)
            continue;
        RecordRowSlot(m_state.shownRowToOrderSlot, m_state.satViewNo, s);
        // A channel Find leaves out keeps its "No", unseen.
        if (PassesFilter(c)) {
            InsertChannelRow(m_state.channelRows, m_state.satViewNo, s, c);
            ++m_state.channelRows;
        }
        ++m_state.satViewNo;
    }
}

void CChannelList::FillChannelList() {
    // The All Channels view also stays empty when the TP list has no rows.
    if (m_db.m_channels.empty() || m_host.TpList().Control().GetItemCount() == 0)
        return;
    m_state.selTpNumber = m_host.TpList().SelectedTpNumber();
    const int slots = OrderSlotsListed();
    // The All Channels map is overwritten from 1 on instead, so its size may exceed the number of
    // channels listed.
    if (!m_state.allChannelsMode && m_state.channelRows == 0)
        m_state.shownRowToOrderSlot.clear();
    int no = 1;
    for (int s = 0; s < slots; ++s) {
        int c = ListedChannel(s, false);
        if (c < 0)
            continue;
        if (!m_state.allChannelsMode &&
            ChannelDb::Swap16(m_db.Channel(c)->tpNumber) != m_state.selTpNumber)
            continue;
        RecordRowSlot(
            m_state.allChannelsMode ? m_state.rowToOrderSlot : m_state.shownRowToOrderSlot, no, s);
        if (PassesFilter(c)) {
            InsertChannelRow(m_state.channelRows, no, s, c);
            ++m_state.channelRows;
        }
        // Counts hidden channels too: if Find hides the second of three, the rows show 1 and 3.
        ++no;
    }
}

// The mode is set before the fill, because FillChannelList chooses its TP test and its slot map by
// it.
void CChannelList::ShowAllChannels() {
    m_state.channelRows = 0;
    m_state.allChannelsShown = 1;
    m_state.allChannelsMode = 1;
    m_state.satView = 0;
    m_state.tpView = 0;
    m_list.DeleteAllItems();
    FillChannelList();
    m_host.UpdateChannelCountLabel();
}

// Channels alike in all compared cells cannot be told apart here: the one earliest in the order
// table is returned.
int CChannelList::FindChannelForRow(int row, int shownSid, int& slotOut) {
    // The row's cells are read once; the search then compares numbers only.
    const int tp = std::atoi(m_list.GetItemText(row, 10).c_str());
    const int vpid = std::atoi(m_list.GetItemText(row, 6).c_str());
    const int apid = std::atoi(m_list.GetItemText(row, 7).c_str());
    const int pcr = std::atoi(m_list.GetItemText(row, 8).c_str());
    // Undoes the shift InsertChannelRow added: with an offset of 10, a shown SID of 1010 is
    // compared as 1000.
    const int off = SidDisplayOffset(SatOfTp(m_db, tp));
    const int capacity = std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size()));
    for (int s = 0; s < capacity; ++s) {
        // Empty entries are stepped over, as the fills do: channels after a
        // gap are listed, so they must be found too.
        int c = ChannelDb::GetOrderField(m_db.m_order[static_cast<std::size_t>(s)], ORD_CHANNEL);
        if (c >= m_db.m_capacity)
            continue;
        const ChannelRecord* r = m_db.Channel(c);
        if (!r)
            continue;
        if (ChannelDb::Swap16(r->tpNumber) == tp &&
            shownSid - off == ChannelDb::Swap16(r->serviceId) &&
            vpid == ChannelDb::Swap16(r->videoPid) && apid == ChannelDb::Swap16(r->audioPid) &&
            pcr == ChannelDb::Swap16(r->pcrPid)) {
            slotOut = s;
            return c;
        }
    }
    slotOut = m_db.m_capacity;
    return -1;
}

int CChannelList::ChannelOfRow(int row, int& slotOut) {
    // The map holds slots, not records, so moving order entries makes it stale.
    // DeleteSelectedChannels therefore looks up all its rows before it changes the table.
    const std::vector<unsigned>& slots =
        m_state.allChannelsMode ? m_state.rowToOrderSlot : m_state.shownRowToOrderSlot;
    const int no = std::atoi(m_list.GetItemText(row, 0).c_str());
    // An empty or non-numeric cell reads as 0 and so goes to the search by cells.
    if (no < 1 || static_cast<std::size_t>(no) >= slots.size() ||
        slots[static_cast<std::size_t>(no)] == NO_SLOT)
        return FindChannelForRow(row, std::atoi(m_list.GetItemText(row, 2).c_str()), slotOut);
    const int s = static_cast<int>(slots[static_cast<std::size_t>(no)]);
    const int capacity = std::min<int>(m_db.m_capacity, static_cast<int>(m_db.m_order.size()));
    const int c = s < capacity ? ChannelDb::GetOrderField(m_db.m_order[static_cast<std::size_t>(s)],
                                                          ORD_CHANNEL)
                               : m_db.m_capacity;
    if (c >= m_db.m_capacity || !m_db.Channel(c)) {
        slotOut = m_db.m_capacity;
        return -1;
    }
    slotOut = s;
    return c;
}

long CChannelList::OnClick(const plat::Notification& n) {
    if (n.item == -1)
        return 0;
    m_list.SetFocus();
    // The number is kept beside the row because a refill can move the channel: SetFilter finds the
    // new row by it.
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
    const ChannelRecord* r = m_db.Channel(m_state.editChannel);
    if (!r)
        return 0;
    // A name may fill the whole field with no ending zero, so the length is bounded.
    m_list.SetItemText(n.item, 3, std::string(r->name, strnlen(r->name, CHANNEL_NAME_LEN)));
    m_list.SetItemText(n.item, 5, ChannelDb::GetChannelFlag(r->flags, CHF_LOCKED) ? "O" : " ");
    m_host.FavList().FillFavList(m_state.favGroup);
    return 0;
}

long CChannelList::OnKeyDown(const plat::Notification& n) {
    if (n.key == plat::VK_DELETE)
        DeleteSelectedChannels(false);
    return 0;
}

plat::CellColors CChannelList::DrawColors(int row, int col) const {
    // Compares with the exact word InsertChannelRow writes in column 9, so both must change
    // together.
    const plat::ColorRef back = m_list.GetItemText(row, 9) == "Radio" ? RGB_RADIO_BK : RGB_LIST_BK;
    const plat::ColorRef text = col == 2 ? RGB_SID_TEXT : col == 3 ? RGB_NAME_TEXT : RGB_LIST_TEXT;
    return {text, back};
}

void CChannelList::OnScrollTimer(int id) {
    m_list.ScrollLines(id == TIMER_SCROLL_UP ? -1 : 1);
}

long CChannelList::OnColumnClick(const plat::Notification& n) {
    SortByHeader(m_list, m_state, SORT_CHANNEL_LIST, n.subItem, m_state.chClickedRow);
    return 0;
}
