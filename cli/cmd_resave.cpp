// lumetra-cli resave: opens a channel data file and saves it again, as File >
// Open followed by File > Save do (backup, fresh section CRCs).

#include "cli/commands.h"

#include "db/channel_db.h"
#include "db/file_io.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

namespace {

int Fail(DbResult result, const std::string& file) {
    std::fprintf(stderr, "%s\n", DbResultText(result, file).c_str());
    return EXIT_FAILED;
}

int RunResave(const std::string& file) {
    if (theDb.SetPath(file) != 1) {
        return Fail(DB_PATH_TOO_LONG, file);
    }
    theDb.FreeAll();
    if (const DbResult loaded = theDb.Load(); loaded != DB_OK) {
        return Fail(loaded, file);
    }
    if (const DbResult saved = theDb.Save(); saved != DB_OK) {
        return Fail(saved, file);
    }
    if (const DbResult stamped = theDb.StampSectionCrcs(); stamped != DB_OK) {
        return Fail(stamped, file);
    }
    std::printf("saved: %s\nbackup: %s\n", file.c_str(), BackupPathFor(file).c_str());
    return EXIT_OK;
}

} // namespace

void AddResaveCommand(CLI::App& app, Action& action) {
    auto* cmd = app.add_subcommand(
        "resave", "Load a channel data file and save it again (backup FILE.bak, fresh CRCs)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "The channel data file (*.bin)")->required();
    cmd->callback([&action, file] { action = [file] { return RunResave(*file); }; });
}

} // namespace cli
