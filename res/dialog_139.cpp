// SPDX-License-Identifier: GPL-3.0-or-later
// Template 139, the SERIAL dialog. The serial devices found on the machine
// are added to the port list at run time, after the five COM names.

#include "res/resource_ids.h"
#include "res/templates.h"

namespace res {

namespace {

using plat::ControlKind;
namespace st = plat::style;

const char* const kPorts[] = {"COM1", "COM2", "COM3", "COM4", "COM5", nullptr};
const char* const kBauds[] = {"115200", nullptr};

const plat::ControlTemplate kControls[] = {
    {plat::IDOK, ControlKind::DefPushButton, "OK", 185, 8, 50, 14, st::TABSTOP},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 185, 26, 50, 14, st::TABSTOP},
    {IDC_SERIAL_PORT, ControlKind::ComboDropList, "", 68, 8, 110, 90,
     st::VSCROLL | st::TABSTOP | st::GROUP, nullptr, kPorts},
    {IDC_SERIAL_BAUD, ControlKind::ComboDropList, "", 68, 26, 110, 40, st::VSCROLL | st::TABSTOP,
     nullptr, kBauds},
    {-1, ControlKind::Static, "COM Port:", 8, 10, 58, 8},
    {-1, ControlKind::Static, "Baud Rate(BPS):", 8, 28, 58, 8},
};

} // namespace

const plat::DialogTemplate DIALOG_139 = {
    IDD_SERIAL,
    "SERIAL",
    // Wide enough for a port's name and the device behind it (our change).
    243,
    48,
    "Arial",
    8,
    plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU | plat::dlgstyle::CENTER,
    kControls,
};

} // namespace res
