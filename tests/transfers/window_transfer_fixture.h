// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on real widgets (offscreen) with COM1 on a line to the box
// simulator, and what the transfer tests read of it.

#include "app/main_dlg.h"
#include "platform/scripted_agent.h"
#include "tests/support/box_line.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace transfertest {

std::string Join(const std::vector<std::string>& v);
std::vector<std::uint8_t> ChannelFile(bool rightCrcs = true);

class WindowTransferBase : public testing::Test {
protected:
    // lineRate > 0 slows the line to the box (bytes per second each way).
    explicit WindowTransferBase(int lineRate = 0) : line(lineRate) {}
    void SetUp() override;
    void TearDown() override;

    // Serves the worker's requests until it has ended and the window is
    // enabled again; false when that takes longer than seconds.
    bool FinishTransfer(int seconds = 60);
    // Serves events for ms (timers included).
    void Serve(int ms);
    // Serves events until done() holds; false after seconds.
    bool ServeUntil(const std::function<bool()>& done, int seconds = 60);
    std::string StatusText() const;
    int Progress() const;
    // Opens a channel data file in the window, as File > Open does.
    std::string OpenSomeFile();
    void Send(const std::string& path);
    void Receive();

    plat::ScriptedAgent agent;
    testline::TempDir box;
    testline::TempDir pc;
    testline::TempDir logs;
    testline::BoxLine line;
    std::unique_ptr<CMainDlg> dlg;
};

} // namespace transfertest
