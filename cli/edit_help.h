// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What lumetra-cli edit --help says after its options: each action of the
// table with its line, the names a script may use for fields and columns,
// and when a script stops; the guides in docs/ say the same at more length.

#include <string>

namespace cli {

std::string EditActionsHelp();

} // namespace cli
