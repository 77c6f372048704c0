// SPDX-License-Identifier: GPL-3.0-or-later
// The stall check of a transfer: timer 4 compares the progress bar from tick
// to tick and ends a transfer that stopped moving, without ending the
// program (which would throw away the user's unsaved edits).

#include "app/main_dlg.h"

#include "link/serial_port.h"
#include "link/transfer_meter.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kStallTicks = 10;

// The bar's text while the line stands still.
std::string StalledText(std::int64_t done, std::int64_t total, int seconds) {
    std::string text = "the line has stopped: nothing moved for " + std::to_string(seconds) + " s";
    if (total > 0)
        text = GroupedNumber(done) + " of " + GroupedNumber(total) + " bytes, " + text;
    return text;
}

} // namespace

void CMainDlg::OnStallTimer() {
    CWindowTransferUi& w = m_transferUi;
    if (w.workerMessageOpen)
        return;
    const int pos = m_progress.GetPos();
    if (pos != w.watchLastPos) {
        w.watchLastPos = pos;
        w.watchStillTicks = 0;
        return;
    }
    if (pos == 0 || pos == 100) {
        // No transfer running, or one just finished.
        w.watchStallCount = 0;
        KillTimer(TIMER_TRANSFER_WATCH);
        return;
    }
    ++w.watchStallCount;
    // The figures stay where the line left them; the bar says why.
    const int still = ++w.watchStillTicks * w.m_stallPeriodMs / 1000;
    m_progress.SetText(StalledText(w.LastDone(), w.LastTotal(), still));
    if (w.watchStallCount < kStallTicks)
        return;
    w.watchStallCount = 0;
    w.watchStillTicks = 0;
    w.watchLastPos = 0;
    KillTimer(TIMER_TRANSFER_WATCH);
    // The worker closes the port and drops the file it was receiving, then
    // enables the window; it adds no message of its own.
    theSerialPort.AbortStalled();
    m_progress.SetPos(0);
    m_progress.SetText("");
    const std::string why = "nothing moved on the line for " + std::to_string(still) + " s";
    Item(res::IDC_STATUS).SetText("Transfer stopped: " + why);
    plat::MessageBox("connection to STB failed: " + why +
                     ", so the transfer was ended. Check the cable and that the STB is waiting, "
                     "then try again.");
}
