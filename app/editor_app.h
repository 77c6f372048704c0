// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CEditorApp, the application object: start-up and the run of the main window.

#include <string>

class CEditorApp {
public:
    // Runs the main window modally; returns false, so the program ends when
    // it closes. startupPath (may be empty) is opened first, as File > Open would.
    bool InitInstance(const std::string& startupPath = {});
};

extern CEditorApp theApp;
