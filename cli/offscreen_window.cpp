// SPDX-License-Identifier: GPL-3.0-or-later
// Commands drive the window through its menu and controls, as a user would,
// so that the same handlers run as in the editor.

#include "cli/offscreen_window.h"

#include "db/channel_db.h"
#include "db/version_history.h"
#include "platform/application.h"
#include "res/resource_ids.h"
#include "views/list_csv.h"

#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

// Runs the main window without a display and lets a scripted agent stand in for the user. Open,
// Save and SaveAs share one order: discard old messages, queue the file if a dialog will ask,
// choose the menu item, then read the new messages as the outcome. m_seen marks how far the
// agent's messages have been read.
void SelectOffscreenPlatform() {
    // Qt reads this variable when the application is created, so it is set first, replacing any
    // value from the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::QuietPlatformWarnings();
    plat::EnsureApplication();
}

} // namespace

OffscreenWindow::OffscreenWindow() {
    SelectOffscreenPlatform();
    // The agent is in place before the window is created and stays until after it is destroyed.
    plat::InstallAgent(&m_agent);
    m_dlg.Create(false);
}

OffscreenWindow::~OffscreenWindow() {
    m_dlg.DestroyWindow();
    plat::InstallAgent(nullptr);
}

std::string OffscreenWindow::NewMessages() {
    std::string text;
    const auto& all = m_agent.Messages();
    for (; m_seen < all.size(); ++m_seen) {
        if (!text.empty())
            text += " ";
        text += all[m_seen];
    }
    return text;
}

bool OffscreenWindow::Open(const std::string& path, std::string& error) {
    // Called only to move m_seen forward, so that older messages are not taken for this open's
    // failure.
    NewMessages();
    m_agent.QueueFile(path);
    m_dlg.ChooseMenuItem(res::ID_FILE_OPEN);
    error = NewMessages();
    if (!error.empty())
        return false;
    // No message and still no path means that nothing was loaded, which would otherwise pass for
    // success.
    if (theDb.m_path.empty()) {
        error = path + ": File > Open takes only files whose name contains \".bin\".";
        return false;
    }
    return true;
}

bool OffscreenWindow::Save(std::string& error) {
    NewMessages();
    const std::string changed = ChangedOnDiskText(theDb.m_path);
    const std::size_t asked = m_agent.Questions().size();
    if (m_overwrite)
        m_agent.QueueChangedChoice(plat::ChangedChoice::Overwrite);
    m_dlg.ChooseMenuItem(res::ID_FILE_SAVE);
    // An answer no question took must not answer a later one.
    m_agent.DropQueuedChangedChoices();
    const auto& questions = m_agent.Questions();
    const bool refused = !m_overwrite && questions.size() > asked && questions[asked] == changed;
    if (!SaveWorked(error))
        return false;
    if (refused) {
        // Cancel, the question's default: nothing was written.
        error = changed + " It was not saved; --overwrite saves over it.";
        return false;
    }
    return true;
}

bool OffscreenWindow::SaveWorked(std::string& error) {
    error = NewMessages();
    // The file is saved although its history could not be kept: told, and
    // the save still counts.
    if (theDb.m_historyError != 0 &&
        error == HistoryFailureText(theDb.m_path, theDb.m_historyFolder, theDb.m_historyError)) {
        std::fprintf(stderr, "message: %s\n", error.c_str());
        error.clear();
    }
    return error.empty();
}

bool OffscreenWindow::SaveAs(const std::string& path, std::string& error) {
    NewMessages();
    m_agent.QueueFile(path);
    m_dlg.ChooseMenuItem(res::ID_FILE_SAVE_AS);
    return SaveWorked(error);
}

std::string OffscreenWindow::Csv(const plat::ListView& list) {
    return ListCsv(list);
}

int OffscreenWindow::RowOfNo(const plat::ListView& list, const std::string& no) {
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (list.GetItemText(r, 0) == no)
            return r;
    return -1;
}

} // namespace cli
