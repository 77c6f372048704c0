// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of a transfer, and the hand-over of the worker's
// requests to the user-interface thread.

#include "app/transfer_window.h"

#include "app/main_dlg.h"
#include "link/serial_port.h"
#include "platform/application.h"
#include "platform/ui_thread.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"
#include "views/main_state.h"

#include <chrono>
#include <thread>

CWindowTransferUi::CWindowTransferUi(CMainDlg& dlg)
    : m_dlg(dlg), m_alive(std::make_shared<std::atomic<bool>>(true)) {}

CWindowTransferUi::~CWindowTransferUi() {
    // Requests still to come or in the queue do nothing from now on.
    m_alive->store(false);
    if (theSerialPort.WorkerBusy()) {
        // The worker may wait for this thread; it is served until it is gone.
        // A window that goes mid-transfer cancels it as Cancel would.
        theSerialPort.Cancel();
        while (theSerialPort.WorkerBusy()) {
            plat::ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    theSerialPort.WaitForWorker();
    if (&theSerialPort.Ui() == this) {
        theSerialPort.SetUi(nullptr);
    }
}

void CWindowTransferUi::SetStatusText(const std::string& text) {
    if (plat::IsUiThread()) {
        m_dlg.Item(res::IDC_STATUS).SetText(text);
        // The handshake keeps this thread busy: the text shows now, while
        // the user's input waits.
        plat::ProcessPaintEvents();
        return;
    }
    plat::PostToUiThread([this, alive = m_alive, text] {
        if (alive->load())
            m_dlg.Item(res::IDC_STATUS).SetText(text);
    });
}

void CWindowTransferUi::ApplyProgress(int percent) {
    m_dlg.m_progress.SetPos(percent);
    // The stall check runs from the moment the bar leaves 0.
    if (percent != 0 && !m_dlg.HasTimer(TIMER_TRANSFER_WATCH)) {
        watchLastPos = 0;
        watchStallCount = 0;
        watchStillTicks = 0;
        m_dlg.SetTimer(TIMER_TRANSFER_WATCH, m_stallPeriodMs);
    }
}

void CWindowTransferUi::SetProgress(int percent) {
    if (plat::IsUiThread()) {
        ApplyProgress(percent);
        return;
    }
    plat::PostToUiThread([this, alive = m_alive, percent] {
        if (alive->load())
            ApplyProgress(percent);
    });
}

void CWindowTransferUi::SetTransferred(std::int64_t done, std::int64_t total) {
    if (const std::int64_t at = m_cancelAt.load(); at >= 0 && done >= at) {
        m_cancelAt.store(-1);
        theSerialPort.Cancel();
    }
    m_lastDone.store(done);
    m_lastTotal.store(total);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (!m_meter.Update(done, total, now))
        return;
    plat::PostToUiThread([this, alive = m_alive, text = m_meter.Text()] {
        // A transfer that ended meanwhile has cleared the bar for good.
        if (alive->load() && !m_dlg.IsWindowEnabled())
            m_dlg.m_progress.SetText(text);
    });
}

void CWindowTransferUi::WorkerEnded() {
    plat::PostToUiThread([alive = m_alive] {
        // A worker started since is no business of this request.
        if (alive->load() && !theSerialPort.WorkerBusy())
            theSerialPort.WaitForWorker();
    });
}

void CWindowTransferUi::ShowRunning(bool running) {
    m_dlg.EnableWindow(!running);
    m_dlg.Btn(res::IDC_CANCEL_TRANSFER).Enable(running);
    if (!running)
        m_dlg.m_progress.SetText("");
}

void CWindowTransferUi::ShowMessage(const std::string& text) {
    if (plat::IsUiThread()) {
        plat::MessageBox(text);
        return;
    }
    plat::RunOnUiThread([this, alive = m_alive, &text] {
        if (!alive->load())
            return;
        workerMessageOpen = true;
        plat::MessageBox(text);
        workerMessageOpen = false;
    });
}

void CWindowTransferUi::EnableMainWindow(bool enable) {
    if (enable && theSerialPort.InHandshake())
        return;
    if (enable) {
        // The transfer is over: the next one starts its figures afresh.
        m_meter.Reset();
        m_cancelAt.store(-1);
        m_lastDone.store(0);
        m_lastTotal.store(0);
    }
    plat::RunOnUiThread([this, alive = m_alive, enable] {
        if (alive->load())
            ShowRunning(!enable);
    });
}

void CWindowTransferUi::FileReceived(const std::string& path, const std::string& problem) {
    if (!problem.empty())
        return; // the file that was open, and its lists, stay as they were
    if (plat::IsUiThread()) {
        m_dlg.TakeReceivedFile(path);
        return;
    }
    plat::RunOnUiThread([this, alive = m_alive, &path] {
        if (alive->load())
            m_dlg.TakeReceivedFile(path);
    });
}
