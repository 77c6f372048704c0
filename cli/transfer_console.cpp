// The console TransferUi of lumetra-cli.

#include "cli/transfer_console.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

ConsoleTransferUi::ConsoleTransferUi() : m_terminal(::isatty(2) == 1) {}

void ConsoleTransferUi::EndProgressLine() {
    if (m_shown >= 0) {
        std::fputc('\n', stderr);
        m_shown = -1;
    }
}

void ConsoleTransferUi::SetStatusText(const std::string& text) {
    EndProgressLine();
    std::fprintf(stderr, "%s\n", text.c_str());
}

void ConsoleTransferUi::SetProgress(int percent) {
    if (!m_terminal || percent == m_shown) {
        return;
    }
    m_shown = percent;
    std::fprintf(stderr, "\r%3d%%", percent);
    std::fflush(stderr);
}

void ConsoleTransferUi::ShowMessage(const std::string& text) {
    EndProgressLine();
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace cli
