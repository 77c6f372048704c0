// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transfers among lumetra-cli edit's gestures: Transmit > Send Data
// choosing a file ("send=PATH") and Receive Data ("receive"), on the port
// the SERIAL dialog chose, each run to its end; and the Cancel button at a
// point of the transfer ("cancel-after=BYTES" written right after).

#include "cli/offscreen_window.h"

#include <string>
#include <vector>

namespace cli {

// True for the words that may follow a transfer: "cancel-after=BYTES", and
// an answer: for send= "answer=yes" or "answer=no" (the question about a
// file that is not a sound channel data file; unanswered: no), for receive
// "answer=save", "answer=discard" or "answer=cancel" (the question about
// unsaved changes; unanswered: cancel).
bool IsTransferModifier(const std::string& word);

// Makes the gesture and serves the window until the transfer has ended and
// the window is usable again. False, with a sentence in error, for a
// modifier that is not understood or a greyed menu item; a transfer that
// fails says so in its messages, and one cancelled by cancel-after= has
// done what it was asked.
bool RunTransferEditAction(OffscreenWindow& w, const std::string& action,
                           const std::vector<std::string>& modifiers, std::string& error);

} // namespace cli
