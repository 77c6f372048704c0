// Helpers of the list fills: the texts shown for names and SIDs, reading the
// selected satellite and TP back from their rows, finding a channel row's
// record, the count label and the Undo item.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/main_state.h"

#include <cstdlib>
#include <cstring>

int CMainDlg::SelectedSatNumber() {
    if (g_selSatRow < 0 || g_selSatRow >= m_satList.GetItemCount())
        return 0;
    return std::atoi(m_satList.GetItemText(g_selSatRow, 0, 5).c_str());
}

int CMainDlg::SelectedTpNumber() {
    if (g_selTpRow >= m_tpList.GetItemCount())
        return 0;
    return std::atoi(m_tpList.GetItemText(g_selTpRow, 0, 5).c_str());
}

int CMainDlg::SidDisplayOffset(int satNumber) {
    if (satNumber == 7)
        return 2000;
    if (satNumber == 8 || satNumber == 9)
        return 1000;
    return 0;
}

std::string CMainDlg::FormatChannelName(const char* name) {
    std::string text(name, strnlen(name, CHANNEL_NAME_LEN));
    // Bytes with the top bit set are the box's control codes (colours,
    // emphasis); the box shows none of them in the first 14 places.
    for (std::size_t i = 0; i < 14 && i < text.size(); ++i)
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0x80))
            text.erase(i, 1);
    return text;
}

int CMainDlg::SatOfTp(int tp) const {
    if (tp < 1 || tp > MAX_TPS || theDb.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return -1;
    return theDb.m_tps[static_cast<std::size_t>(tp - 1)].satIndex;
}

std::string CMainDlg::SatNameText(int sat) const {
    const std::uint8_t* slot = theDb.SatName(sat);
    if (!slot)
        return {};
    const char* p = reinterpret_cast<const char*>(slot);
    return std::string(p, strnlen(p, SAT_NAME_LEN));
}

int CMainDlg::FindChannelForRow(int row, int shownSid, int& slotOut) {
    // The row's cells are read once; the search then compares numbers only.
    const int tp = std::atoi(m_channelList.GetItemText(row, 10).c_str());
    const int vpid = std::atoi(m_channelList.GetItemText(row, 6).c_str());
    const int apid = std::atoi(m_channelList.GetItemText(row, 7).c_str());
    const int pcr = std::atoi(m_channelList.GetItemText(row, 8).c_str());
    const int sat = SatOfTp(tp);
    const int off = SidDisplayOffset(sat);
    const int capacity = std::min<int>(theDb.m_capacity, static_cast<int>(theDb.m_order.size()));
    for (int s = 0; s < capacity; ++s) {
        int c = ChannelDb::GetOrderField(theDb.m_order[static_cast<std::size_t>(s)], ORD_CHANNEL);
        if (c >= theDb.m_capacity)
            break;
        const ChannelRecord* r = theDb.Channel(c);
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
    slotOut = theDb.m_capacity;
    return -1;
}

void CMainDlg::UpdateChannelCountLabel() {
    UpdateData(true);
    if (g_allChannelsMode)
        m_chCountText = std::to_string(m_channelList.GetSelectedCount()) + " ch";
    else
        m_chCountText = "0 ch";
    UpdateData(false);
}

void CMainDlg::EnableUndo(bool enable) {
    EnableMenuItem(res::ID_EDIT_UNDO, enable);
    RedrawMenuBar();
}
