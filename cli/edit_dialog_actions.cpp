// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's answer is a list of gestures made on the open dialog in the
// order written, then OK or Cancel; a refused OK is followed by Cancel, as a
// person giving up would.

#include "cli/edit_dialog_actions.h"

#include "cli/edit_actions.h"
#include "cli/edit_names.h"

#include "platform/types.h"
#include "res/resource_ids.h"

#include <memory>
#include <vector>

namespace cli {

namespace {

// Performs the actions that open a dialog or may raise the question about unsaved changes. Such a
// dialog or question comes up while the gesture is still running, so the answer is parsed and
// queued on the window's ScriptedAgent before the gesture is made. RunDialogEditAction passes
// close, open= and open-recent= on to RunLeavingAction and handles the rest itself: ParseAnswer
// turns the text into Items, and Perform replays them on the open dialog. Whatever is still queued
// afterwards is dropped.
const std::string kAnswerPrefix = "answer=";

// "1007=11778,1010=27\,5,ok" -> its items; "\," is a comma inside an item.
std::vector<std::string> SplitItems(const std::string& text) {
    // The list starts with one empty item, so an empty text gives one empty item, and "a," gives
    // two, the second empty.
    std::vector<std::string> items(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash right before a comma is an escape; any other backslash is kept.
        // "1010=27\,5" is thus one item whose text is "27,5".
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
            items.back() += ',';
            ++i;
        } else if (text[i] == ',') {
            items.emplace_back();
        } else {
            items.back() += text[i];
        }
    }
    return items;
}

struct Item {
    enum Kind { Type, Click, Choose } kind = Click;
    // A field's name or control id, looked up in the dialog once it is open.
    std::string field;
    std::string text;
    int index = 0;
};

// Parses ITEMS; press gets IDOK or IDCANCEL. False, with why, for an item
// that is not understood.
bool ParseAnswer(const std::string& text, std::vector<Item>& items, int& press, std::string& why) {
    press = plat::IDCANCEL;
    const std::vector<std::string> parts = SplitItems(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i + 1 == parts.size();
        if (last && (part == "ok" || part == "cancel")) {
            press = part == "ok" ? plat::IDOK : plat::IDCANCEL;
            break;
        }
        Item item;
        const std::size_t eq = part.find('=');
        const std::size_t colon = part.find(':');
        item.field = part.substr(0, std::min(eq, colon));
        if (eq != std::string::npos && (colon == std::string::npos || eq < colon)) {
            item.kind = Item::Type;
            item.text = part.substr(eq + 1);
        } else if (colon != std::string::npos) {
            item.kind = Item::Choose;
            if (!ParseInt(part.substr(colon + 1), item.index) || item.index < 0) {
                why = "\"" + part + "\" chooses no item (ID:N, N from 0)";
                return false;
            }
        }
        if (item.field.empty()) {
            why = "\"" + part + "\" names no field (FIELD=TEXT, FIELD, FIELD:N, then ok or cancel)";
            return false;
        }
        items.push_back(item);
    }
    return true;
}

// Makes the gestures on the open dialog, then OK when press says so; the first
// gesture that cannot be made is told in problem, and the dialog is then
// cancelled. An OK the dialog does not take (a value it refuses) is told
// in problem too: the dialog ends cancelled, as a person giving up would.
void Perform(plat::Dialog& dlg, const std::vector<Item>& items, int press, std::string& problem) {
    for (const Item& item : items) {
        if (!problem.empty())
            break;
        if (!dlg.IsOpen())
            return;
        int id = 0;
        if (!FieldOfName(dlg.Template().id, item.field, id) || !dlg.Item(id).Exists()) {
            problem = "the dialog has no field " + item.field;
            break;
        }
        switch (item.kind) {
        case Item::Type: {
            plat::Edit e = dlg.EditBox(id);
            e.SetSel(0, -1);
            if (item.text.empty())
                e.PressDelete();
            else
                e.TypeKeys(item.text);
            break;
        }
        case Item::Choose: {
            plat::ComboBox c = dlg.Combo(id);
            if (item.index >= c.GetCount()) {
                problem =
                    "drop-down list " + item.field + " has no item " + std::to_string(item.index);
                break;
            }
            c.Choose(item.index);
            break;
        }
        case Item::Click:
            dlg.Btn(id).Click();
            break;
        }
    }
    if (!problem.empty() || !dlg.IsOpen()) {
        if (dlg.IsOpen())
            dlg.OnCommand(plat::IDCANCEL, plat::Event::Clicked);
        return;
    }
    if (press != plat::IDOK)
        return; // the agent presses it
    plat::Button ok = dlg.Btn(plat::IDOK);
    if (ok.Exists() && ok.IsEnabled())
        ok.Click();
    else
        dlg.OnCommand(plat::IDOK, plat::Event::Clicked);
    if (dlg.IsOpen()) {
        problem = "the dialog did not take OK and was cancelled";
        dlg.OnCommand(plat::IDCANCEL, plat::Event::Clicked);
    }
}

// The row of list whose "No" is value, clicked twice; -1 in row when none.
bool DoubleClickNo(plat::ListView list, const std::string& value, const char* listName,
                   std::string& why) {
    int n = 0;
    if (!ParseInt(value, n)) {
        why = "\"" + value + "\" is not a number";
        return false;
    }
    const int row = OffscreenWindow::RowOfNo(list, std::to_string(n));
    if (row < 0) {
        why = std::string(listName) + " has no row whose \"No\" is " + std::to_string(n);
        return false;
    }
    list.DoubleClickRow(row);
    return true;
}

} // namespace

// choice is set to Cancel before anything is read, so it holds that after a refused answer too.
bool ParseSaveChoice(const std::string& answer, plat::SaveChoice& choice, std::string& error) {
    choice = plat::SaveChoice::Cancel;
    if (answer.empty())
        return true;
    // The prefix is cut off by length without being looked at: a non-empty answer must begin with
    // "answer=", and one shorter than that would make substr throw.
    const std::string said = answer.substr(kAnswerPrefix.size());
    if (said == "save")
        choice = plat::SaveChoice::Save;
    else if (said == "discard")
        choice = plat::SaveChoice::Discard;
    else if (said != "cancel") {
        error = "Action \"" + answer + "\": the answer is save, discard or cancel.";
        return false;
    }
    return true;
}

namespace {

// File > Open choosing a path, File > Recent Files, or the close box; the
// question about unsaved
// changes is answered by answer=save, answer=discard or answer=cancel (none:
// cancel).
bool RunLeavingAction(OffscreenWindow& w, const std::string& action, const std::string& answer,
                      std::string& error) {
    plat::SaveChoice choice = plat::SaveChoice::Cancel;
    if (!ParseSaveChoice(answer, choice, error))
        return false;
    plat::ScriptedAgent& agent = w.Agent();
    agent.QueueSaveChoice(choice);
    CMainDlg& dlg = w.Window();
    if (action == "close") {
        dlg.CloseBox();
    } else if (action.rfind("open-recent=", 0) == 0) {
        int n = 0;
        const int files = static_cast<int>(dlg.RecentFiles().size());
        if (!ParseInt(action.substr(12), n) || n < 1 || n > files) {
            agent.DropQueuedSaveChoices();
            error = "Action \"" + action + "\": File > Recent Files lists " +
                    std::to_string(files) + " file" + (files == 1 ? "" : "s");
            error += files == 0 ? "." : " (1 is the last opened).";
            return false;
        }
        dlg.ChooseMenuItem(res::ID_FILE_RECENT_FIRST + n - 1);
    } else {
        const std::string path = action.substr(5);
        const std::size_t asked = agent.Questions().size();
        agent.QueueFile(path);
        dlg.ChooseMenuItem(res::ID_FILE_OPEN);
        agent.DropQueuedSaveChoices();
        agent.DropQueuedFiles();
        // The window passes over such a name without a word; unless the
        // question was answered Cancel, the script asked for an open that
        // did not happen.
        const bool cancelled =
            agent.Questions().size() > asked && choice == plat::SaveChoice::Cancel;
        const std::size_t slash = path.find_last_of('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!cancelled && name.find(".bin") == std::string::npos) {
            error = "Action \"" + action +
                    "\": File > Open takes only files whose name contains \".bin\".";
            return false;
        }
        return true;
    }
    // Answers no question took must not answer a later one.
    agent.DropQueuedSaveChoices();
    agent.DropQueuedFiles();
    return true;
}

} // namespace

bool RunDialogEditAction(OffscreenWindow& w, const std::string& action, const std::string& answer,
                         std::string& error) {
    if (action == "close" || action.rfind("open=", 0) == 0 || action.rfind("open-recent=", 0) == 0)
        return RunLeavingAction(w, action, answer, error);
    CMainDlg& dlg = w.Window();
    auto fail = [&](const std::string& why) {
        error = "Action \"" + action + "\": " + why + ".";
        return false;
    };

    std::vector<Item> items;
    int press = plat::IDCANCEL;
    if (!answer.empty()) {
        std::string why;
        if (!ParseAnswer(answer.substr(kAnswerPrefix.size()), items, press, why)) {
            error = "Action \"" + answer + "\": " + why + ".";
            return false;
        }
    }
    auto problem = std::make_shared<std::string>();
    plat::ScriptedAgent::ModalAnswer modal;
    modal.press = press;
    modal.script = [items, press, problem](plat::Dialog& d) { Perform(d, items, press, *problem); };
    w.Agent().QueueModal(std::move(modal));

    const std::size_t eq = action.find('=');
    const std::string key = action.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : action.substr(eq + 1);
    std::string why;
    bool ok = true;
    if (key == "dbl-sat")
        ok = DoubleClickNo(dlg.m_satList, value, "the satellite list", why);
    else if (key == "dbl-tp")
        ok = DoubleClickNo(dlg.m_tpList, value, "the TP list", why);
    else if (key == "dbl-ch")
        ok = DoubleClickNo(dlg.m_channelList, value, "the channel list", why);
    else {
        const int command = action == "add-tp"        ? res::ID_ADD_TRANSPONDER
                            : action == "add-channel" ? res::ID_ADD_CHANNEL
                                                      : res::ID_SERIAL_SET;
        if (!dlg.ChooseMenuItem(command)) {
            ok = false;
            why = "the menu item is greyed";
        }
    }
    // An answer no dialog took (the gesture opened none) must not answer a
    // later one.
    w.Agent().DropQueuedModals();
    if (!ok)
        return fail(why);
    if (!problem->empty()) {
        error = "Action \"" + answer + "\": " + *problem + ".";
        return false;
    }
    return true;
}

} // namespace cli
