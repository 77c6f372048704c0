// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: a user's gestures replayed on the window, then
// optionally File > Save or Save As.

#include "cli/commands.h"
#include "cli/edit_action_table.h"
#include "cli/edit_help.h"
#include "cli/edit_script.h"
#include "cli/offscreen_window.h"
#include "cli/window_commands.h"

#include "res/resource_ids.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace cli {

namespace {

// Replays a list of edit actions on an offscreen window and, once they have all gone through,
// optionally saves the result. AddEditCommand only declares the options and leaves a closure in
// the caller's Action; RunEdit does the work when that closure is called. It opens the file,
// passes the actions to RunEditScript, and prints what the window says to stderr as the script
// goes, while the script's own output is gathered for stdout. A failed script returns before the
// closing save.
struct EditArgs {
    std::string file;
    bool save = false;
    bool overwrite = false;
    std::string saveAs;
    std::vector<std::string> actions;
};

int RunEdit(const EditArgs& a) {
    OffscreenWindow w;
    w.SetOverwrite(a.overwrite);
    std::string error;
    if (!w.Open(a.file, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_FAILED;
    }
    std::string out;
    // What the window says, as each gesture raises it (answered with OK).
    // and what it asks (answered by the answer= after the gesture).
    std::size_t told = w.Agent().Messages().size();
    std::size_t asked = w.Agent().Questions().size();
    // told and asked are captured by reference and mark how far each list has been printed. They
    // start after Open, so only later entries appear: with told at 2 and five messages, entries 2,
    // 3 and 4 are printed and told becomes 5.
    auto tell = [&](const std::string& action, bool done) {
        const auto& messages = w.Agent().Messages();
        for (; told < messages.size(); ++told)
            std::fprintf(stderr, "message: %s\n", messages[told].c_str());
        const auto& questions = w.Agent().Questions();
        for (; asked < questions.size(); ++asked)
            std::fprintf(stderr, "question: %s\n", questions[asked].c_str());
        // A transfer ends with what the status line says.
        const EditActionInfo* info = FindEditAction(action);
        // info is null for an action the table does not have, so it is tested before its unit.
        if (done && info && info->unit == EditUnit::Transfer)
            std::fprintf(stderr, "status: %s\n",
                         w.Window().Item(res::IDC_STATUS).GetText().c_str());
    };
    if (!RunEditScript(w, a.actions, out, error, tell)) {
        // Output gathered before the failing action is still printed.
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fprintf(stderr, "%s Nothing was saved.\n", error.c_str());
        return EXIT_FAILED;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // A closed window is an error only when a save was asked for; otherwise the command ends well.
    if ((a.save || !a.saveAs.empty()) && !w.Window().IsOpen()) {
        // The close took the window's data with it, changes and all.
        std::fprintf(stderr, "Nothing to save: the window was closed.\n");
        return EXIT_FAILED;
    }
    // Stays true when neither save option was given.
    bool ok = true;
    if (a.save)
        ok = w.Save(error);
    else if (!a.saveAs.empty())
        ok = w.SaveAs(a.saveAs, error);
    if (!ok) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

} // namespace

void AddEditCommand(CLI::App& app, Action& action) {
    // Shared, because the parser fills these fields and the action reads them after this function
    // has returned; the lambdas keep them alive.
    auto args = std::make_shared<EditArgs>();
    auto* cmd = app.add_subcommand("edit", kEditSummary);
    cmd->add_option("FILE", args->file, "Channel data file, opened as File > Open does")
        ->required();
    auto* save = cmd->add_flag("--save", args->save, "End with File > Save");
    auto* saveAs = cmd->add_option("--save-as", args->saveAs, "End with File > Save As to OUT")
                       ->check(CLI::Validator(
                           [](const std::string& path) {
                               // For a CLI11 validator an empty string means accepted, and other
                               // text is the error shown. Refusing an empty path lets RunEdit read
                               // an empty saveAs as "not given".
                               return path.empty() ? std::string("the file to write is missing")
                                                   : std::string();
                           },
                           "OUT", "non-empty"));
    // RunEdit tests save first and would pass over saveAs, so the parser refuses the two together.
    save->excludes(saveAs);
    cmd->add_flag("--overwrite", args->overwrite,
                  "--save even when another program changed FILE since it was opened (its "
                  "content goes to the backup and the history)");
    cmd->add_option("ACTION", args->actions, "Actions, performed in order");
    cmd->footer(EditActionsHelp());
    // Parsing only stores the action; action is held by reference and must still exist when the
    // callback runs.
    cmd->callback([&action, args] { action = [args] { return RunEdit(*args); }; });
}

} // namespace cli
