// The order of an edit script: a gesture that opens a dialog takes the
// answer= right after it; an answer anywhere else is a mistake.

#include "cli/edit_script.h"

#include "cli/edit_actions.h"
#include "cli/edit_dialog_actions.h"
#include "cli/edit_history_actions.h"
#include "cli/edit_list_actions.h"
#include "cli/edit_transfer_actions.h"
#include "cli/edit_window_actions.h"

namespace cli {

// Sends each gesture to the unit that performs it and stops at the first failure. Dialog, history
// and transfer gestures are recognised by name beforehand, because they also consume the entries
// after them. The others are offered to the list unit, then the window unit, then RunEditAction.
// The index moves past consumed entries, so afterEach sees the gesture but not its answer or
// modifiers.
bool RunEditScript(OffscreenWindow& w, const std::vector<std::string>& actions, std::string& out,
                   std::string& error,
                   const std::function<void(const std::string&, bool)>& afterEach) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string& action = actions[i];
        bool handled = false;
        bool ok = true;
        if (IsDialogEditAction(action) || IsHistoryEditAction(action)) {
            // The bound is tested first, so a gesture that ends the script simply has no answer
            // and an empty string is passed on.
            const bool answered = i + 1 < actions.size() && actions[i + 1].rfind("answer=", 0) == 0;
            const std::string answer = answered ? actions[i + 1] : std::string();
            ok = IsHistoryEditAction(action) ? RunHistoryEditAction(w, action, answer, error)
                                             : RunDialogEditAction(w, action, answer, error);
            if (answered)
                ++i;
        } else if (IsTransferEditAction(action)) {
            // Its modifiers come right after it.
            std::vector<std::string> modifiers;
            // The reference action still names the gesture while i advances: for "send=a",
            // "answer=yes", "undo" it takes one modifier and leaves i on it.
            while (i + 1 < actions.size() && IsTransferModifier(actions[i + 1]))
                modifiers.push_back(actions[++i]);
            ok = RunTransferEditAction(w, action, modifiers, error);
        } else if (action.rfind("cancel-after=", 0) == 0) {
            ok = false;
            error = "Action \"" + action + "\": it follows send=PATH or receive.";
        } else if (action.rfind("answer=", 0) == 0) {
            ok = false;
            error = "Action \"" + action +
                    "\": an answer follows a gesture that opens a dialog (dbl-sat=, dbl-tp=, "
                    "dbl-ch=, add-tp, add-channel, serial-set, open=, close, restore-version=).";
        } else {
            // A unit that does not know the action clears handled, and only then is the next one
            // asked.
            ok = RunListEditAction(w, action, error, handled);
            if (!handled)
                ok = RunWindowEditAction(w, action, error, handled);
            // The last in the chain has no handled flag, so its result is final.
            if (!handled)
                ok = RunEditAction(w, action, out, error);
        }
        // Called before the failure check, so the failed gesture is reported too; an empty
        // function is skipped, since calling it would throw.
        if (afterEach)
            afterEach(action, ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace cli
