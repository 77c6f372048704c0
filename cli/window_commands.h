// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands that drive the window (export, edit, resave) live in a second
// program, lumetra-cli-window (beside lumetra-cli in a build tree, in
// LIBEXECDIR/lumetra once installed): only they load the window layer and
// Qt, so info, send and receive start as fast as a small tool.

#include "cli/commands.h"
#include "cli/edit_action_table.h"

#include <string>

namespace cli {

// What --help says of each window command.
inline constexpr const char* kResaveSummary =
    "Open a channel data file and save it again, as File > Open then File > Save do (backup "
    "FILE.bak, fresh CRCs)";
inline constexpr const char* kExportSummary =
    "Print the rows a list of the window shows, as CSV: satellites, tps SAT, channels [--sat "
    "SAT | --tp TP], favourites GROUP";
inline bool IsWindowCommand(const std::string& word) {
    return word == "export" || word == "edit" || word == "resave";
}

// Adds export, edit and resave: the commands themselves in the window
// program, entries for --help in lumetra-cli.
void AddWindowCommands(CLI::App& app, Action& action);

// In lumetra-cli: runs the window program with the same arguments in place
// of this process (it returns only when that fails). In the window program:
// never called.
int RunWindowProgram(int argc, char** argv);
// Whether this program hands the window commands on.
bool HandsWindowCommandsOn();

} // namespace cli
