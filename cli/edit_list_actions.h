// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gestures of lumetra-cli edit that change lists and theDb: "==>",
// favourite removal, group renaming, the Up and Down buttons, header
// clicks, the deletions, "move to", Undo and Redo ("add-fav",
// "rename-group=Sport", "sort=channels:3", "ch-del-key", "move-to=8", ...).

#include "cli/offscreen_window.h"

#include <string>

namespace cli {

// Performs the action when it is one of these; handled tells whether it
// was. False, with a sentence naming the action in error, for an action of
// these that cannot be done (an unknown list or column).
bool RunListEditAction(OffscreenWindow& w, const std::string& action, std::string& error,
                       bool& handled);

} // namespace cli
