// lumetra-cli history: the versions of a channel data file that its saves
// have kept, newest first, as File > Restore Version lists them.

#include "cli/commands.h"

#include "db/version_history.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

namespace {

// Prints the kept versions of a channel file as tab-separated rows under a header line, numbered
// from 1 in the order the history lists them. AddHistoryCommand leaves a closure in action, and
// the file name is shared with it because parsing fills it in later.
int RunHistory(const std::string& file) {
    const VersionHistory history(file);
    const auto versions = history.List();
    // Having no versions is no failure: the note goes to stderr, stdout stays empty and the exit
    // code is EXIT_OK.
    if (versions.empty()) {
        std::fprintf(stderr, "No earlier version of \"%s\" is kept.\n", file.c_str());
        return EXIT_OK;
    }
    std::printf("version\tsaved\tchannels\tfile\n");
    for (std::size_t i = 0; i < versions.size(); ++i) {
        // A negative count marks a version as damaged. Its row is still printed, so the numbers of
        // the versions after it do not shift.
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
        "history", "List the earlier versions of a channel data file that its saves have kept "
                   "(restore one with: edit FILE restore-version=N --save)");
    auto file = std::make_shared<std::string>();
    cmd->add_option("FILE", *file, "The channel data file (*.bin)")->required();
    cmd->callback([&action, file] { action = [file] { return RunHistory(*file); }; });
}

} // namespace cli
