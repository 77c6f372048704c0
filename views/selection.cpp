// Clicks and selection changes in the lists, and the choice of a favourite
// group in the combo.

#include "app/main_dlg.h"

#include "views/main_state.h"

#include <cstdlib>

// A click beside the rows (-1) is recorded, but the lists and the count label stay as they are.
long CMainDlg::OnSatListClick(const plat::Notification& n) {
    g_selSatRow = n.item;
    if (g_selSatRow == -1)
        return 0;
    if (!g_sorting) {
        m_allChannelsShown = 0;
        g_allChannelsMode = 0;
        g_tpView = 0;
        g_satView = 1;
        EnableUndo(false);
        m_channelList.DeleteAllItems();
        FillTpList(true);
    }
    UpdateChannelCountLabel();
    return 0;
}

long CMainDlg::OnTpListItemChanged(const plat::Notification& n) {
    // An item of -1 becomes 65535 through this cast, not a negative row.
    g_selTpRow = static_cast<std::uint16_t>(n.item);
    if (!g_sorting) {
        m_allChannelsShown = 0;
        g_channelRows = 0;
        m_channelList.DeleteAllItems();
        g_allChannelsMode = 0;
        g_tpView = 1;
        EnableUndo(false);
        FillChannelList();
    }
    UpdateChannelCountLabel();
    return 0;
}

long CMainDlg::OnChannelListClick(const plat::Notification& n) {
    // Checked before anything is stored, so a click beside the rows keeps the channel clicked
    // last.
    if (n.item == -1)
        return 0;
    m_channelList.SetFocus();
    g_chClickedNo = std::atoi(m_channelList.GetItemText(n.item, 0).c_str());
    g_chClickedRow = n.item;
    return 0;
}

long CMainDlg::OnChannelListItemChanged(const plat::Notification&) {
    UpdateChannelCountLabel();
    return 0;
}

long CMainDlg::OnFavListClick(const plat::Notification& n) {
    // Stored even when it is -1; MoveFavsUp and MoveFavsDown then return without moving anything.
    g_favClickedRow = n.item;
    m_favList.SetFocus();
    return 0;
}

long CMainDlg::OnFavGroupSelChange(const plat::Notification&) {
    g_favGroup = m_favGroupCombo.GetCurSel();
    // The list is refilled from the group just stored, which is also the one the move buttons look
    // up their slots with.
    FillFavList(g_favGroup);
    return 0;
}
