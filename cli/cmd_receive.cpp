// lumetra-cli receive (not built yet).

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {

void AddReceiveCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("receive", "Not built yet");
    cmd->callback([&action] {
        action = [] {
            std::fputs("lumetra-cli receive is not built yet.\n", stderr);
            return EXIT_USAGE;
        };
    });
}

} // namespace cli
