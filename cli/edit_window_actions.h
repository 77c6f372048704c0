// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gestures of lumetra-cli edit on what the editor adds to the window:
// Edit > Find with the text typed into its field ("find=TEXT"; "find=" is
// Escape in the field, which clears and closes it), File > Export as CSV
// with the file dialog answered ("export-csv=PATH"), the window's frame
// dragged to a size ("resize=WxH") and a column's edge dragged
// ("column-width=LIST:COL:PX").

#include "cli/offscreen_window.h"

#include <string>

namespace cli {

// Performs the action when it is one of these; handled tells whether it
// was. False, with a sentence naming the action in error, when the window
// refused it (the file could not be written).
bool RunWindowEditAction(OffscreenWindow& w, const std::string& action, std::string& error,
                         bool& handled);

} // namespace cli
