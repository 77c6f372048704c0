// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' window: offscreen, with a generated full file in a
// temporary folder that goes with it.

#include "bench/views/full_window.h"

#include "platform/application.h"
#include "res/resource_ids.h"
#include "tools/mkchannels/mkchannels.h"

#include <cstdlib>
#include <unistd.h>

FullWindow::FullWindow() : FullWindow(mkchannels::FullParams()) {}

FullWindow::FullWindow(const mkchannels::Params& params) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::QuietPlatformWarnings();
    plat::EnsureApplication();
    plat::InstallAgent(&agent);
    char tmpl[] = "/tmp/lumetra-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    path = dir + "/full.bin";
    mkchannels::WriteFile(path, mkchannels::Generate(params).bytes);
    dlg.Create(false);
}

FullWindow::~FullWindow() {
    dlg.DestroyWindow();
    plat::InstallAgent(nullptr);
    unlink(path.c_str());
    rmdir(dir.c_str());
}

void FullWindow::Open() {
    // Several windows may be alive; this one's user answers.
    plat::InstallAgent(&agent);
    agent.QueueFile(path);
    dlg.ChooseMenuItem(res::ID_FILE_OPEN);
}
