// SPDX-License-Identifier: GPL-3.0-or-later
// The pending-error slot: the first error wins until a recovery point
// empties it.

#include "zmodem/zm_session.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

void ZmSession::SetError(const char* format, ...) {
    if (zmError) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(zmErrorText, sizeof zmErrorText, format, args);
    va_end(args);
    zmError = true;
}

void ZmSession::ClearError() {
    zmError = false;
}

bool ZmSession::ErrorIs(const char* family) const {
    return zmError && std::strncmp(zmErrorText, family, 5) == 0;
}
