// SPDX-License-Identifier: GPL-3.0-or-later
// Template 100, the About box.

#include "res/icons.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;

const plat::ControlTemplate kControls[] = {
    {-1, ControlKind::Icon, "", 11, 17, 20, 20, 0, ICON_128},
    // The version is the build's, set when the box opens; below it, what
    // the window's caption used to say.
    {IDC_ABOUT_VERSION, ControlKind::Static, "Lumetra Ver 1.5", 40, 10, 130, 8},
    {IDC_ABOUT_ORIGIN, ControlKind::Static, "Perlox Q310VX Channeleditor Ver 1.5c", 40, 24, 134, 8},
    {plat::IDOK, ControlKind::DefPushButton, "OK", 178, 7, 50, 14, plat::style::TABSTOP},
};

} // namespace

const plat::DialogTemplate DIALOG_100 = {
    IDD_ABOUTBOX,
    "Lumetra Information",
    235,
    55,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
    nullptr,
    ICON_128,
};

} // namespace res
