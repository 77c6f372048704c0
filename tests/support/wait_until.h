// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting for a condition, not for a duration: the tests' one way to let a
// peer or a worker get somewhere on a loaded machine.

#include <functional>

namespace testline {

// Looks at done() every 2 ms; false when seconds passed without it holding.
bool WaitUntil(const std::function<bool()>& done, int seconds);

} // namespace testline
