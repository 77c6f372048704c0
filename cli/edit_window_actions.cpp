// SPDX-License-Identifier: GPL-3.0-or-later
// The menu item is chosen and its field typed into as by a person, so the
// window's own handlers run.

#include "cli/edit_window_actions.h"

#include "cli/edit_actions.h"
#include "cli/edit_names.h"

#include "platform/types.h"
#include "res/resource_ids.h"

namespace cli {

// Carries out the script actions for finding text, exporting a CSV, resizing the window and
// setting a column's width. Each branch knows its action by the prefix, cuts the value off after
// it and drives the window. A value that cannot be used returns false with handled still true; an
// action that matches no prefix returns true with handled false.
bool RunWindowEditAction(OffscreenWindow& w, const std::string& action, std::string& error,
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
        // The export's outcome is read from the messages: one more than before means failure, and
        // the last becomes the error.
        const std::size_t before = agent.Messages().size();
        agent.QueueFile(path);
        dlg.ChooseMenuItem(res::ID_FILE_EXPORT_CSV);
        agent.DropQueuedFiles();
        if (agent.Messages().size() != before) {
            error = "Action \"" + action + "\": " + agent.Messages().back() + ".";
            return false;
        }
        return true;
    }
    auto fail = [&](const std::string& why) {
        error = "Action \"" + action + "\": " + why + ".";
        return false;
    };
    if (action.rfind("resize=", 0) == 0) {
        const std::string size = action.substr(7);
        const std::size_t x = size.find('x');
        // From here to the end of the block w is the width and hides the window parameter, so the
        // window is reached through dlg.
        int w = 0, h = 0;
        if (x == std::string::npos || !ParseInt(size.substr(0, x), w) ||
            !ParseInt(size.substr(x + 1), h) || w <= 0 || h <= 0)
            return fail("the size is WIDTHxHEIGHT in pixels");
        // The frame stops at the window's smallest size, as for a person.
        dlg.ResizeWindow({w, h});
        return true;
    }
    if (action.rfind("column-width=", 0) == 0) {
        const std::string text = action.substr(13);
        const std::size_t a = text.find(':');
        // Without a first colon b is npos as well, since a + 1 would wrap round to 0.
        const std::size_t b = a == std::string::npos ? a : text.find(':', a + 1);
        plat::ListView list;
        int col = 0, width = 0;
        if (b == std::string::npos || !ListByName(dlg, text.substr(0, a), list) ||
            !ParseInt(text.substr(b + 1), width) || width <= 0)
            return fail("write LIST:COL:WIDTH, LIST one of satellites, tps, channels, favourites");
        // Leaves out both colons: in "tps:frequency:120" a is 3 and b is 13, so nine characters
        // from 4 give "frequency".
        const std::string column = text.substr(a + 1, b - a - 1);
        if (!ColumnOfName(list, column, col))
            return fail("the list has no column " + column);
        list.SetColumnWidth(col, width);
        return true;
    }
    handled = false;
    return true;
}

} // namespace cli
