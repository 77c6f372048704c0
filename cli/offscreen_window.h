// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's main window on real widgets of the offscreen platform, with
// a scripted user, for the commands that replay what a user does.

#include "app/main_dlg.h"
#include "platform/scripted_agent.h"

#include <string>
#include <vector>

namespace cli {

class OffscreenWindow {
public:
    // Selects the offscreen platform, makes the application and opens the
    // main window (not shown).
    OffscreenWindow();
    ~OffscreenWindow();
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    CMainDlg& Window() { return m_dlg; }
    plat::ScriptedAgent& Agent() { return m_agent; }

    // File > Open, answering the file dialog with path. False, with a
    // sentence in error, when nothing was loaded or the window said why.
    bool Open(const std::string& path, std::string& error);
    // File > Save, or File > Save As answered with path.
    // A file changed on disk since Open is saved over only with overwrite
    // set (the question answered Overwrite); else the save is refused.
    bool Save(std::string& error);
    bool SaveAs(const std::string& path, std::string& error);
    void SetOverwrite(bool overwrite) { m_overwrite = overwrite; }

    // The rows a list shows, as CSV with the column headers first.
    static std::string Csv(const plat::ListView& list);
    // The row whose "No" cell reads exactly no, -1 when there is none.
    static int RowOfNo(const plat::ListView& list, const std::string& no);

private:
    // After a save: the messages it raised in error, false when there were
    // any but the note that the history could not be kept (printed).
    bool SaveWorked(std::string& error);
    // Messages the window showed since the last call, joined.
    std::string NewMessages();
    std::size_t m_seen = 0;
    bool m_overwrite = false;
    plat::ScriptedAgent m_agent;
    CMainDlg m_dlg;
};

} // namespace cli
