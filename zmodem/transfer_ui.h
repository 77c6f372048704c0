// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a transfer shows the user: the status line, the progress bar, message
// boxes that block the worker until dismissed, and the main window's enabled
// state. The window implements it; lumetra-cli and tests have their own.

#include <cstdint>
#include <string>

class TransferUi {
public:
    virtual ~TransferUi() = default;
    virtual void SetStatusText(const std::string& text) = 0;
    // 0..100.
    virtual void SetProgress(int percent) = 0;
    // The bytes of the file moved so far out of its length, told with each
    // progress step of the data; nothing by default.
    virtual void SetTransferred(std::int64_t /*done*/, std::int64_t /*total*/) {}
    // A file the sender offered after the one a receive takes, refused;
    // nothing by default (the status line says it too).
    virtual void FileSkipped(const std::string& /*name*/) {}
    // Returns once the user has dismissed it.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void EnableMainWindow(bool enable) = 0;
    // A receive's file is complete and in place at path (problem empty), or
    // was found damaged and kept at path (problem says why, the file it was
    // meant to replace unchanged); returns once it is taken. Nothing by
    // default.
    virtual void FileReceived(const std::string& /*path*/, const std::string& /*problem*/) {}
    // The worker's last act: another thread may join it now. Nothing by
    // default.
    virtual void WorkerEnded() {}
};

// Shows nothing; the port and the engine use it until someone installs
// another.
TransferUi& SilentTransferUi();
