// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: the window commands themselves.

#include "cli/window_commands.h"

namespace cli {

void AddWindowCommands(CLI::App& app, Action& action) {
    AddResaveCommand(app, action);
    AddExportCommand(app, action);
    AddEditCommand(app, action);
}

int RunWindowProgram(int, char**) {
    return EXIT_FAILED;
}

bool HandsWindowCommandsOn() {
    return false;
}

} // namespace cli
