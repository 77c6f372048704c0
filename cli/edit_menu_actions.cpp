// The menu item is chosen and its field typed into as by a person, so the
// window's own handlers run.

#include "cli/edit_menu_actions.h"

#include "platform/types.h"
#include "res/resource_ids.h"

namespace cli {

// Plays the Find and CSV export gestures on the main window and leaves other actions to the
// caller. A handled of false comes with a true return and no error, so handled must be looked at
// before the result.
bool RunMenuEditAction(OffscreenWindow& w, const std::string& action, std::string& error,
                       bool& handled) {
    CMainDlg& dlg = w.Window();
    handled = true;
    if (action.rfind("find=", 0) == 0) {
        const std::string text = action.substr(5);
        dlg.ChooseMenuItem(res::ID_EDIT_FIND);
        if (text.empty())
            dlg.PressKey(plat::VK_ESCAPE);
        else
            dlg.EditBox(res::IDC_FIND).Type(text);
        return true;
    }
    if (action.rfind("export-csv=", 0) == 0) {
        const std::string path = action.substr(11);
        if (path.empty()) {
            error = "Action \"" + action + "\": the file to write is missing.";
            return false;
        }
        plat::ScriptedAgent& agent = w.Agent();
        // The menu call reports no outcome here, so a message count that grew is the sign of
        // failure.
        const std::size_t before = agent.Messages().size();
        agent.QueueFile(path);
        dlg.ChooseMenuItem(res::ID_FILE_EXPORT_CSV);
        // A path that no file dialog took must not answer a later one.
        agent.DropQueuedFiles();
        if (agent.Messages().size() != before) {
            error = "Action \"" + action + "\": " + agent.Messages().back() + ".";
            return false;
        }
        return true;
    }
    handled = false;
    return true;
}

} // namespace cli
