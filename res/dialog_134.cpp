// SPDX-License-Identifier: GPL-3.0-or-later
// Template 134, the SAT SET dialog. The two L.O. lists get their items at
// run time.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

// Describes a dialog built around five drop-down lists. Three take their items from the string
// arrays here, through the table; the template at the end then carries the table to the window.
constexpr std::uint32_t kList = st::VSCROLL | st::TABSTOP;

// The closing nullptr marks the end of the items, as no count is given with the array; new items
// go before it.
const char* const kLnbTypes[] = {"C Band", "Universal", "High KU", "Low KU", "User Def", nullptr};
// An item's position is its index in the list: Disable is 0, AUTO 7 and SW21-2 9. Inserting one in
// the middle shifts those after it.
const char* const kDiseqcModes[] = {"Disable",  "MINI A",   "MINI B",   "DiSEqC 1",
                                    "DiSEqC 2", "DiSEqC 3", "DiSEqC 4", "AUTO",
                                    "SW21-1",   "SW21-2",   nullptr};
const char* const kSwitches[] = {"Disable", "0 Volt", "12 Volt", nullptr};

// The nullptr before an item array fills the icon's place in the entry. Rows are 18 units apart
// while list heights run from 60 to 120, since a height covers the opened list and not just the
// closed box.
const plat::ControlTemplate kControls[] = {
    {IDC_SS_LNB_TYPE, ControlKind::ComboDropList, "", 70, 8, 70, 80, kList | st::GROUP, nullptr,
     kLnbTypes},
    {IDC_SS_LO_FREQ_LOW, ControlKind::ComboDropList, "", 70, 26, 70, 120, kList},
    {IDC_SS_LO_FREQ, ControlKind::ComboDropList, "", 70, 44, 70, 120, kList},
    {IDC_SS_DISEQC, ControlKind::ComboDropList, "", 70, 62, 70, 120, kList, nullptr, kDiseqcModes},
    {IDC_SS_SWITCH, ControlKind::ComboDropList, "", 70, 80, 70, 60, kList, nullptr, kSwitches},
    {IDC_SS_22KHZ, ControlKind::CheckBox, "22 kHz", 70, 98, 60, 10, st::TABSTOP},
    {plat::IDOK, ControlKind::PushButton, "OK", 155, 8, 50, 14, st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 155, 26, 50, 14, st::TABSTOP},
    {-1, ControlKind::Static, "LNB Type:", 8, 10, 60, 8},
    {-1, ControlKind::Static, "L.O. Freq. Low:", 8, 28, 60, 8},
    {-1, ControlKind::Static, "L.O. Freq:", 8, 46, 60, 8},
    {-1, ControlKind::Static, "DiSEqC Mode:", 8, 64, 60, 8},
    {-1, ControlKind::Static, "0/12V Switch:", 8, 82, 60, 8},
};

} // namespace

const plat::DialogTemplate DIALOG_134 = {
    IDD_SAT_SET,
    "SAT SET",
    215,
    116,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
