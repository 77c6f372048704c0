// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli resave: opens a channel data file and saves it again through
// the window's own File > Open and File > Save (backup, fresh section CRCs),
// so the file comes out as the editor would write it.

#include "cli/commands.h"
#include "cli/offscreen_window.h"
#include "cli/window_commands.h"

#include "db/channel_db.h"
#include "db/file_io.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

namespace {

int RunResave(const std::string& file, bool overwrite) {
    if (file.size() > 255) {
        std::fprintf(stderr, "%s\n", DbResultText(DB_PATH_TOO_LONG, file).c_str());
        return EXIT_FAILED;
    }
    OffscreenWindow w;
    w.SetOverwrite(overwrite);
    std::string error;
    if (!w.Open(file, error) || !w.Save(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return EXIT_FAILED;
    }
    std::printf("saved: %s\nbackup: %s\n", file.c_str(), BackupPathFor(file).c_str());
    return EXIT_OK;
}

} // namespace

void AddResaveCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand("resave", kResaveSummary);
    auto file = std::make_shared<std::string>();
    auto overwrite = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "The channel data file (*.bin)")->required();
    cmd->add_flag("--overwrite", *overwrite,
                  "Save even when another program changed the file since it was opened (its "
                  "content goes to the backup and the history)");
    cmd->callback([&action, file, overwrite] {
        action = [file, overwrite] { return RunResave(*file, *overwrite); };
    });
}

} // namespace cli
