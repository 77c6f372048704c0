// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gesture of lumetra-cli edit on the version history:
// "restore-version=N" chooses File > Restore Version and opens version N
// (1 the newest) in its dialog; the question about unsaved changes is
// answered by the "answer=save", "answer=discard" or "answer=cancel" that
// follows it (none: cancel).

#include "cli/offscreen_window.h"

#include <string>

namespace cli {

// False, with a sentence naming the action in error, for an N that names no
// kept version or an answer that is not understood.
bool RunHistoryEditAction(OffscreenWindow& w, const std::string& action, const std::string& answer,
                          std::string& error);

} // namespace cli
