// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli: the window commands are handed on to the window program
// (beside this one, or where it is installed), so this program never loads
// the window layer.

#include "cli/window_commands.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace cli {

void AddWindowCommands(CLI::App& app, Action&) {
    // Listed by --help; their own options are the window program's.
    for (const auto& [name, summary] :
         {std::pair{"resave", kResaveSummary}, std::pair{"export", kExportSummary},
          std::pair{"edit", kEditSummary}})
        app.add_subcommand(name, summary)->allow_extras()->prefix_command();
}

int RunWindowProgram(int argc, char** argv) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = ".";
    if (n > 0) {
        self[n] = '\0';
        dir = self;
        dir.erase(dir.find_last_of('/'));
    }
    // Beside this program in a build tree; in LIBEXECDIR/lumetra, reached
    // from BINDIR, once installed.
    const std::string besideDir = dir;
    const std::string installedDir = dir + "/" LUMETRA_WINDOW_PROGRAM_FROM_BIN;
    for (const std::string& folder : {besideDir, installedDir}) {
        const std::string program = folder + "/lumetra-cli-window";
        if (::access(program.c_str(), X_OK) != 0)
            continue;
        std::vector<char*> args;
        args.push_back(const_cast<char*>(program.c_str()));
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        std::fflush(stdout);
        ::execv(program.c_str(), args.data());
        std::fprintf(stderr, "The command \"%s\" needs %s: %s.\n", argv[1], program.c_str(),
                     std::strerror(errno));
        return EXIT_FAILED;
    }
    std::fprintf(stderr,
                 "The command \"%s\" needs lumetra-cli-window, which is neither in %s nor in "
                 "%s.\n",
                 argv[1], besideDir.c_str(), installedDir.c_str());
    return EXIT_FAILED;
}

bool HandsWindowCommandsOn() {
    return true;
}

} // namespace cli
