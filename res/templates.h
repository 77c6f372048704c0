#pragma once
// The program's window templates, menu and string table.

#include "platform/templates.h"
#include "platform/types.h"

#include <string>

namespace res {

extern const plat::DialogTemplate DIALOG_100; // About box
extern const plat::DialogTemplate DIALOG_102; // main window
extern const plat::MenuTemplate MENU_138;

// Text of string id (UTF-8); empty for an unknown id.
std::string LoadString(int id);

} // namespace res
