// SPDX-License-Identifier: GPL-3.0-or-later
// Commands whose work belongs to the dialogs and transfers; what the main
// window does around them.

#include "app/main_dlg.h"

#include "editing/tp_edits.h"

#include "db/channel_db.h"
#include "db/channel_file_check.h"
#include "link/serial_port.h"
#include "platform/types.h"
#include "platform/user_agent.h"

#include <optional>
#include <string>

void CMainDlg::OnSerialSet() {
    m_serialDlg.DoModal();
}

void CMainDlg::OnReceiveData() {
    // The received file becomes the window's file: changes would be lost.
    if (!MayDropChanges())
        return;
    // The last transfer's worker has enabled the window and needs this
    // thread no more; it must be gone before the port is reopened.
    theSerialPort.WaitForWorker();
    theSerialPort.SetUi(&m_transferUi);
    theSerialPort.SetReceivedFileCheck(ReceivedFileProblem);
    const std::string port = m_serialDlg.PortName();
    if (!theSerialPort.Reopen(this, port.c_str(), PORT_SETTINGS)) {
        plat::MessageBox("Com Port Open Failed..");
        return;
    }
    m_transferUi.ShowRunning(true);
    theSerialPort.StartReceiveInBackground();
}

void CMainDlg::TakeReceivedFile(const std::string& path) {
    // Loaded as Open loads it; a file that does not load (only a receive
    // without the file check takes such a one) leaves the window as it was.
    ChannelDb fresh;
    fresh.m_historyRoot = theDb.m_historyRoot;
    if (path.size() > 255 || !fresh.SetPath(path) || fresh.Load() != DB_OK)
        return;
    // What was received is a new start: nothing before it can be undone.
    // (A receive that fails or brings a damaged file leaves the open file,
    // and its undo history, as they were.)
    TakeLoadedFile(std::move(fresh), path);
}

void CMainDlg::CancelTransfer() {
    theSerialPort.Cancel();
}

void CMainDlg::OnSendData() {
    theSerialPort.WaitForWorker();
    theSerialPort.SetUi(&m_transferUi);
    const std::string port = m_serialDlg.PortName();
    if (!theSerialPort.Reopen(this, port.c_str(), PORT_SETTINGS)) {
        plat::MessageBox("Com Port Open Failed..");
        return;
    }
    plat::FileDialogOptions o;
    o.save = false;
    o.defaultExt = "bin";
    o.initialName = "aci.bin";
    o.filter = kChannelFileFilter;
    o.hideReadOnly = true;
    o.promptOverwrite = true;
    std::optional<std::string> path = ChooseFileInLastFolder(o);
    if (!path) {
        // The port stays open until the next transfer reopens it.
        return;
    }
    const std::size_t slash = path->find_last_of('/');
    const std::string name = slash == std::string::npos ? *path : path->substr(slash + 1);
    if (name.find(".bin") == std::string::npos)
        return;
    // The box takes whatever it is given: a file that is not a sound channel
    // data file is sent only when the user insists.
    if (const std::string problem = ChannelFileProblem(*path); !problem.empty()) {
        if (!plat::AskYesNo(problem + "\n\nSend it to the settop box anyway?")) {
            theSerialPort.Close();
            return;
        }
    }
    if (theSerialPort.StartSendInBackground(*path, name))
        m_transferUi.ShowRunning(true);
}

void CMainDlg::OnAddTransponder() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No Data");
        return;
    }
    // Said before the form is filled in, not after.
    if (FreeTpSlot(theDb) < 0) {
        plat::MessageBox(kNoFreeTpSlot);
        return;
    }
    // The satellite selected is the one the TP is most likely for.
    if (m_satList.GetNextSelected(-1) >= 0)
        m_addTpDlg.m_satNoText = std::to_string(m_sats.SelectedSatNumber());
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
