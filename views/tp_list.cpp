// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/tp_list.h"

#include "db/channel_db.h"
#include "dialogs/tp_setting_dlg.h"
#include "views/channel_list.h"
#include "views/list_colours.h"
#include "views/list_columns.h"
#include "views/list_rows.h"
#include "views/sat_list.h"

#include <cstdlib>
#include <string>

namespace {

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

void CTpList::FillTpList(bool withChannels) {
    m_state.satViewNo = 1;
    m_list.DeleteAllItems();
    m_state.selTpRow = 0;
    m_state.channelRows = 0;
    m_state.selSatNumber = m_host.SatList().SelectedSatNumber() & 0xFF;
    if (m_db.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return;
    int row = 0;
    for (int t = 1; t <= MAX_TPS; ++t) {
        const TpRecord& tp = m_db.m_tps[static_cast<std::size_t>(t - 1)];
        if (tp.satIndex != m_state.selSatNumber)
            continue;
        int tv = 0, radio = 0;
        m_db.CountTpServices(t, tv, radio);
        m_list.InsertItem(row, std::to_string(t));
        // The row map: the TP number travels with the row through a sort.
        m_list.SetItemData(row, t);
        m_list.SetItemText(row, TP_COL_FREQ, std::to_string(ChannelDb::Swap16(tp.frequency)));
        m_list.SetItemText(row, TP_COL_POL,
                           PolarizationText(ChannelDb::GetTpPolarization(tp.ModeWord())));
        m_list.SetItemText(row, TP_COL_SR, std::to_string(ChannelDb::Swap16(tp.symbolRate)));
        m_list.SetItemText(row, TP_COL_TV, std::to_string(tv));
        m_list.SetItemText(row, TP_COL_RADIO, std::to_string(radio));
        ++row;
        if (withChannels && !m_state.loading)
            m_host.ChannelList().AppendTpChannels();
        ++m_state.selTpRow;
    }
}

int CTpList::SelectedTpNumber() {
    if (m_state.selTpRow >= m_list.GetItemCount())
        return 0;
    return static_cast<int>(m_list.GetItemData(m_state.selTpRow));
}

long CTpList::OnItemChanged(const plat::Notification& n) {
    m_state.selTpRow = static_cast<std::uint16_t>(n.item);
    if (!m_state.sorting) {
        m_state.allChannelsShown = 0;
        m_state.channelRows = 0;
        m_host.ChannelList().Control().DeleteAllItems();
        m_state.allChannelsMode = 0;
        m_state.tpView = 1;
        m_host.ChannelList().FillChannelList();
    }
    m_host.UpdateChannelCountLabel();
    return 0;
}

long CTpList::OnDoubleClick(const plat::Notification& n) {
    if (n.item == -1)
        return 0;
    m_state.selTpNumber = static_cast<int>(m_list.GetItemData(n.item));
    CTpSettingDlg& dlg = m_host.TpSettingDlg();
    dlg.m_selTpNumber = m_state.selTpNumber;
    if (dlg.DoModal() != plat::IDOK)
        return 0;
    const int t = m_state.selTpNumber;
    if (t < 1 || t > MAX_TPS || m_db.m_tps.size() < static_cast<std::size_t>(MAX_TPS))
        return 0;
    const TpRecord& tp = m_db.m_tps[static_cast<std::size_t>(t - 1)];
    m_list.SetItemText(n.item, TP_COL_FREQ, std::to_string(ChannelDb::Swap16(tp.frequency)));
    m_list.SetItemText(n.item, TP_COL_POL,
                       PolarizationText(ChannelDb::GetTpPolarization(tp.ModeWord())));
    m_list.SetItemText(n.item, TP_COL_SR, std::to_string(ChannelDb::Swap16(tp.symbolRate)));
    return 0;
}

plat::CellColors CTpList::DrawColors(int row, int) const {
    const bool used = std::atoi(m_list.GetItemText(row, TP_COL_TV).c_str()) != 0 ||
                      std::atoi(m_list.GetItemText(row, TP_COL_RADIO).c_str()) != 0;
    return {RGB_LIST_TEXT, used ? RGB_RADIO_BK : RGB_LIST_BK};
}

long CTpList::OnColumnClick(const plat::Notification& n) {
    // The row exchanges report item changes, which record their rows in
    // selTpRow; it is set back to the TP it named before the sort.
    int row = m_state.selTpRow;
    SortByHeader(m_list, m_state, SORT_TP_LIST, n.subItem, row);
    m_state.selTpRow = static_cast<std::uint16_t>(row);
    return 0;
}
