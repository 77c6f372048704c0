// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli send: the editor's console handshake with the box and its
// ZMODEM sender, on a serial port.

#include "cli/commands.h"
#include "cli/interrupt_watch.h"
#include "cli/transfer_console.h"
#include "db/channel_file_check.h"
#include "link/plain_transfer.h"
#include "zmodem/zm_defs.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace cli {

namespace {

// The initial values are also the defaults that --help prints, through capture_default_str.
struct SendOptions {
    std::string file;
    std::string port = "COM1";
    bool noHandshake = false;
    bool force = false;
    int idleTimeout = 60;
};

int RunSend(const SendOptions& o) {
    // stat follows symbolic links, so a link to a regular file is accepted, while a directory or
    // device is refused. The size in st is used again below.
    struct stat st {};
    if (::stat(o.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "Cannot open the file %s.\n", o.file.c_str());
        return EXIT_FAILED;
    }
    ConsoleTransferUi ui;
    // Before the worker exists, so that it inherits the blocked signals.
    InterruptWatch interrupts;
    bool started = false;
    if (o.noHandshake) {
        // No channel data check runs on this path, so an empty file is caught by its size alone.
        // The return comes before SetUi and has nothing to undo.
        if (st.st_size == 0) {
            std::fprintf(stderr, "%s is empty: there is nothing to send.\n", o.file.c_str());
            return EXIT_FAILED;
        }
        // theSerialPort outlives this function but ui is a local, so from here on every way out
        // must call SetUi(nullptr) first.
        theSerialPort.SetUi(&ui);
        started = StartPlainSend(theSerialPort, o.port, o.file);
    } else {
        // The box takes whatever it is given; the check comes before the
        // port is even opened.
        if (!o.force) {
            // The problem text is a whole sentence and empty when the file passes, so the message
            // only adds what follows from it.
            if (const std::string problem = ChannelFileProblem(o.file); !problem.empty()) {
                std::fprintf(stderr, "%s It was not sent (--force sends it anyway).\n",
                             problem.c_str());
                return EXIT_FAILED;
            }
        }
        theSerialPort.SetUi(&ui);
        if (!theSerialPort.Reopen(nullptr, o.port.c_str(), PORT_SETTINGS)) {
            ui.ShowMessage("Com Port Open Failed..");
        } else {
            // The port gets the full path and, separately, the bare name: "/tmp/a.bin" gives
            // "a.bin", and a path without a slash is its own name.
            const std::size_t slash = o.file.find_last_of('/');
            const std::string name = slash == std::string::npos ? o.file : o.file.substr(slash + 1);
            started = theSerialPort.StartSendInBackground(o.file, name);
        }
    }
    // Both paths meet here. A port that did not open and a transfer that did not start end alike,
    // with ui detached before it goes out of scope.
    if (!started) {
        theSerialPort.SetUi(nullptr);
        return EXIT_FAILED;
    }
    // This blocks until the transfer has ended. The lambda lets the wait notice an interrupt, and
    // interrupts must stay alive until it returns.
    int state = WaitForTransfer(theSerialPort, o.idleTimeout, 0,
                                [&interrupts] { return interrupts.Arrived(); });
    theSerialPort.SetUi(nullptr);
    // Every end state other than ZM_DONE counts as failure, so a script can rely on exit code 0.
    return state == ZM_DONE ? EXIT_OK : EXIT_FAILED;
}

} // namespace

void AddSendCommand(CLI::App& app, Action& action) {
    // Shared ownership keeps the options alive from this call through parsing to the run of the
    // action.
    auto options = std::make_shared<SendOptions>();
    auto* cmd = app.add_subcommand(
        "send", "Send a file to the box: reboot it into its boot menu, choose receiving, then "
                "send the file with ZMODEM");
    cmd->add_option("FILE", options->file, "The file to send")->required();
    cmd->add_option("--port", options->port, "COM1..COM5 or a device path")->capture_default_str();
    cmd->add_flag("--no-handshake", options->noHandshake,
                  "The peer is already waiting in ZMODEM (no console handshake, no file check)");
    cmd->add_flag("--force", options->force,
                  "Send a file that is not a sound channel data file all the same");
    cmd->add_option("--idle-timeout", options->idleTimeout,
                    "Once the transfer runs, give up after this many seconds without a byte on "
                    "the line (0: never)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    cmd->callback([&action, options] { action = [options] { return RunSend(*options); }; });
}

} // namespace cli
