// lumetra-cli send (not built yet).

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace cli {

void AddSendCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("send", "Not built yet");
    cmd->callback([&action] {
        action = [] {
            std::fputs("lumetra-cli send is not built yet.\n", stderr);
            return EXIT_USAGE;
        };
    });
}

} // namespace cli
