// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons are clicked, keys pressed, text typed and headers clicked on the
// widgets, so the window's own notifications and handlers run.

#include "cli/edit_list_actions.h"

#include "cli/edit_actions.h"
#include "cli/edit_names.h"
#include "platform/types.h"
#include "res/resource_ids.h"

namespace cli {

namespace {

// A user typing name into the group combo: the first key replaces the
// text shown, each further key is added to what the field then holds.
void TypeName(plat::ComboBox combo, const std::string& name) {
    // An empty name has no first key, so it is passed on as a single empty entry.
    if (name.empty()) {
        combo.Type("");
        return;
    }
    combo.Type(name.substr(0, 1));
    // "abc" arrives as "a", "ab", "abc" as long as the field keeps what it is given. The text is
    // read back before each key, so a change made by the window's handlers in between is carried
    // along.
    for (std::size_t i = 1; i < name.size(); ++i)
        combo.Type(combo.GetText() + name[i]);
}

} // namespace

bool RunListEditAction(OffscreenWindow& w, const std::string& action, std::string& error,
                       bool& handled) {
    CMainDlg& dlg = w.Window();
    handled = true;
    const int button = action == "add-fav"      ? res::IDC_ADD_TO_FAV
                       : action == "fav-delete" ? res::IDC_FAV_DELETE
                       : action == "up"         ? res::IDC_CH_UP
                       : action == "down"       ? res::IDC_CH_DOWN
                       : action == "fav-up"     ? res::IDC_FAV_UP
                       : action == "fav-down"   ? res::IDC_FAV_DOWN
                       : action == "tp-delete"  ? res::IDC_TP_DELETE
                       : action == "ch-delete"  ? res::IDC_CH_DELETE
                                                : 0;
    // A greyed button, or a move by row while the rows do not stand in
    // stored order, does nothing: the script asked for a change the window
    // does not make.
    auto movesWait = [&] {
        if (dlg.m_channels.MovesByRowAllowed())
            return false;
        error = "Action \"" + action + "\": " + dlg.m_channels.MovesByRowHint() + ".";
        return true;
    };
    if (button != 0) {
        if ((button == res::IDC_CH_UP || button == res::IDC_CH_DOWN) && movesWait())
            return false;
        dlg.Btn(button).Click();
        return true;
    }
    if (action == "fav-del-key" || action == "tp-del-key" || action == "ch-del-key") {
        plat::ListView list = action == "fav-del-key"  ? dlg.m_favList
                              : action == "tp-del-key" ? dlg.m_tpList
                                                       : dlg.m_channelList;
        list.SetFocus();
        list.PressKey(plat::VK_DELETE);
        return true;
    }
    if (action == "undo" || action == "redo" || action == "ctrl-z") {
        // A greyed item has nothing to take back or repeat: the script
        // asked for a change that cannot be made.
        const bool undo = action != "redo";
        const int command = undo ? res::ID_EDIT_UNDO : res::ID_EDIT_REDO;
        if (!dlg.IsMenuItemEnabled(command)) {
            error = "Action \"" + action + "\": nothing to " + (undo ? "undo" : "redo") + ".";
            return false;
        }
        if (action == "ctrl-z") {
            dlg.m_channelList.SetFocus();
            dlg.PressKey('Z', plat::MOD_CONTROL);
        } else {
            dlg.ChooseMenuItem(command);
        }
        return true;
    }
    if (action == "drag-fav" || action.rfind("drag=", 0) == 0) {
        // Pressed on the channel row last clicked, moved far enough to start
        // a drag, and released over the target.
        plat::ListView channels = dlg.m_channelList;
        const int from = dlg.m_state.chClickedRow;
        if (from < 0 || from >= channels.GetItemCount() ||
            !channels.GetItemState(from, plat::LVIS_SELECTED)) {
            error = "Action \"" + action + "\": the last clicked channel row is not selected.";
            return false;
        }
        plat::Point target;
        if (action == "drag-fav") {
            const plat::Rect fav = dlg.m_favList.WindowRect();
            target = {(fav.left + fav.right) / 2, (fav.top + fav.bottom) / 2};
        } else {
            if (movesWait())
                return false;
            const std::string no = action.substr(5);
            const int row = OffscreenWindow::RowOfNo(channels, no);
            if (row < 0) {
                error = "Action \"" + action + "\": the channel list has no row whose \"No\" is " +
                        no + ".";
                return false;
            }
            target = channels.RowCenter(row);
        }
        channels.PressRow(from);
        const plat::Point start = channels.RowCenter(from);
        dlg.MouseMoveTo({start.x + 20, start.y});
        dlg.MouseMoveTo(target);
        dlg.MouseReleaseAt(target);
        return true;
    }
    for (const char* prefix : {"move-to=", "move-to-enter="}) {
        const std::string p = prefix;
        if (action.rfind(p, 0) != 0)
            continue;
        if (movesWait())
            return false;
        // Typed into "move to" key by key, as a person would.
        plat::Edit edit = dlg.m_moveToEdit;
        edit.SetFocus();
        edit.SetSel(0, -1);
        const std::string text = action.substr(p.size());
        if (text.empty())
            edit.PressDelete();
        else
            edit.TypeKeys(text);
        if (p == "move-to=")
            dlg.Btn(res::IDC_GO).Click();
        else
            dlg.PressKey(plat::VK_RETURN);
        return true;
    }
    const std::string renamePrefix = "rename-group=";
    if (action.rfind(renamePrefix, 0) == 0) {
        TypeName(dlg.m_favGroupCombo, action.substr(renamePrefix.size()));
        return true;
    }
    const std::string sortPrefix = "sort=";
    if (action.rfind(sortPrefix, 0) == 0) {
        const std::string value = action.substr(sortPrefix.size());
        const std::size_t colon = value.find(':');
        plat::ListView list;
        if (colon == std::string::npos || !ListByName(dlg, value.substr(0, colon), list)) {
            error = "Action \"" + action +
                    "\": give LIST:COL, LIST one of satellites, tps, channels, favourites.";
            return false;
        }
        int col = -1;
        if (!ColumnOfName(list, value.substr(colon + 1), col)) {
            error = "Action \"" + action + "\": the list's columns are numbered 0 to " +
                    std::to_string(list.GetHeaderItemCount() - 1) +
                    " or named as edit --help lists them.";
            return false;
        }
        list.ClickHeader(col);
        return true;
    }
    handled = false;
    return false;
}

} // namespace cli
