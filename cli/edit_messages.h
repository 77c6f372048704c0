// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of the window's messages only inform. Any other message a gesture
// raises means the window did not do what the gesture asked (a value
// refused by a dialog, a move past the end, a full group, a transfer that
// failed), and the script stops there.

#include <string>

namespace cli {

bool IsInformingMessage(const std::string& text);

// The informing messages as --help names them, one line.
std::string InformingMessagesHelp();

} // namespace cli
