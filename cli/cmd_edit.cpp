// lumetra-cli edit (not built yet).

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {

void AddEditCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("edit", "Not built yet");
    cmd->callback([&action] {
        action = [] {
            std::fputs("lumetra-cli edit is not built yet.\n", stderr);
            return EXIT_USAGE;
        };
    });
}

} // namespace cli
