// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli: the editor's operations, scriptable from the shell.

#include "cli/commands.h"
#include "cli/window_commands.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// What was printed must have reached its destination (a full disk, a closed
// pipe): otherwise the command failed, whatever it did.
int FinishOutput(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "Could not write to standard output: %s.\n", std::strerror(errno));
        return cli::EXIT_FAILED;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) fails the write that meets it, as
    // "File too large", instead of killing the program mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Lumetra channel data file tool", "lumetra-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("lumetra-cli ") + LUMETRA_VERSION);
    cli::Action action;
    cli::AddInfoCommand(app, action);
    cli::AddHistoryCommand(app, action);
    cli::AddWindowCommands(app, action);
    cli::AddSendCommand(app, action);
    cli::AddReceiveCommand(app, action);
    cli::AddApplyOrderCommand(app, action);
    // A first word that names no command is told as such (not as a missing
    // command).
    if (argc > 1 && argv[1][0] != '-') {
        bool known = false;
        for (const CLI::App* sub : app.get_subcommands({}))
            known = known || sub->check_name(argv[1]);
        if (!known) {
            std::fprintf(stderr,
                         "Unknown command \"%s\": info, history, resave, export, edit, send, "
                         "receive or apply-order.\n"
                         "Run with --help for more information.\n",
                         argv[1]);
            return cli::EXIT_USAGE;
        }
    }
    if (argc > 1 && cli::IsWindowCommand(argv[1]) && cli::HandsWindowCommandsOn())
        return cli::RunWindowProgram(argc, argv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return cli::EXIT_USAGE;
    }
    if (!action) {
        std::fputs(app.help().c_str(), stderr);
        return cli::EXIT_USAGE;
    }
    return FinishOutput(action());
}
