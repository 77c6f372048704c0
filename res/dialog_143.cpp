// SPDX-License-Identifier: GPL-3.0-or-later
// Template 143, the Add Transponder dialog.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

// Describes a short entry form as constant data, with digits-only fields and one fixed choice
// list, all carried to the window by the template at the end.
constexpr std::uint32_t kNumber = st::NUMBER | st::AUTO_HSCROLL | st::TABSTOP;

// Indexes run from 0 for Vertical to 2 for Auto; the nullptr ends the list.
const char* const kPolarities[] = {"Vertical", "Horizontal", "Auto", nullptr};

// The polarity list's height of 60 includes its opened part: from y 40 it reaches 100, beyond the
// dialog's 78, while the next row already starts at 56.
const plat::ControlTemplate kControls[] = {
    {IDC_AT_SAT_NO, ControlKind::Edit, "", 62, 8, 60, 12, kNumber | st::GROUP},
    {IDC_AT_FREQ, ControlKind::Edit, "", 62, 24, 60, 12, kNumber},
    {IDC_AT_POLARITY, ControlKind::ComboDropList, "", 62, 40, 60, 60, st::VSCROLL | st::TABSTOP,
     nullptr, kPolarities},
    {IDC_AT_SYMBOL_RATE, ControlKind::Edit, "", 62, 56, 60, 12, kNumber},
    {plat::IDOK, ControlKind::DefPushButton, "OK", 135, 8, 50, 14, st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 135, 26, 50, 14, st::TABSTOP},
    {-1, ControlKind::Static, "Satellite No:", 8, 10, 52, 8},
    {-1, ControlKind::Static, "Frequency:", 8, 26, 52, 8},
    {-1, ControlKind::Static, "Polarity:", 8, 42, 52, 8},
    {-1, ControlKind::Static, "Symbol Rate:", 8, 58, 52, 8},
};

} // namespace

const plat::DialogTemplate DIALOG_143 = {
    IDD_ADD_TP,
    "Add Transponder",
    195,
    78,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
