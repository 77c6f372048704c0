// SPDX-License-Identifier: GPL-3.0-or-later
// Template 132, the TP Setting dialog.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

// Describes a fixed-size dialog as constant data: the control table fills the template at the end,
// which the rest of the program reaches as DIALOG_132.
constexpr std::uint32_t kNumber = st::NUMBER | st::AUTO_HSCROLL | st::TABSTOP;

// GROUP on the first radio button opens the set of three and GROUP on OK ends it; a control
// inserted between them would fall into the set.
const plat::ControlTemplate kControls[] = {
    {IDC_TS_FREQ, ControlKind::Edit, "", 62, 8, 60, 12, kNumber | st::GROUP},
    {IDC_TS_SYMBOL_RATE, ControlKind::Edit, "", 62, 24, 60, 12, kNumber},
    {IDC_TS_VER, ControlKind::RadioButton, "Ver (Left)", 14, 54, 50, 10, st::GROUP | st::TABSTOP},
    {IDC_TS_HOR, ControlKind::RadioButton, "Hor (Right)", 68, 54, 52, 10},
    {IDC_TS_AUTO, ControlKind::RadioButton, "Auto", 124, 54, 36, 10},
    {plat::IDOK, ControlKind::PushButton, "OK", 58, 76, 50, 14, st::GROUP | st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 114, 76, 50, 14, st::TABSTOP},
    {-1, ControlKind::Static, "Frequency:", 8, 10, 52, 8},
    {-1, ControlKind::Static, "Symbol Rate:", 8, 26, 52, 8},
    {-1, ControlKind::GroupBox, "Polarization", 8, 42, 158, 28},
};

} // namespace

const plat::DialogTemplate DIALOG_132 = {
    IDD_TP_SETTING,
    "TP Setting",
    174,
    98,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
