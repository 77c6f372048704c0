// Menu 138, the main window's menu bar.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

// Ctrl+O and Ctrl+S are the shortcuts this platform's users expect; Ctrl+Z
// is only shown, since the window's key filter handles it.
const plat::MenuItemTemplate kItems[] = {
    {0, "&File", 0},
    {1, "&Open", ID_FILE_OPEN, false, "Ctrl+O"},
    {1, "", 0},
    {1, "&Save", ID_FILE_SAVE, false, "Ctrl+S"},
    {1, "Save &As", ID_FILE_SAVE_AS},
    {1, "&Restore Version...", ID_FILE_RESTORE_VERSION},
    {1, "", 0},
    {1, "E&xit", ID_EXIT},
    {0, "&Edit", 0},
    {1, "&Undo\tCtrl+Z", ID_EDIT_UNDO, true},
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
