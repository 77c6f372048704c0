// SPDX-License-Identifier: GPL-3.0-or-later
// The do-nothing TransferUi.

#include "zmodem/transfer_ui.h"

namespace {

// Ignores what it is told, so a transfer can run with no window; ShowMessage returns at once
// instead of blocking.
class Silent final : public TransferUi {
public:
    void SetStatusText(const std::string&) override {}
    void SetProgress(int) override {}
    void ShowMessage(const std::string&) override {}
    void EnableMainWindow(bool) override {}
};

} // namespace

TransferUi& SilentTransferUi() {
    static Silent ui;
    return ui;
}
