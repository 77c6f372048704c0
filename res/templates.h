// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's window templates, menu and string table.

#include "platform/templates.h"
#include "platform/types.h"

#include <string>

namespace res {

extern const plat::DialogTemplate DIALOG_100; // About box
extern const plat::DialogTemplate DIALOG_102; // main window
extern const plat::DialogTemplate DIALOG_132; // TP Setting
extern const plat::DialogTemplate DIALOG_133; // Channel Setting
extern const plat::DialogTemplate DIALOG_134; // SAT SET
extern const plat::DialogTemplate DIALOG_139; // SERIAL
extern const plat::DialogTemplate DIALOG_141; // Add Channel
extern const plat::DialogTemplate DIALOG_143; // Add Transponder
extern const plat::DialogTemplate DIALOG_150; // Restore Version
extern const plat::DialogTemplate DIALOG_151; // Sort Channels
extern const plat::DialogTemplate DIALOG_152; // Apply Order
extern const plat::MenuTemplate MENU_138;

// Text of string id (UTF-8); empty for an unknown id.
std::string LoadString(int id);

} // namespace res
