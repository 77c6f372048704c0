// SPDX-License-Identifier: GPL-3.0-or-later
// Template 133, the Channel Setting dialog.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

// Describes a dialog that mostly displays a channel instead of editing it. The shared style
// disables the number fields and leaves out their tab stop, and the TV/RADIO and SCRAMBLE buttons
// and Skip are disabled too. That leaves the name, Parental Lock, OK and Cancel open to the user.
constexpr std::uint32_t kShown = st::NUMBER | st::AUTO_HSCROLL | st::DISABLED;

// The name field is wider than the number fields and ends at x 62 + 80 = 142, past the left edge
// of the group boxes at 136. It clears them only vertically: SCRAMBLE ends at y 48 + 38 = 86 and
// the field starts at 88.
const plat::ControlTemplate kControls[] = {
    {IDC_CS_SERVICE_ID, ControlKind::Edit, "", 62, 8, 60, 12, kShown | st::GROUP},
    {IDC_CS_PMT_PID, ControlKind::Edit, "", 62, 24, 60, 12, kShown},
    {IDC_CS_PCR_PID, ControlKind::Edit, "", 62, 40, 60, 12, kShown},
    {IDC_CS_VPID, ControlKind::Edit, "", 62, 56, 60, 12, kShown},
    {IDC_CS_APID, ControlKind::Edit, "", 62, 72, 60, 12, kShown},
    {IDC_CS_NAME, ControlKind::Edit, "", 62, 88, 80, 12, st::AUTO_HSCROLL | st::TABSTOP},
    {IDC_CS_TV, ControlKind::RadioButton, "TV", 140, 18, 50, 10, st::GROUP | st::DISABLED},
    {IDC_CS_RADIO, ControlKind::RadioButton, "Radio", 140, 30, 50, 10, st::DISABLED},
    {IDC_CS_SCRAMBLED, ControlKind::RadioButton, "Scrambled", 140, 60, 50, 10,
     st::GROUP | st::DISABLED},
    {IDC_CS_FREE, ControlKind::RadioButton, "Free Channel", 140, 72, 61, 10, st::DISABLED},
    {IDC_CS_LOCK, ControlKind::CheckBox, "Parental Lock", 14, 114, 66, 10, st::GROUP | st::TABSTOP},
    {IDC_CS_SKIP, ControlKind::CheckBox, "Skip", 82, 114, 40, 10, st::DISABLED},
    {plat::IDOK, ControlKind::PushButton, "OK", 90, 136, 50, 14, st::GROUP | st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 148, 136, 50, 14, st::TABSTOP},
    {-1, ControlKind::Static, "Service ID:", 8, 10, 52, 8},
    {-1, ControlKind::Static, "PMT PID:", 8, 26, 52, 8},
    {-1, ControlKind::Static, "PCR PID:", 8, 42, 52, 8},
    {-1, ControlKind::Static, "VPID:", 8, 58, 52, 8},
    {-1, ControlKind::Static, "APID:", 8, 74, 52, 8},
    {-1, ControlKind::Static, "Channel Name:", 8, 90, 54, 8},
    {-1, ControlKind::GroupBox, "TV/RADIO", 136, 6, 68, 38},
    {-1, ControlKind::GroupBox, "SCRAMBLE", 136, 48, 68, 38},
    {-1, ControlKind::GroupBox, "", 8, 104, 194, 26},
};

} // namespace

// The buttons end at y 136 + 14 = 150, which leaves 8 units below them; a further row needs a
// larger height here.
const plat::DialogTemplate DIALOG_133 = {
    IDD_CHANNEL_SETTING,
    "Channel Setting",
    210,
    158,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
