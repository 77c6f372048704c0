// lumetra-cli edit: a user's gestures replayed on the window, then
// optionally File > Save or Save As.

#include "cli/commands.h"
#include "cli/edit_actions.h"
#include "cli/edit_dialog_actions.h"
#include "cli/edit_list_actions.h"
#include "cli/edit_transfer_actions.h"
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

struct EditArgs {
    std::string file;
    bool save = false;
    std::string saveAs;
    std::vector<std::string> actions;
};

int RunEdit(const EditArgs& a) {
    OffscreenWindow w;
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
    auto tell = [&] {
        const auto& messages = w.Agent().Messages();
        for (; told < messages.size(); ++told)
            std::fprintf(stderr, "message: %s\n", messages[told].c_str());
        const auto& questions = w.Agent().Questions();
        for (; asked < questions.size(); ++asked)
            std::fprintf(stderr, "question: %s\n", questions[asked].c_str());
    };
    for (std::size_t i = 0; i < a.actions.size(); ++i) {
        const std::string& action = a.actions[i];
        bool handled = false;
        bool ok = true;
        if (IsDialogEditAction(action)) {
            // The answer to the dialog the gesture opens comes right after it.
            const bool answered =
                i + 1 < a.actions.size() && a.actions[i + 1].rfind("answer=", 0) == 0;
            ok = RunDialogEditAction(w, action, answered ? a.actions[i + 1] : std::string(), error);
            if (answered)
                ++i;
        } else if (IsTransferEditAction(action)) {
            // Its modifiers come right after it.
            std::vector<std::string> modifiers;
            while (i + 1 < a.actions.size() && IsTransferModifier(a.actions[i + 1]))
                modifiers.push_back(a.actions[++i]);
            ok = RunTransferEditAction(w, action, modifiers, error);
            tell();
            if (ok)
                std::fprintf(stderr, "status: %s\n",
                             w.Window().Item(res::IDC_STATUS).GetText().c_str());
        } else if (action.rfind("cancel-after=", 0) == 0) {
            ok = false;
            error = "Action \"" + action + "\": it follows send=PATH or receive.";
        } else if (action.rfind("answer=", 0) == 0) {
            ok = false;
            error = "Action \"" + action +
                    "\": an answer follows a gesture that opens a dialog (dbl-sat=, dbl-tp=, "
                    "dbl-ch=, add-tp, add-channel, serial-set).";
        } else {
            ok = RunListEditAction(w, action, error, handled);
            if (!handled)
                ok = RunEditAction(w, action, out, error);
        }
        tell();
        if (!ok) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            std::fprintf(stderr, "%s Nothing was saved.\n", error.c_str());
            return EXIT_FAILED;
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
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
    auto args = std::make_shared<EditArgs>();
    auto* cmd = app.add_subcommand("edit", kEditSummary);
    cmd->add_option("FILE", args->file, "Channel data file, opened as File > Open does")
        ->required();
    auto* save = cmd->add_flag("--save", args->save, "End with File > Save");
    auto* saveAs = cmd->add_option("--save-as", args->saveAs, "End with File > Save As to OUT");
    save->excludes(saveAs);
    cmd->add_option("ACTION", args->actions, "Actions, performed in order");
    cmd->callback([&action, args] { action = [args] { return RunEdit(*args); }; });
}

} // namespace cli
