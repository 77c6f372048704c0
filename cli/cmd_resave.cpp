// lumetra-cli resave (not built yet).

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {

void AddResaveCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("resave", "Not built yet");
    cmd->callback([&action] {
        action = [] {
            std::fputs("lumetra-cli resave is not built yet.\n", stderr);
            return EXIT_USAGE;
        };
    });
}

} // namespace cli
