// SPDX-License-Identifier: GPL-3.0-or-later
// Template 141, the Add Channel dialog.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

// Describes an entry form as constant data: digits-only fields on the left, check boxes and
// buttons on the right, joined to a window by the template at the end. The shared style gives the
// number fields their digit filter and tab stop, while the name field goes without the filter so
// that it takes text.
constexpr std::uint32_t kNumber = st::NUMBER | st::AUTO_HSCROLL | st::TABSTOP;

// The labels share the id -1, so none can be told apart by id; a label whose text must change
// needs an id of its own.
const plat::ControlTemplate kControls[] = {
    {IDC_AC_TP_NO, ControlKind::Edit, "", 62, 8, 60, 12, kNumber | st::GROUP},
    {IDC_AC_SERVICE_ID, ControlKind::Edit, "", 62, 24, 60, 12, kNumber},
    {IDC_AC_PCR_PID, ControlKind::Edit, "", 62, 40, 60, 12, kNumber},
    {IDC_AC_VIDEO_PID, ControlKind::Edit, "", 62, 56, 60, 12, kNumber},
    {IDC_AC_AUDIO_PID, ControlKind::Edit, "", 62, 72, 60, 12, kNumber},
    {IDC_AC_NAME, ControlKind::Edit, "", 62, 88, 80, 12, st::AUTO_HSCROLL | st::TABSTOP},
    {IDC_AC_SCRAMBLE, ControlKind::CheckBox, "Scramble", 140, 8, 60, 10, st::TABSTOP},
    {IDC_AC_LOCK, ControlKind::CheckBox, "Channel Lock", 140, 22, 60, 10, st::TABSTOP},
    {IDC_AC_SKIP, ControlKind::CheckBox, "Skip", 140, 36, 60, 10, st::TABSTOP},
    {plat::IDOK, ControlKind::DefPushButton, "OK", 150, 68, 50, 14, st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 150, 86, 50, 14, st::TABSTOP},
    {-1, ControlKind::Static, "TP No:", 8, 10, 52, 8},
    {-1, ControlKind::Static, "Service ID:", 8, 26, 52, 8},
    {-1, ControlKind::Static, "PCR_PID:", 8, 42, 52, 8},
    {-1, ControlKind::Static, "Video PID:", 8, 58, 52, 8},
    {-1, ControlKind::Static, "Audio PID:", 8, 74, 52, 8},
    {-1, ControlKind::Static, "Service Name:", 8, 90, 52, 8},
};

} // namespace

// The right column ends at x 140 + 60 = 200 and the lowest row at y 100, which leaves 10 units on
// both sides.
const plat::DialogTemplate DIALOG_141 = {
    IDD_ADD_CHANNEL,
    "Add Channel",
    210,
    110,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
