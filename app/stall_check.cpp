// The stall check of a transfer: timer 4 compares the progress bar from tick
// to tick and ends a transfer that stopped moving, without ending the
// program (which would throw away the user's unsaved edits).

#include "app/main_dlg.h"

#include "link/serial_port.h"
#include "platform/user_agent.h"

namespace {

constexpr int kStallTicks = 10;

} // namespace

void CMainDlg::OnStallTimer() {
    CWindowTransferUi& w = m_transferUi;
    if (w.workerMessageOpen)
        return;
    const int pos = m_progress.GetPos();
    if (pos != w.watchLastPos) {
        w.watchLastPos = pos;
        return;
    }
    if (pos == 0 || pos == 100) {
        // No transfer running, or one just finished.
        w.watchStallCount = 0;
        KillTimer(TIMER_TRANSFER_WATCH);
        return;
    }
    if (++w.watchStallCount < kStallTicks)
        return;
    w.watchStallCount = 0;
    w.watchLastPos = 0;
    KillTimer(TIMER_TRANSFER_WATCH);
    // The worker closes the port and drops the file it was receiving, then
    // enables the window; it adds no message of its own.
    theSerialPort.AbortStalled();
    plat::MessageBox("Fail");
    m_progress.SetPos(0);
    plat::MessageBox("connection to STB failed");
}
