// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gestures of lumetra-cli edit that open a dialog: double clicks on the
// lists ("dbl-sat=N", "dbl-tp=N", "dbl-ch=N") and the menu items Add >
// Transponder, Add > Channel and Transmit > Serial Set ("add-tp",
// "add-channel", "serial-set"), each answered by the "answer=ITEMS" action
// that follows it, or cancelled when none does.

#include "cli/offscreen_window.h"

#include "platform/user_agent.h"

#include <string>

namespace cli {

// The answer to "Save changes to NAME?" written after a gesture that may ask
// it: "answer=save", "answer=discard", "answer=cancel", or empty (cancel).
// False, with a sentence in error, for any other answer.
bool ParseSaveChoice(const std::string& answer, plat::SaveChoice& choice, std::string& error);

// Performs one such action; answer is the "answer=..." action written right
// after it, or empty. False, with a sentence naming the action in error,
// for a row that does not exist, a greyed menu item, an answer that is not
// understood or names a field the dialog does not have, or an OK the
// dialog did not take.
bool RunDialogEditAction(OffscreenWindow& w, const std::string& action, const std::string& answer,
                         std::string& error);

} // namespace cli
