// lumetra-cli export (not built yet).

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {

void AddExportCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("export", "Not built yet");
    cmd->callback([&action] {
        action = [] {
            std::fputs("lumetra-cli export is not built yet.\n", stderr);
            return EXIT_USAGE;
        };
    });
}

} // namespace cli
