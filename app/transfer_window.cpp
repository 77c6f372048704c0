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
        theSerialPort.Abort();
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
    plat::RunOnUiThread([this, alive = m_alive, enable] {
        if (alive->load())
            m_dlg.EnableWindow(enable);
    });
}
