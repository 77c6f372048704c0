// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process's application object and its event loop.

#include <string>

namespace plat {

// Makes the application object once (idempotent); argv must outlive it.
bool InitApplication(int& argc, char** argv);
// For tests and tools: makes it with a neutral argument list when missing.
void EnsureApplication();
// Runs pending events (timers, posted events) without blocking.
void ProcessEvents();
// Drops Qt's own informational warnings (runtime directory, offscreen
// plugin limits), which would mix with a tool's stderr; errors still show.
void QuietPlatformWarnings();
// The program's name, captions of message boxes.
const std::string& AppName();

} // namespace plat
