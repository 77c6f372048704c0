// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work handed to the user-interface thread by another thread (a transfer's
// worker): posted to run from the event loop, or run there while the caller
// waits. Everything handed over runs in the order it was handed over.

#include <functional>

namespace plat {

// True on the thread that runs the user interface (the application's), and
// when there is no application object.
bool IsUiThread();

// Runs fn on the user-interface thread from its event loop and returns at
// once; on that thread itself fn still waits for the event loop. Without an
// application object fn runs at once.
void PostToUiThread(std::function<void()> fn);

// Runs fn on the user-interface thread and returns once it has run; on that
// thread itself (or without an application object) it runs at once. The
// user-interface thread must not be waiting for the caller meanwhile.
void RunOnUiThread(std::function<void()> fn);

// Lets the windows paint what changed, while user input stays queued: for
// work that keeps the user-interface thread busy for a while.
void ProcessPaintEvents();

} // namespace plat
