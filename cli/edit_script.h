#pragma once
// A list of lumetra-cli edit actions replayed in order on the offscreen
// window: each gesture, and the dialog answer that follows it.

#include "cli/offscreen_window.h"

#include <functional>
#include <string>
#include <vector>

namespace cli {

// Performs the actions in order; output asked for (export=) is appended to
// out, and afterEach runs once every gesture is done (also the one that
// failed), given the gesture and whether it was done. False, with a sentence naming the action in
// error, at the first action that cannot be done; the ones after it are not tried.
bool RunEditScript(OffscreenWindow& w, const std::vector<std::string>& actions, std::string& out,
                   std::string& error,
                   const std::function<void(const std::string&, bool)>& afterEach);

} // namespace cli
