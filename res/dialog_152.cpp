// SPDX-License-Identifier: GPL-3.0-or-later
// Template 152, the Apply Order dialog: where the channels the reference
// lacks go, and whether its favourite groups are taken too.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

const plat::ControlTemplate kControls[] = {
    {IDC_AO_FROM, ControlKind::Static, "", 7, 7, 206, 16},
    {-1, ControlKind::GroupBox, "Channels the reference lacks", 7, 26, 206, 40},
    {IDC_AO_END, ControlKind::RadioButton, "Keep their order &after the matched", 14, 38, 190, 10,
     st::GROUP | st::TABSTOP},
    {IDC_AO_START, ControlKind::RadioButton, "Keep their order &before the matched", 14, 51, 190,
     10},
    {IDC_AO_FAVOURITES, ControlKind::CheckBox, "Take the reference's &favourite groups too", 7, 72,
     206, 10, st::GROUP | st::TABSTOP},
    {plat::IDOK, ControlKind::DefPushButton, "Apply", 108, 90, 50, 14, st::TABSTOP | st::GROUP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 163, 90, 50, 14, st::TABSTOP},
};

} // namespace

const plat::DialogTemplate DIALOG_152 = {
    IDD_APPLY_ORDER,
    "Apply Order",
    220,
    111,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
