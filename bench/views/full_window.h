// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on offscreen widgets with a full (or any generated)
// channel data file at hand, shared by the window benchmarks.

#include "app/main_dlg.h"
#include "platform/scripted_agent.h"

#include <string>

namespace mkchannels {
struct Params;
}

struct FullWindow {
    FullWindow();
    // The same with a file generated from params instead of the full one.
    explicit FullWindow(const mkchannels::Params& params);
    ~FullWindow();
    FullWindow(const FullWindow&) = delete;
    FullWindow& operator=(const FullWindow&) = delete;

    // File > Open of the full file, answered by the agent.
    void Open();

    plat::ScriptedAgent agent;
    CMainDlg dlg;
    std::string dir, path;
};
