// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gestures lumetra-cli edit replays on the offscreen window, one action
// word at a time ("sat=3", "select=1,4-6", "export=channels", ...).

#include "cli/offscreen_window.h"

#include <string>

namespace cli {

// text as a whole decimal number; false for anything else.
bool ParseInt(const std::string& text, int& value);

// Performs one action. Output asked for (export=) is appended to out. False,
// with a sentence naming the action in error, for an unknown action or one
// that names a row that does not exist.
bool RunEditAction(OffscreenWindow& w, const std::string& action, std::string& out,
                   std::string& error);

// The list an export names: satellites, tps, channels, favourites; false
// for any other name.
bool ListByName(CMainDlg& dlg, const std::string& name, plat::ListView& list);

} // namespace cli
