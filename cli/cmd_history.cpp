// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli history: the versions of a channel data file that its saves
// have kept, newest first, as File > Restore Version lists them.

#include "cli/commands.h"

#include "db/version_history.h"
#include "db/version_restore.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

namespace {

// Version n (1 the newest) back into the file, whatever the file holds now.
int Restore(const std::string& file, const std::vector<StoredVersion>& versions, int n) {
    // n below 1 is tested first, so the cast never turns a negative number into a huge unsigned
    // one. With three versions kept, 1 to 3 pass and 4 is refused; with none kept, every n is
    // refused.
    if (n < 1 || static_cast<std::size_t>(n) > versions.size()) {
        std::fprintf(stderr, "\"%s\" has no version %d (the versions are 1 to %zu).\n",
                     file.c_str(), n, versions.size());
        return EXIT_FAILED;
    }
    const StoredVersion& chosen = versions[static_cast<std::size_t>(n - 1)];
    // A negative count marks a version that cannot be read as channel data. Testing it before the
    // write means a damaged version never replaces what the file holds.
    if (ChannelsInVersion(chosen.path) < 0) {
        std::fprintf(stderr, "Version %d of \"%s\" (%s) is damaged, so it was not restored.\n", n,
                     file.c_str(), chosen.path.c_str());
        return EXIT_FAILED;
    }
    KeptContent kept;
    int error = 0;
    const DbResult restored = RestoreVersionFile(file, chosen.path, {}, kept, error);
    if (restored != DB_OK) {
        std::fprintf(stderr, "%s\n", DbResultText(restored, file, error).c_str());
        return EXIT_FAILED;
    }
    std::printf("restored: %s (version %d, kept %s)\n", file.c_str(), n,
                VersionTimeText(chosen.timeNs).c_str());
    if (!kept.backup.empty())
        std::printf("backup: %s\n", kept.backup.c_str());
    // The restore has already succeeded here, so a history failure is only reported on stderr and
    // the exit code stays EXIT_OK.
    if (kept.existed && kept.historyError != 0)
        std::fprintf(stderr, "message: %s\n",
                     HistoryFailureText(file, kept.historyFolder, kept.historyError).c_str());
    return EXIT_OK;
}

// restore is 0 when --restore was not given; the option's PositiveNumber check keeps a user from
// passing 0. Listing and restoring number the versions alike, from the same List() order.
int RunHistory(const std::string& file, int restore) {
    const VersionHistory history(file);
    const auto versions = history.List();
    if (restore != 0)
        return Restore(file, versions, restore);
    // Nothing kept is no failure for a listing: the note goes to stderr and stdout stays empty for
    // a script that reads it.
    if (versions.empty()) {
        std::fprintf(stderr, "No earlier version of \"%s\" is kept.\n", file.c_str());
        return EXIT_OK;
    }
    std::printf("version\tsaved\tchannels\tfile\n");
    for (std::size_t i = 0; i < versions.size(); ++i) {
        // A damaged version keeps its row and its number, because Restore indexes the same list;
        // leaving it out would shift the numbers after it.
        const int channels = ChannelsInVersion(versions[i].path);
        std::printf("%zu\t%s\t%s\t%s\n", i + 1, VersionTimeText(versions[i].timeNs).c_str(),
                    channels < 0 ? "damaged" : std::to_string(channels).c_str(),
                    versions[i].path.c_str());
    }
    return EXIT_OK;
}

} // namespace

void AddHistoryCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand(
        "history", "List the earlier versions of a channel data file that its saves have kept, "
                   "or write one back with --restore N");
    // The options are bound to these objects and filled during parsing, after this function has
    // returned, so they live on the heap and the lambdas share their ownership.
    auto file = std::make_shared<std::string>();
    auto restore = std::make_shared<int>(0);
    cmd->add_option("FILE", *file, "The channel data file (*.bin)")->required();
    cmd->add_option("--restore", *restore,
                    "Write version N (1 the newest) back to FILE, whatever FILE holds now or "
                    "when it is missing; its present content goes to the backup and the history")
        ->check(CLI::PositiveNumber);
    cmd->callback([&action, file, restore] {
        action = [file, restore] { return RunHistory(*file, *restore); };
    });
}

} // namespace cli
