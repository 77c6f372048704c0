// SPDX-License-Identifier: GPL-3.0-or-later
// The order of an edit script: a gesture that opens a dialog takes the
// answer= right after it; an answer anywhere else is a mistake. A gesture
// the window refused ends the script as surely as a mistake does: what
// comes after it was written for a window in which it had been done.

#include "cli/edit_script.h"

#include "cli/edit_action_table.h"
#include "cli/edit_actions.h"
#include "cli/edit_dialog_actions.h"
#include "cli/edit_history_actions.h"
#include "cli/edit_list_actions.h"
#include "cli/edit_messages.h"
#include "cli/edit_order_actions.h"
#include "cli/edit_transfer_actions.h"
#include "cli/edit_window_actions.h"

namespace cli {

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// One action of the table and the words that followed it.
struct Step {
    const EditActionInfo* info = nullptr;
    std::string action;
    std::string answer;
    std::vector<std::string> modifiers;
};

// The handler of each unit of the action table.
bool Perform(OffscreenWindow& w, const Step& s, std::string& out, std::string& error) {
    bool handled = true;
    switch (s.info->unit) {
    case EditUnit::Lists:
        return RunListEditAction(w, s.action, error, handled);
    case EditUnit::Window:
        return RunWindowEditAction(w, s.action, error, handled);
    case EditUnit::Rows:
        return RunEditAction(w, s.action, out, error);
    case EditUnit::Dialog:
        return RunDialogEditAction(w, s.action, s.answer, error);
    case EditUnit::History:
        return RunHistoryEditAction(w, s.action, s.answer, error);
    case EditUnit::Transfer:
        return RunTransferEditAction(w, s.action, s.modifiers, error);
    case EditUnit::Order:
        return RunOrderEditAction(w, s.action, s.modifiers, error, handled);
    case EditUnit::Follower:
        break;
    }
    if (IsApplyOrderOption(s.action)) {
        error = "Action \"" + s.action + "\": it follows apply-order=PATH.";
        return false;
    }
    // Said with the words of the table that take such a follower.
    const bool cancel = StartsWith(s.action, "cancel-after=");
    std::vector<std::string> words;
    for (const EditActionInfo& a : kEditActions)
        if (a.unit == EditUnit::Transfer ||
            (!cancel && (a.unit == EditUnit::Dialog || a.unit == EditUnit::History)))
            words.push_back(std::string(a.name) +
                            (a.value.empty() ? "" : "=" + std::string(a.value)));
    std::string leaders;
    for (std::size_t i = 0; i < words.size(); ++i)
        leaders += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    error = "Action \"" + s.action + "\": " +
            (cancel ? "it follows " + leaders + "."
                    : "an answer follows a gesture that opens a dialog or asks (" + leaders + ").");
    return false;
}

// The action at actions[i] with the words that belong to it; i is left on
// the last of them.
Step TakeStep(const std::vector<std::string>& actions, std::size_t& i) {
    Step s;
    s.action = actions[i];
    s.info = FindEditAction(s.action);
    if (s.info == nullptr)
        return s;
    const auto next = [&]() -> const std::string* {
        return i + 1 < actions.size() ? &actions[i + 1] : nullptr;
    };
    if (s.info->unit == EditUnit::Dialog || s.info->unit == EditUnit::History) {
        if (const std::string* n = next(); n && StartsWith(*n, "answer=")) {
            s.answer = *n;
            ++i;
        }
    } else if (s.info->unit == EditUnit::Transfer) {
        for (const std::string* n = next(); n && IsTransferModifier(*n); n = next()) {
            s.modifiers.push_back(*n);
            ++i;
        }
    } else if (StartsWith(s.action, "apply-order=")) {
        for (const std::string* n = next(); n && IsApplyOrderOption(*n); n = next()) {
            s.modifiers.push_back(*n);
            ++i;
        }
    }
    return s;
}

} // namespace

bool RunEditScript(OffscreenWindow& w, const std::vector<std::string>& actions, std::string& out,
                   std::string& error,
                   const std::function<void(const std::string&, bool)>& afterEach) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Step s = TakeStep(actions, i);
        const std::size_t told = w.Agent().Messages().size();
        bool ok = false;
        if (!w.Window().IsOpen())
            error = "Action \"" + s.action + "\": the window has been closed.";
        else if (s.info == nullptr)
            error = "Action \"" + s.action + "\": unknown action.";
        else
            ok = Perform(w, s, out, error);
        const bool made = ok;
        if (ok) {
            const auto& messages = w.Agent().Messages();
            for (std::size_t m = told; m < messages.size() && ok; ++m)
                ok = IsInformingMessage(messages[m]);
            if (!ok)
                error = "Action \"" + (s.answer.empty() ? s.action : s.answer) +
                        "\": the window refused it.";
        }
        if (afterEach)
            afterEach(s.action, made);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace cli
