// Commands whose work belongs to the dialogs and transfers; what the main
// window does around them.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "platform/types.h"
#include "platform/user_agent.h"

void CMainDlg::OnSerialSet() {
    m_serialDlg.DoModal();
}

void CMainDlg::OnReceiveData() {
    // Not built yet: receives the database from the receiver.
}

void CMainDlg::OnSendData() {
    // Not built yet: sends a channel data file to the receiver.
}

void CMainDlg::OnAddTransponder() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No Data");
        return;
    }
    if (m_addTpDlg.DoModal() != plat::IDOK)
        return;
    // The new TP shows in the TP list of the selected satellite; the channel
    // list leaves the All Channels view (Up and Down with it).
    m_state.allChannelsMode = 0;
    m_state.allChannelsShown = 0;
    m_channelList.DeleteAllItems();
    m_tps.FillTpList(true);
}

void CMainDlg::OnAddChannel() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No Data");
        return;
    }
    if (m_addChannelDlg.DoModal() != plat::IDOK)
        return;
    m_state.channelRows = 0;
    m_state.allChannelsMode = 0;
    m_state.allChannelsShown = 0;
    m_channelList.DeleteAllItems();
    m_tps.FillTpList(true);
}

void CMainDlg::UndoMove() {
    m_channels.UndoMove();
}
