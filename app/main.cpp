// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra, the editor's window. "lumetra FILE" opens FILE at start.

#include "app/editor_app.h"

#include "platform/application.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) fails the write that meets it, as
    // "File too large", instead of killing the program with its edits.
    std::signal(SIGXFSZ, SIG_IGN);
    // The program's own options come before the window system sees any.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: lumetra [FILE]\n"
                        "The channel data file editor. FILE (a name containing \".bin\") is\n"
                        "opened at start, as File > Open would.\n"
                        "  -h, --help     show this help and exit\n"
                        "      --version  show the version and exit\n");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("lumetra %s\n", LUMETRA_VERSION);
            return 0;
        }
    }
    plat::InitApplication(argc, argv);
    std::string startup = argc > 1 ? argv[1] : "";
    theApp.InitInstance(startup);
    return 0;
}
