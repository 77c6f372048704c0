// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of lumetra-cli. Each one adds itself to the application and
// sets the action that runs when it was chosen on the command line.

#include <functional>

namespace CLI {
class App;
}

namespace cli {

// Exit codes shared by every command.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// A command's action: runs after parsing, returns the exit code.
using Action = std::function<int()>;

void AddInfoCommand(CLI::App& app, Action& action);
void AddHistoryCommand(CLI::App& app, Action& action);
void AddResaveCommand(CLI::App& app, Action& action);
void AddExportCommand(CLI::App& app, Action& action);
void AddEditCommand(CLI::App& app, Action& action);
void AddSendCommand(CLI::App& app, Action& action);
void AddReceiveCommand(CLI::App& app, Action& action);
void AddApplyOrderCommand(CLI::App& app, Action& action);

} // namespace cli
