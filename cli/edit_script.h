// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of lumetra-cli edit actions replayed in order on the offscreen
// window: each gesture, and the dialog answer that follows it.

#include "cli/offscreen_window.h"

#include <functional>
#include <string>
#include <vector>

namespace cli {

// Performs the actions in order; output asked for (export=) is appended to
// out, and afterEach runs once every gesture is over (also the one that
// failed), given the gesture and whether it was made (the window may still
// have refused it). False, with a sentence naming the action in error, at
// the first action that cannot be done or that the window refused (a
// message that does not only inform, an OK a dialog did not take); the
// ones after it are not tried.
bool RunEditScript(OffscreenWindow& w, const std::vector<std::string>& actions, std::string& out,
                   std::string& error,
                   const std::function<void(const std::string&, bool)>& afterEach);

} // namespace cli
