// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/sat_list.h"

#include "db/channel_db.h"
#include "dialogs/sat_set_dlg.h"
#include "views/channel_list.h"
#include "views/channel_text.h"
#include "views/list_columns.h"
#include "views/list_rows.h"
#include "views/tp_list.h"

#include <cstdlib>
#include <string>

CSatList::CSatList(ChannelDb& db, MainState& state, plat::ListView& list, ListHost& host)
    : CListBase(db, state, list, host), m_listedSatCount(db.m_listedSatCount) {}

void CSatList::FillSatList() {
    m_listedSatCount = 0;
    m_list.DeleteAllItems();
    const int count = std::min<int>(m_db.m_satCount, MAX_SATS);
    for (int i = 0; i < count; ++i) {
        if (!m_db.IsSatPresent(i))
            continue;
        int row = m_list.InsertItem(m_listedSatCount, std::to_string(i));
        // The row map: the satellite number travels with the row through a sort.
        m_list.SetItemData(row, i);
        m_list.SetItemText(row, SAT_COL_NAME, SatNameText(m_db, i));
        ++m_listedSatCount;
    }
}

int CSatList::SelectedSatNumber() {
    if (m_state.selSatRow < 0 || m_state.selSatRow >= m_list.GetItemCount())
        return 0;
    return static_cast<int>(m_list.GetItemData(m_state.selSatRow));
}

long CSatList::OnClick(const plat::Notification& n) {
    m_state.selSatRow = n.item;
    if (m_state.selSatRow == -1)
        return 0;
    if (!m_state.sorting) {
        m_state.allChannelsShown = 0;
        m_state.allChannelsMode = 0;
        m_state.tpView = 0;
        m_state.satView = 1;
        m_host.ChannelList().Control().DeleteAllItems();
        m_host.TpList().FillTpList(true);
    }
    m_host.UpdateChannelCountLabel();
    return 0;
}

long CSatList::OnDoubleClick(const plat::Notification& n) {
    if (n.item == -1)
        return 0;
    m_state.selSatNumber = static_cast<int>(m_list.GetItemData(n.item));
    CSatSetDlg& dlg = m_host.SatSetDlg();
    dlg.m_selSatNumber = m_state.selSatNumber;
    dlg.m_satName = m_list.GetItemText(n.item, 1);
    dlg.DoModal();
    return 0;
}

long CSatList::OnColumnClick(const plat::Notification& n) {
    SortByHeader(m_list, m_state, SORT_SAT_LIST, n.subItem, m_state.selSatRow);
    return 0;
}
