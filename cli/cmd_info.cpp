// lumetra-cli info (not built yet).

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {

void AddInfoCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("info", "Not built yet");
    cmd->callback([&action] {
        action = [] {
            std::fputs("lumetra-cli info is not built yet.\n", stderr);
            return EXIT_USAGE;
        };
    });
}

} // namespace cli
