// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a transfer shows in the main window: the status line, the progress
// bar, message boxes and the window's enabled state. The worker's requests
// are carried out on the user-interface thread; the stall check watches the
// progress bar while a transfer runs.

#include "link/transfer_meter.h"
#include "zmodem/transfer_ui.h"

#include <atomic>
#include <cstdint>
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
    // The bytes moved, the rate and the time left, drawn on the progress bar
    // beside the status text (which stays the system's own).
    void SetTransferred(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::string& text) override;
    // The window stays disabled (Cancel aside) while a handshake runs on
    // the worker, where the user-interface thread used to be held: the box
    // is being steered and only Cancel may interrupt it.
    void EnableMainWindow(bool enable) override;
    // The window holds a sound received file from now on.
    void FileReceived(const std::string& path, const std::string& problem) override;

    // On the user-interface thread: a handshake or transfer under way
    // disables the window but for Cancel; its end enables it again, greys
    // Cancel and clears the bar's text.
    void ShowRunning(bool running);
    // Joins the worker on the user-interface thread once it has ended.
    void WorkerEnded() override;
    // Presses Cancel, on the worker, once the transfer under way or the next
    // one has moved that many bytes of its file (negative: never).
    void CancelAtBytes(std::int64_t bytes) { m_cancelAt.store(bytes); }

    // The stall check, on the user-interface thread only: the period of
    // timer 4, the progress seen at the last tick, the ticks in a row that
    // saw it stand still, and whether a worker's message box is open (the
    // user holds the transfer then, not the line).
    int m_stallPeriodMs = 3000;
    int watchLastPos = 0;
    int watchStallCount = 0;
    int watchStillTicks = 0; // of those, in a row up to this tick
    bool workerMessageOpen = false;
    // The bytes of the file moved so far, as last reported by the worker
    // (the bar's text shows them only every so often), for the stall
    // check's text.
    std::int64_t LastDone() const { return m_lastDone.load(); }
    std::int64_t LastTotal() const { return m_lastTotal.load(); }

private:
    void ApplyProgress(int percent);

    CMainDlg& m_dlg;
    // Touched only by the worker (one at a time, each joined before the next).
    TransferMeter m_meter;
    std::atomic<std::int64_t> m_cancelAt{-1};
    std::atomic<std::int64_t> m_lastDone{0};
    std::atomic<std::int64_t> m_lastTotal{0};
    // False once the window goes: requests still in the queue then do nothing.
    std::shared_ptr<std::atomic<bool>> m_alive;
};
