// Filling the satellite, TP, channel and favourites lists from theDb. Rows
// hold text only; later operations find their records from the cells.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "views/main_state.h"

#include <string>

namespace {

// Fills the lists as a chain: the satellite row picks the TPs and a TP row picks the channels,
// both read back from the rows' first cells, so a list has to be filled before the one depending
// on it. Channel rows follow the order table, not record order: ListedChannel turns a slot into a
// record or skips it, and InsertChannelRow writes the cells. g_channelRows is the insert position
// and must be zero when a new list starts. Filling can change the database, since ListedChannel
// zeroes some TP numbers.
std::string Num(int v) {
    return std::to_string(v);
}

const char* PolarizationText(int p) {
    switch (p) {
    case 0:
        return "V";
    case 2:
        return "AUTO";
    default:
        return "H"; // 1 and 3
    }
}

} // namespace

void CMainDlg::FillSatList() {
    theDb.m_listedSatCount = 0;
    m_satList.DeleteAllItems();
    const int count = std::min<int>(theDb.m_satCount, MAX_SATS);
    for (int i = 0; i < count; ++i) {
        if (!theDb.IsSatPresent(i))
            continue;
        // The row position counts listed satellites while the first cell keeps the record number,
        // so gaps survive: with only records 0 and 2 present, rows 0 and 1 show 0 and 2.
        int row = m_satList.InsertItem(theDb.m_listedSatCount, Num(i));
        m_satList.SetItemText(row, 1, SatNameText(i));
        ++theDb.m_listedSatCount;
    }
}

void CMainDlg::FillTpList(bool withChannels) {
    g_satViewNo = 1;
    m_tpList.DeleteAllItems();
    // Moves in step with row, because AppendTpChannels reads the TP number back from the row
    // g_selTpRow points at; the row therefore has to be inserted before that call.
    g_selTpRow = 0;
    g_channelRows = 0;
    g_selSatNumber = SelectedSatNumber() & 0xFF;
    if (theDb.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return;
    int row = 0;
    for (int t = 1; t <= MAX_TPS; ++t) {
        const TpRecord& tp = theDb.m_tps[static_cast<std::size_t>(t - 1)];
        if (tp.satIndex != g_selSatNumber)
            continue;
        int tv = 0, radio = 0;
        theDb.CountTpServices(t, tv, radio);
        m_tpList.InsertItem(row, Num(t));
        m_tpList.SetItemText(row, 1, Num(ChannelDb::Swap16(tp.frequency)));
        m_tpList.SetItemText(row, 2, PolarizationText(ChannelDb::GetTpPolarization(tp.ModeWord())));
        m_tpList.SetItemText(row, 3, Num(ChannelDb::Swap16(tp.symbolRate)));
        m_tpList.SetItemText(row, 4, Num(tv));
        m_tpList.SetItemText(row, 5, Num(radio));
        ++row;
        if (withChannels && !g_loading)
            AppendTpChannels();
        ++g_selTpRow;
    }
}

// channel must be an index ListedChannel returned, as its record is dereferenced at once.
// FindChannelForRow later matches the record by cells 6, 7, 8 and 10, so those columns have to
// keep their places.
void CMainDlg::InsertChannelRow(int row, int no, int orderSlot, int channel) {
    const ChannelRecord& r = *theDb.Channel(channel);
    const int tp = ChannelDb::Swap16(r.tpNumber);
    const int sat = SatOfTp(tp);
    const OrderEntry entry = theDb.m_order[static_cast<std::size_t>(orderSlot)];
    const bool scrambled = ChannelDb::GetChannelFlag(r.flags, CHF_SCRAMBLED) != 0;
    const bool inGroup = ChannelDb::GetOrderField(entry, ORD_FAV_MASK) != 0;
    // A plain channel gets a space, not an empty cell: SortsAsText takes a leading space or $ as
    // text, while an empty middle cell would make the column sort as numbers.
    const char* ca = scrambled && inGroup ? "$ F" : scrambled ? "$" : inGroup ? " F" : " ";

    int at = m_channelList.InsertItem(row, Num(no));
    m_channelList.SetItemText(at, 1, SatNameText(sat));
    m_channelList.SetItemText(at, 2, Num(ChannelDb::Swap16(r.serviceId) + SidDisplayOffset(sat)));
    m_channelList.SetItemText(at, 3, FormatChannelName(r.name));
    m_channelList.SetItemText(at, 4, ca);
    m_channelList.SetItemText(at, 5, ChannelDb::GetChannelFlag(r.flags, CHF_LOCKED) ? "O" : " ");
    m_channelList.SetItemText(at, 6, Num(ChannelDb::Swap16(r.videoPid)));
    m_channelList.SetItemText(at, 7, Num(ChannelDb::Swap16(r.audioPid)));
    m_channelList.SetItemText(at, 8, Num(ChannelDb::Swap16(r.pcrPid)));
    m_channelList.SetItemText(
        at, 9, ChannelDb::GetChannelFlag(r.flags, CHF_SERVICE_TYPE) == 1 ? "TV" : "Radio");
    m_channelList.SetItemText(at, 10, Num(tp));
}

namespace {

// The steps every channel fill shares for order slot s: the channel of the
// slot, or -1 when the slot is skipped. A channel whose satellite has no name
// is freed in memory on the way, so that Save writes it as a free record.
int ListedChannel(int s, bool skipBigSids) {
    const int c = ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(s)], ORD_CHANNEL);
    if (c >= theDb.m_capacity)
        return -1;
    ChannelRecord* r = theDb.Channel(c);
    if (!r)
        return -1;
    // Only AppendTpChannels asks for this: SID 60000 passes, 60001 does not. The test comes before
    // the freeing step below, so such a record is left unchanged.
    if (skipBigSids && ChannelDb::Swap16(r->serviceId) > 60000)
        return -1;
    const int tp = ChannelDb::Swap16(r->tpNumber);
    if (tp == 0)
        return -1;
    // A TP number beyond the table names no satellite: the channel is left
    // alone (neither listed nor freed).
    if (tp > MAX_TPS || theDb.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return -1;
    const std::uint8_t* name =
        theDb.SatName(theDb.m_tps[static_cast<std::size_t>(tp - 1)].satIndex);
    if (!name)
        return -1;
    if (name[0] == 0) {
        r->tpNumber = 0;
        return -1;
    }
    return c;
}

int OrderSlotsListed() {
    // The last slot is never listed.
    return std::min<int>(theDb.m_capacity, static_cast<int>(theDb.m_order.size())) - 1;
}

} // namespace

// Adds the channels of one TP below the rows already there. Numbering runs on from g_satViewNo, so
// a call per TP gives one list grouped by TP, each group in order-table sequence.
void CMainDlg::AppendTpChannels() {
    if (theDb.m_channels.empty() || m_tpList.GetItemCount() == 0)
        return;
    g_selTpNumber = SelectedTpNumber();
    const int slots = OrderSlotsListed();
    for (int s = 0; s < slots; ++s) {
        int c = ListedChannel(s, true);
        if (c < 0)
            continue;
        if (ChannelDb::Swap16(theDb.Channel(c)->tpNumber) != g_selTpNumber)
            continue;
        InsertChannelRow(g_channelRows, g_satViewNo, s, c);
        ++g_satViewNo;
        ++g_channelRows;
    }
}

void CMainDlg::FillChannelList() {
    if (theDb.m_channels.empty() || m_tpList.GetItemCount() == 0)
        return;
    g_selTpNumber = SelectedTpNumber();
    const int slots = OrderSlotsListed();
    int no = 1;
    for (int s = 0; s < slots; ++s) {
        int c = ListedChannel(s, false);
        if (c < 0)
            continue;
        if (!g_allChannelsMode && ChannelDb::Swap16(theDb.Channel(c)->tpNumber) != g_selTpNumber)
            continue;
        InsertChannelRow(g_channelRows, no, s, c);
        if (g_allChannelsMode) {
            // No starts at 1, so the first row needs a size of 2. Going by No rather than row
            // position keeps the slot findable after the rows are sorted.
            if (g_rowToOrderSlot.size() <= static_cast<std::size_t>(no))
                g_rowToOrderSlot.resize(static_cast<std::size_t>(no) + 1);
            g_rowToOrderSlot[static_cast<std::size_t>(no)] = static_cast<unsigned>(s);
        }
        ++no;
        ++g_channelRows;
    }
}

void CMainDlg::ShowAllChannels() {
    g_channelRows = 0;
    m_allChannelsShown = 1;
    // Has to be set before FillChannelList, which reads it to skip the TP filter and to record
    // each row's order slot.
    g_allChannelsMode = 1;
    g_satView = 0;
    g_tpView = 0;
    m_channelList.DeleteAllItems();
    FillChannelList();
    UpdateChannelCountLabel();
}

void CMainDlg::FillFavList(int g) {
    if (theDb.m_channels.empty())
        return;
    m_favList.DeleteAllItems();
    if (g < 0 || g >= FAV_GROUPS)
        return;
    const int orderSlots = std::min<int>(theDb.m_capacity, static_cast<int>(theDb.m_order.size()));
    int skipped = 0;
    for (int s = g * FAV_PER_GROUP; s < g * FAV_PER_GROUP + FAV_PER_GROUP; ++s) {
        if (static_cast<std::size_t>(s) >= theDb.m_favs.size())
            break;
        const FavEntry fav = theDb.m_favs[static_cast<std::size_t>(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1) {
            ++skipped;
            continue;
        }
        const int c = ChannelDb::GetFavField(fav, FAV_CHANNEL);
        if (c == 0xFFF)
            break;
        // An entry is shown only if its channel also has the group's bit in the order table, value
        // 8 for group 3. That bit sits in the order entry, so the channel's first slot is looked
        // up before the test.
        int slot = -1;
        for (int o = 0; o < orderSlots; ++o)
            if (ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(o)], ORD_CHANNEL) ==
                c) {
                slot = o;
                break;
            }
        const ChannelRecord* r = theDb.Channel(c);
        if (slot < 0 || !r ||
            !(ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(slot)],
                                       ORD_FAV_MASK) &
              (1 << g))) {
            ++skipped;
            continue;
        }
        const int tp = ChannelDb::Swap16(r->tpNumber);
        const int sat = tp == 0 ? -1 : SatOfTp(tp);
        // Subtracting the skipped entries keeps No gapless: with slots 0 and 2 of a group shown
        // and slot 1 unused, slot 2 becomes 2 - 1 + 1 = 2.
        int row = m_favList.InsertItem(m_favList.GetItemCount(),
                                       Num(s - g * FAV_PER_GROUP - skipped + 1));
        m_favList.SetItemText(row, 1, Num(ChannelDb::Swap16(r->serviceId) + SidDisplayOffset(sat)));
        m_favList.SetItemText(row, 2, FormatChannelName(r->name));
    }
}
