// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: nothing to initialise before the window on this platform (the
// original's socket layer has no counterpart), then the main window, modally.

#include "app/editor_app.h"

#include "app/main_dlg.h"

#include "platform/settings.h"

bool CEditorApp::InitInstance(const std::string& startupPath) {
    plat::Settings settings;
    CMainDlg dlg;
    dlg.m_settings = &settings;
    dlg.m_startupPath = startupPath;
    dlg.DoModal();
    return false;
}
