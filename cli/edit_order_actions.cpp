// SPDX-License-Identifier: GPL-3.0-or-later
// The menu item is chosen with its dialogs answered as a person would, so
// the window's own handlers run and the step is one of its undo history.

#include "cli/edit_order_actions.h"

#include "editing/ordering/reference.h"
#include "editing/ordering/sort_order.h"

#include "platform/types.h"
#include "res/resource_ids.h"

namespace cli {

namespace {

// Carries out the script actions that sort a list, apply a reference order, select duplicates or
// import a CSV. Where a menu item asks something, the file and answers are queued before it is
// chosen, because its dialogs take them while it runs. Whatever is left is dropped afterwards, so
// that it cannot answer a later dialog. Values are checked before anything is queued, so a refused
// one leaves the queues as they were.
int ButtonOfKey(ordering::SortKey key) {
    switch (key) {
    case ordering::SortKey::Name:
        return res::IDC_SORT_NAME;
    case ordering::SortKey::Sid:
        return res::IDC_SORT_SID;
    case ordering::SortKey::Sat:
        return res::IDC_SORT_SAT;
    case ordering::SortKey::Type:
        return res::IDC_SORT_TYPE;
    }
    // Gives a value outside the four cases a result, as running off the end would be undefined.
    return res::IDC_SORT_NAME;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

} // namespace

bool IsApplyOrderOption(const std::string& word) {
    return word == "unmatched=start" || word == "favourites";
}

bool RunOrderEditAction(OffscreenWindow& w, const std::string& action,
                        const std::vector<std::string>& options, std::string& error,
                        bool& handled) {
    CMainDlg& dlg = w.Window();
    plat::ScriptedAgent& agent = w.Agent();
    // Set first so that a bad value returns false with handled still true; only the fall-through
    // at the end clears it.
    handled = true;
    auto fail = [&](const std::string& why) {
        error = "Action \"" + action + "\": " + why + ".";
        return false;
    };
    const std::size_t eq = action.find('=');
    // The split is at the first "=", so a path may hold more of them: "apply-order=a=b.csv" gives
    // "a=b.csv".
    const std::string value = eq == std::string::npos ? std::string() : action.substr(eq + 1);
    if (StartsWith(action, "sort-order=") || StartsWith(action, "fav-sort=")) {
        // Both actions choose the same menu item; the list given the focus below is what tells
        // them apart.
        const bool group = StartsWith(action, "fav-sort=");
        const std::optional<ordering::SortBy> by = ordering::ParseSortBy(value);
        if (!by ||
            (group && by->key != ordering::SortKey::Name && by->key != ordering::SortKey::Sid))
            return fail(group ? "the key is name or sid, with :desc for descending"
                              : "the key is name, sid, sat or type, with :desc for descending");
        (group ? dlg.m_favList : dlg.m_channelList).SetFocus();
        plat::ScriptedAgent::ModalAnswer answer;
        // Descending is set either way, so the box's earlier state does not matter: "sid:desc"
        // checks IDC_SORT_SID and IDC_SORT_DESCENDING.
        answer.checks = {{ButtonOfKey(by->key), true}, {res::IDC_SORT_DESCENDING, by->descending}};
        answer.press = plat::IDOK;
        agent.QueueModal(answer);
        dlg.ChooseMenuItem(res::ID_EDIT_SORT_CHANNELS);
        agent.DropQueuedModals();
        return true;
    }
    if (StartsWith(action, "apply-order=")) {
        if (value.empty())
            return fail("the reference file is missing");
        bool start = false, favourites = false;
        for (const std::string& o : options) {
            start = start || o == "unmatched=start";
            favourites = favourites || o == "favourites";
        }
        // The window greys the box for a reference without groups (a CSV):
        // asked for all the same, they cannot be taken.
        ordering::Reference ref;
        std::string unread;
        // A reference that does not load is not refused here: the menu item is still chosen with
        // it.
        if (favourites && ordering::LoadReference(value, ref, unread) && !ref.hasGroups)
            return fail("a CSV has no favourite groups to take");
        plat::ScriptedAgent::ModalAnswer answer;
        answer.checks = {{start ? res::IDC_AO_START : res::IDC_AO_END, true}};
        answer.checks.push_back({res::IDC_AO_FAVOURITES, favourites});
        answer.press = plat::IDOK;
        agent.QueueFile(value);
        agent.QueueModal(answer);
        dlg.ChooseMenuItem(res::ID_FILE_APPLY_ORDER);
        agent.DropQueuedFiles();
        agent.DropQueuedModals();
        return true;
    }
    if (action == "select-duplicates") {
        dlg.ChooseMenuItem(res::ID_EDIT_SELECT_DUPLICATES);
        return true;
    }
    if (StartsWith(action, "import-csv=")) {
        std::string path = value;
        // The suffix is six characters and must have something before it: "a.csv:order" gives
        // "a.csv" with order true, while ":order" alone is taken as a path.
        const bool order = path.size() > 6 && path.compare(path.size() - 6, 6, ":order") == 0;
        if (order)
            path.resize(path.size() - 6);
        if (path.empty())
            return fail("the CSV file is missing");
        agent.QueueFile(path);
        agent.QueueAnswer(order);
        dlg.ChooseMenuItem(res::ID_FILE_IMPORT_CSV);
        agent.DropQueuedFiles();
        agent.DropQueuedAnswers();
        return true;
    }
    // An action that is not one of these is no error: true with handled false.
    handled = false;
    return true;
}

} // namespace cli
