// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What went wrong in a transfer, in words the user can act on, the first
// cause first and the engine's code at the end for support.

#include "zmodem/zm_session.h"

#include <string>

// The pending error of the session in words, with its code: "No answer from
// the box for 10 seconds (ZMD009)". Empty when there is none.
std::string ErrorInWords(const ZmSession& session);

// Why the transfer failed: the refusal that started it (if one was noted),
// then the reason it ended, or the pending error in words.
std::string FailureInWords(const ZmSession& session);
