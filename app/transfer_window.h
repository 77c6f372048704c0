#pragma once
// What a transfer shows in the main window: the status line, the progress
// bar, message boxes and the window's enabled state. The worker's requests
// are carried out on the user-interface thread; the stall check watches the
// progress bar while a transfer runs.

#include "zmodem/transfer_ui.h"

#include <atomic>
#include <memory>
#include <string>

class CMainDlg;

class CWindowTransferUi final : public TransferUi {
public:
    explicit CWindowTransferUi(CMainDlg& dlg);
    // Ends a transfer still running and joins its worker.
    ~CWindowTransferUi() override;
    CWindowTransferUi(const CWindowTransferUi&) = delete;
    CWindowTransferUi& operator=(const CWindowTransferUi&) = delete;

    // The status text and the progress are posted (a worker does not wait
    // for them); messages and enabling run while the worker waits. On the
    // user-interface thread everything happens at once.
    void SetStatusText(const std::string& text) override;
    void SetProgress(int percent) override;
    void ShowMessage(const std::string& text) override;
    void EnableMainWindow(bool enable) override;

    // The stall check, on the user-interface thread only: the period of
    // timer 4, the progress seen at the last tick, the ticks in a row that
    // saw it stand still, and whether a worker's message box is open (the
    // user holds the transfer then, not the line).
    int m_stallPeriodMs = 3000;
    int watchLastPos = 0;
    int watchStallCount = 0;
    bool workerMessageOpen = false;

private:
    void ApplyProgress(int percent);

    CMainDlg& m_dlg;
    // False once the window goes: requests still in the queue then do nothing.
    std::shared_ptr<std::atomic<bool>> m_alive;
};
