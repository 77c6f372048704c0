// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names a script may use in place of numbers: a dialog's fields (named after
// their labels, "frequency" for control 1007 of TP Setting) and a list's
// columns (named after their headers, "name" for "Ch name").

#include "platform/controls.h"

#include <string>

namespace cli {

// The control id of the field called name in the dialog of template
// dialogId, or the number name spells; false for neither.
bool FieldOfName(int dialogId, const std::string& name, int& id);

// The column of list called name (its header's name) or numbered by it;
// false for neither.
bool ColumnOfName(const plat::ListView& list, const std::string& name, int& col);

// What --help says of the names, one dialog or list a line.
std::string FieldNamesHelp();
std::string ColumnNamesHelp();

} // namespace cli
