// SPDX-License-Identifier: GPL-3.0-or-later
// Template 150, the Restore Version dialog: the versions of the open file
// that the history keeps, newest first.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

const plat::ControlTemplate kControls[] = {
    {-1, ControlKind::Static, "Earlier versions of this file, newest first:", 7, 7, 206, 8},
    {IDC_RV_LIST, ControlKind::ListView, "", 7, 18, 206, 100,
     st::SINGLE_SEL | st::SHOW_SEL_ALWAYS | st::SUNKEN | st::TABSTOP | st::GROUP},
    {plat::IDOK, ControlKind::DefPushButton, "Open", 108, 124, 50, 14, st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 163, 124, 50, 14, st::TABSTOP},
};

} // namespace

const plat::DialogTemplate DIALOG_150 = {
    IDD_RESTORE_VERSION,
    "Restore Version",
    220,
    145,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
