#pragma once
// What a transfer shows, on stderr: status lines and messages always, the
// progress only when stderr is a terminal.

#include "zmodem/transfer_ui.h"

namespace cli {

class ConsoleTransferUi final : public TransferUi {
public:
    ConsoleTransferUi();
    void SetStatusText(const std::string& text) override;
    void SetProgress(int percent) override;
    void ShowMessage(const std::string& text) override;
    void EnableMainWindow(bool) override {}

private:
    void EndProgressLine();
    bool m_terminal;
    int m_shown = -1;
};

} // namespace cli
