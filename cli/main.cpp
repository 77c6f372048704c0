// lumetra-cli: the editor's operations, scriptable from the shell.

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Lumetra channel data file tool", "lumetra-cli"};
    app.require_subcommand(1);
    cli::Action action;
    cli::AddInfoCommand(app, action);
    cli::AddResaveCommand(app, action);
    cli::AddExportCommand(app, action);
    cli::AddEditCommand(app, action);
    cli::AddSendCommand(app, action);
    cli::AddReceiveCommand(app, action);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return cli::EXIT_USAGE;
    }
    if (!action) {
        std::fputs(app.help().c_str(), stderr);
        return cli::EXIT_USAGE;
    }
    return action();
}
