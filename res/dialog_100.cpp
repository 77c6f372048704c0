// Template 100, the About box.

#include "res/icons.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;

// Constant data for a small dialog of fixed size; the template below views this control array
// through a span, without copying it.
const plat::ControlTemplate kControls[] = {
    {-1, ControlKind::Icon, "", 11, 17, 20, 20, 0, ICON_128},
    {-1, ControlKind::Static, "Lumetra Ver 1.5", 40, 10, 119, 8},
    {plat::IDOK, ControlKind::DefPushButton, "OK", 178, 7, 50, 14, plat::style::TABSTOP},
};

} // namespace

// The OK button ends at 178 + 50 = 228, leaving 7 of the 235 units.
const plat::DialogTemplate DIALOG_100 = {
    IDD_ABOUTBOX,
    "Lumetra Infomation",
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
