// Commands whose work belongs to the dialogs and transfers; what the main
// window does around them.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "platform/user_agent.h"

void CMainDlg::OnSerialSet() {
    // Not built yet: runs the SERIAL dialog.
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
    // Not built yet: runs the Add Transponder dialog, then refreshes the lists.
}

void CMainDlg::OnAddChannel() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No Data");
        return;
    }
    // Not built yet: runs the Add Channel dialog, then refreshes the lists.
}

void CMainDlg::UndoMove() {
    // Not built yet: reverses the last "move to".
}
