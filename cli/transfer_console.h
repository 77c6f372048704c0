// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a transfer shows, on stderr: status lines and messages always; while
// data moves, and only when stderr is a terminal, one progress line redrawn
// in place (bar, percent, bytes, rate, time left) and wiped before the next
// text, so that nothing of it stays behind.

#include "link/transfer_meter.h"
#include "zmodem/transfer_ui.h"

#include <string>

namespace cli {

class ConsoleTransferUi final : public TransferUi {
public:
    ConsoleTransferUi();
    // For tests: whether the progress line is drawn, whatever stderr is.
    explicit ConsoleTransferUi(bool terminal) : m_terminal(terminal) {}
    void SetStatusText(const std::string& text) override;
    void SetProgress(int percent) override;
    void SetTransferred(std::int64_t done, std::int64_t total) override;
    void ShowMessage(const std::string& text) override;
    void EnableMainWindow(bool) override {}

private:
    void WipeProgressLine();
    bool m_terminal;
    bool m_shown = false;
    TransferMeter m_meter;
};

// "[#########...........]  42%  64,512 of 153,136 bytes, 11.2 kB/s, 0:08 left".
std::string ProgressLine(const TransferMeter& meter);

} // namespace cli
