// SPDX-License-Identifier: GPL-3.0-or-later
// The console TransferUi of lumetra-cli.

#include "cli/transfer_console.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {

constexpr int kBarWidth = 20;

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::string ProgressLine(const TransferMeter& meter) {
    const int percent = meter.Percent();
    const auto filled = static_cast<std::size_t>(percent * kBarWidth / 100);
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + on
    // temporaries for an overlapping copy (-Wrestrict).
    std::string line = "[";
    line.append(filled, '#');
    line.append(static_cast<std::size_t>(kBarWidth) - filled, '.');
    char pct[16];
    std::snprintf(pct, sizeof pct, "] %3d%%  ", percent);
    line += pct;
    line += meter.Text();
    return line;
}

ConsoleTransferUi::ConsoleTransferUi() : m_terminal(::isatty(2) == 1) {}

void ConsoleTransferUi::WipeProgressLine() {
    if (m_shown) {
        // Back to the line's start and clear it: the next text takes its place.
        std::fputs("\r\033[K", stderr);
        m_shown = false;
    }
}

void ConsoleTransferUi::SetStatusText(const std::string& text) {
    WipeProgressLine();
    std::fprintf(stderr, "%s\n", text.c_str());
}

void ConsoleTransferUi::SetProgress(int percent) {
    // The bar follows the bytes; the end of a transfer (0 again) wipes it.
    if (percent == 0) {
        WipeProgressLine();
        m_meter.Reset();
    }
}

void ConsoleTransferUi::SetTransferred(std::int64_t done, std::int64_t total) {
    if (!m_terminal || !m_meter.Update(done, total, SteadyMs())) {
        return;
    }
    std::fprintf(stderr, "\r%s\033[K", ProgressLine(m_meter).c_str());
    std::fflush(stderr);
    m_shown = true;
}

void ConsoleTransferUi::ShowMessage(const std::string& text) {
    WipeProgressLine();
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace cli
