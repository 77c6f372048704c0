// SPDX-License-Identifier: GPL-3.0-or-later
// Menu 138, the main window's menu bar.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

// Ctrl+O, Ctrl+S and Ctrl+Shift+S are the shortcuts this platform's users
// expect; Ctrl+Z, Ctrl+Shift+Z (and Ctrl+Y) and Ctrl+F are only shown, since
// the window's key filter handles them. Each item of a menu has a mnemonic
// of its own.
const plat::MenuItemTemplate kItems[] = {
    {0, "&File", 0},
    {1, "&Open", ID_FILE_OPEN, false, "Ctrl+O"},
    // The files opened last (hidden while unused; the menu shows their names).
    {1, "Recent &Files", 0, true},
    {2, "1", ID_FILE_RECENT_FIRST},
    {2, "2", ID_FILE_RECENT_FIRST + 1},
    {2, "3", ID_FILE_RECENT_FIRST + 2},
    {2, "4", ID_FILE_RECENT_FIRST + 3},
    {2, "5", ID_FILE_RECENT_FIRST + 4},
    {2, "6", ID_FILE_RECENT_FIRST + 5},
    {2, "7", ID_FILE_RECENT_FIRST + 6},
    {2, "8", ID_FILE_RECENT_FIRST + 7},
    {1, "", 0},
    {1, "&Save", ID_FILE_SAVE, false, "Ctrl+S"},
    {1, "Save &As...", ID_FILE_SAVE_AS, false, "Ctrl+Shift+S"},
    {1, "&Export as CSV...", ID_FILE_EXPORT_CSV},
    {1, "Apply Or&der From...", ID_FILE_APPLY_ORDER},
    {1, "&Import CSV...", ID_FILE_IMPORT_CSV},
    {1, "Restore &Version...", ID_FILE_RESTORE_VERSION},
    {1, "", 0},
    // Last, as on every desktop.
    {1, "E&xit", ID_EXIT},
    {0, "&Edit", 0},
    {1, "&Undo\tCtrl+Z", ID_EDIT_UNDO, true},
    {1, "&Redo\tCtrl+Shift+Z", ID_EDIT_REDO, true},
    {1, "&Find\tCtrl+F", ID_EDIT_FIND},
    {1, "", 0},
    {1, "&Sort Channels...", ID_EDIT_SORT_CHANNELS},
    {1, "Select &Duplicates", ID_EDIT_SELECT_DUPLICATES},
    {0, "&Transmit", 0},
    {1, "S&erial Set", ID_SERIAL_SET},
    {1, "", 0},
    {1, "&Receive Data", ID_RECEIVE_DATA},
    {1, "Se&nd Data", ID_SEND_DATA},
    {0, "&Add", 0},
    {1, "&Transponder", ID_ADD_TRANSPONDER},
    {1, "&Channel", ID_ADD_CHANNEL, true},
};

} // namespace

const plat::MenuTemplate MENU_138 = {IDR_MENU, kItems};

} // namespace res
