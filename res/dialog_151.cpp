// SPDX-License-Identifier: GPL-3.0-or-later
// Template 151, the Sort Channels dialog: the key and the direction of a
// sort into the stored order, and what it sorts.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

const plat::ControlTemplate kControls[] = {
    {IDC_SORT_WHAT, ControlKind::Static, "", 7, 9, 206, 10},
    {-1, ControlKind::GroupBox, "Sort by", 7, 26, 110, 66},
    {IDC_SORT_NAME, ControlKind::RadioButton, "&Name", 14, 38, 96, 10, st::GROUP | st::TABSTOP},
    {IDC_SORT_SID, ControlKind::RadioButton, "S&ID", 14, 51, 96, 10},
    {IDC_SORT_SAT, ControlKind::RadioButton, "Sa&tellite, TP, SID", 14, 64, 96, 10},
    {IDC_SORT_TYPE, ControlKind::RadioButton, "TV before &radio, name", 14, 77, 96, 10},
    {IDC_SORT_DESCENDING, ControlKind::CheckBox, "&Descending", 124, 38, 80, 10,
     st::GROUP | st::TABSTOP},
    {plat::IDOK, ControlKind::DefPushButton, "Sort", 108, 100, 50, 14, st::TABSTOP | st::GROUP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 163, 100, 50, 14, st::TABSTOP},
};

} // namespace

const plat::DialogTemplate DIALOG_151 = {
    IDD_SORT_CHANNELS,
    "Sort Channels",
    220,
    121,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
