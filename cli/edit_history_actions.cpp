// SPDX-License-Identifier: GPL-3.0-or-later
// restore-version=N goes through the menu and the dialog's list as a person
// would: the row is clicked, then Open.

#include "cli/edit_history_actions.h"

#include "cli/edit_actions.h"
#include "cli/edit_dialog_actions.h"

#include "db/channel_db.h"
#include "db/version_history.h"
#include "platform/types.h"
#include "res/resource_ids.h"

namespace cli {

namespace {

// Opens a kept version of the loaded file through the menu and its dialog. RunHistoryEditAction
// first checks the number, the answer and the history found through theDb's path and history root,
// so that a refused action touches neither the window nor its agent. It then queues the row click
// and the save choice ahead of the menu call, during which both are needed.
const std::string kRestorePrefix = "restore-version=";

} // namespace

bool RunHistoryEditAction(OffscreenWindow& w, const std::string& action, const std::string& answer,
                          std::string& error) {
    auto fail = [&error](const std::string& what, const std::string& why) {
        error = "Action \"" + what + "\": " + why + ".";
        return false;
    };
    int n = 0;
    if (!ParseInt(action.substr(kRestorePrefix.size()), n) || n < 1)
        return fail(action, "the version is a number from 1 (the newest)");
    plat::SaveChoice choice = plat::SaveChoice::Cancel;
    if (!ParseSaveChoice(answer, choice, error))
        return false;
    if (theDb.m_path.empty())
        return fail(action, "no file is loaded");
    const auto kept = VersionHistory(theDb.m_path, theDb.m_historyRoot).List().size();
    // n is at least 1 by now, so the cast to an unsigned type cannot wrap.
    if (static_cast<std::size_t>(n) > kept)
        return fail(action, "the history keeps " + std::to_string(kept) + " version" +
                                (kept == 1 ? "" : "s") + " of " + theDb.m_path);
    plat::ScriptedAgent& agent = w.Agent();
    plat::ScriptedAgent::ModalAnswer modal;
    modal.press = plat::IDOK;
    // Versions count from 1 and rows from 0, so version 3 is the click on row 2.
    modal.script = [n](plat::Dialog& d) { d.List(res::IDC_RV_LIST).ClickRow(n - 1); };
    agent.QueueModal(std::move(modal));
    agent.QueueSaveChoice(choice);
    w.Window().ChooseMenuItem(res::ID_FILE_RESTORE_VERSION);
    // Answers no dialog or question took must not answer a later one.
    agent.DropQueuedModals();
    agent.DropQueuedSaveChoices();
    // Also returned when the choice was cancel: true says that the gesture was made, not that the
    // version was opened.
    return true;
}

} // namespace cli
