// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli apply-order: puts a channel data file's channels in the order
// of a reference (another channel data file or a CSV), prints what matched,
// and with --save writes the file as File > Save does.

#include "cli/commands.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/version_history.h"
#include "editing/order_edits.h"
#include "editing/ordering/reference.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

namespace {

struct ApplyOrderArgs {
    std::string file;
    std::string from;
    std::string unmatched = "end";
    bool favourites = false;
    bool save = false;
};

int RunApplyOrder(const ApplyOrderArgs& a) {
    if (theDb.SetPath(a.file) != 1) {
        std::fprintf(stderr, "%s\n", DbResultText(DB_PATH_TOO_LONG, a.file).c_str());
        return EXIT_FAILED;
    }
    theDb.FreeAll();
    if (const DbResult loaded = theDb.Load(); loaded != DB_OK) {
        std::fprintf(stderr, "%s\n", DbResultText(loaded, a.file, theDb.m_lastError).c_str());
        return EXIT_FAILED;
    }
    ordering::Reference ref;
    std::string error;
    if (!ordering::LoadReference(a.from, ref, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_FAILED;
    }
    ordering::ApplyOptions options;
    options.unmatchedFirst = a.unmatched == "start";
    options.favourites = a.favourites;
    // The same operation as File > Apply Order From…, on the loaded tables.
    const std::string source = a.from.substr(a.from.find_last_of('/') + 1);
    const EditResult applied = ApplyOrder(theDb, ref, options, source, 0);
    if (applied.refused) {
        std::fprintf(stderr, "%s\n", applied.messages.front().c_str());
        return EXIT_FAILED;
    }
    for (const std::string& text : applied.messages)
        std::fputs(text.c_str(), stdout);
    if (!a.save)
        return EXIT_OK;

    if (const DbResult saved = theDb.Save(); saved != DB_OK) {
        std::fprintf(stderr, "%s\n", DbResultText(saved, a.file, theDb.m_lastError).c_str());
        return EXIT_FAILED;
    }
    // The file is saved although its history could not be kept: told, and
    // the save still counts.
    if (theDb.m_historyError != 0)
        std::fprintf(
            stderr, "message: %s\n",
            HistoryFailureText(theDb.m_path, theDb.m_historyFolder, theDb.m_historyError).c_str());
    std::printf("saved: %s\nbackup: %s\n", a.file.c_str(), BackupPathFor(a.file).c_str());
    return EXIT_OK;
}

} // namespace

void AddApplyOrderCommand(CLI::App& app, Action& action) {
    auto args = std::make_shared<ApplyOrderArgs>();
    auto* cmd = app.add_subcommand(
        "apply-order", "Put the channels of a channel data file in the order of a reference (a "
                       "channel data file or a CSV) and print what matched");
    cmd->add_option("FILE", args->file, "The channel data file (*.bin) to put in order")
        ->required();
    cmd->add_option("--from", args->from,
                    "The reference: a channel data file, or a CSV whose header names \"SID\" or "
                    "\"Ch name\"")
        ->required();
    cmd->add_option("--unmatched", args->unmatched,
                    "Where the channels the reference lacks go: end (default) or start")
        ->check(CLI::IsMember({"end", "start"}));
    cmd->add_flag("--favourites", args->favourites,
                  "Also take the reference's favourite groups and their names (a channel data "
                  "file only)");
    cmd->add_flag("--save", args->save,
                  "Save the file as File > Save does (backup FILE.bak, fresh CRCs); without it "
                  "nothing is written");
    cmd->callback([&action, args] { action = [args] { return RunApplyOrder(*args); }; });
}

} // namespace cli
