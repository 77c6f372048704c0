// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli export: the rows a list of the window shows, as CSV.

#include "cli/commands.h"
#include "cli/edit_actions.h"
#include "cli/offscreen_window.h"
#include "cli/window_commands.h"

#include "db/channel_db.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

// Prints one of the window's lists as CSV by performing the clicks that bring it up and then an
// export action. RunExport settles wrong argument combinations before it opens the file, builds
// the actions from the list name and the options, and runs them in order on an offscreen window. A
// refused click ends the run with the header row alone and a message in the user's terms. In sat
// and tp, -1 stands for an option not given. AddExportCommand only stores the closure that the
// caller runs after parsing.
struct ExportArgs {
    std::string file;
    std::string list;
    std::vector<std::string> rest;
    int sat = -1;
    int tp = -1;
};

int RunExport(const ExportArgs& a) {
    std::vector<std::string> actions;
    std::string shown = a.list;
    if (a.list == "satellites" || a.list == "channels") {
        if (!a.rest.empty()) {
            std::fprintf(stderr, "export %s takes no further argument.\n", a.list.c_str());
            return EXIT_USAGE;
        }
        if (a.list == "channels" && a.sat >= 0 && a.tp >= 0) {
            std::fputs("export channels takes --sat or --tp, not both.\n", stderr);
            return EXIT_USAGE;
        }
    } else if (a.list == "tps" || a.list == "favourites") {
        if (a.rest.size() != 1) {
            std::fprintf(stderr, "export %s needs %s.\n", a.list.c_str(),
                         a.list == "tps" ? "the satellite's No" : "a group from 0 to 7");
            return EXIT_USAGE;
        }
        // What is not a number at all is a usage error, as for --sat.
        const std::string& number = a.rest[0];
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            std::fprintf(stderr, "\"%s\" is not a number.\n", number.c_str());
            return EXIT_USAGE;
        }
    } else {
        std::fprintf(stderr, "Unknown list \"%s\": satellites, tps, channels or favourites.\n",
                     a.list.c_str());
        return EXIT_USAGE;
    }
    if ((a.sat >= 0 || a.tp >= 0) && a.list != "channels") {
        std::fputs("--sat and --tp go with export channels.\n", stderr);
        return EXIT_USAGE;
    }

    OffscreenWindow w;
    std::string error;
    if (!w.Open(a.file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_FAILED;
    }
    if (a.list == "tps")
        actions.push_back("sat=" + a.rest[0]);
    if (a.list == "favourites")
        actions.push_back("group=" + a.rest[0]);
    if (a.sat >= 0)
        actions.push_back("sat=" + std::to_string(a.sat));
    if (a.tp >= 0) {
        // The satellite the TP belongs to is clicked first; a TP number
        // outside the table has no row anywhere.
        if (a.tp >= 1 && a.tp <= MAX_TPS && theDb.m_tps.size() >= static_cast<std::size_t>(MAX_TPS))
            actions.push_back(
                "sat=" + std::to_string(theDb.m_tps[static_cast<std::size_t>(a.tp - 1)].satIndex));
        actions.push_back("tp=" + std::to_string(a.tp));
    }
    actions.push_back("export=" + shown);

    // A refusal is told in the words the user typed, not in the gestures
    // the export is made of.
    auto inUsersWords = [&](const std::string& action) {
        const std::string value = action.substr(action.find('=') + 1);
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
            return "\"" + value + "\" is not a number.";
        if (action.rfind("sat=", 0) == 0)
            return a.tp >= 0 ? "The TP list has no TP " + std::to_string(a.tp) + "."
                             : "The satellite list has no satellite " + value + ".";
        if (action.rfind("tp=", 0) == 0)
            return "The TP list has no TP " + value + ".";
        if (action.rfind("group=", 0) == 0)
            return "There is no favourite group " + value + " (they are 0 to 7).";
        return error;
    };
    std::string out;
    for (const std::string& action : actions) {
        if (action.rfind("export=", 0) != 0 && !RunEditAction(w, action, out, error)) {
            error = inUsersWords(action);
            // Only the header: the list has no rows to show for it.
            plat::ListView list;
            ListByName(w.Window(), shown, list);
            std::string csv = OffscreenWindow::Csv(list);
            std::string header = csv.substr(0, csv.find("\r\n") + 2);
            std::fwrite(header.data(), 1, header.size(), stdout);
            std::fprintf(stderr, "%s\n", error.c_str());
            return EXIT_FAILED;
        }
        if (action.rfind("export=", 0) == 0)
            RunEditAction(w, action, out, error);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return EXIT_OK;
}

} // namespace

void AddExportCommand(CLI::App& app, Action& action) {
    auto args = std::make_shared<ExportArgs>();
    auto* cmd = app.add_subcommand("export", kExportSummary);
    cmd->add_option("FILE", args->file, "Channel data file, opened as File > Open does")
        ->required();
    cmd->add_option("LIST", args->list, "satellites, tps, channels or favourites")->required();
    cmd->add_option("ARG", args->rest, "tps: the satellite's No; favourites: the group 0..7");
    // -1 stands for "not given": a number below 0 is refused as a usage
    // error rather than taken for that.
    cmd->add_option("--sat", args->sat, "channels: the satellite view after a click on SAT")
        ->check(CLI::NonNegativeNumber);
    cmd->add_option("--tp", args->tp, "channels: the TP view of TP")->check(CLI::NonNegativeNumber);
    cmd->callback([&action, args] { action = [args] { return RunExport(*args); }; });
}

} // namespace cli
