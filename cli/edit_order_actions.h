// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gestures of lumetra-cli edit on the tools that put the list in order:
// Edit > Sort Channels… with the key chosen ("sort-order=KEY[:desc]" in
// the channel list, "fav-sort=KEY[:desc]" in the favourites list), File >
// Apply Order From… with its file and options ("apply-order=PATH", with
// "unmatched=start" and "favourites" after it), Edit > Select Duplicates
// and File > Import CSV ("import-csv=PATH[:order]").

#include "cli/offscreen_window.h"

#include <string>
#include <vector>

namespace cli {

// The words that may follow apply-order=PATH.
bool IsApplyOrderOption(const std::string& word);

// Performs the action when it is one of these; handled tells whether it
// was. False, with a sentence naming the action in error, for a value the
// action does not take.
bool RunOrderEditAction(OffscreenWindow& w, const std::string& action,
                        const std::vector<std::string>& options, std::string& error, bool& handled);

} // namespace cli
