// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli receive: the editor's console handshake with the box and its
// ZMODEM receiver, on a serial port.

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

struct ReceiveOptions {
    std::string port = "COM1";
    std::string dir = ".";
    bool noHandshake = false;
    int idleTimeout = 60;
};

int RunReceive(const ReceiveOptions& o) {
    struct stat st {};
    if (::stat(o.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s is not a directory.\n", o.dir.c_str());
        return EXIT_FAILED;
    }
    ConsoleTransferUi ui;
    // Before the worker exists, so that it inherits the blocked signals.
    InterruptWatch interrupts;
    theSerialPort.SetUi(&ui);
    bool started = false;
    if (o.noHandshake) {
        theSerialPort.SetReceivedFileCheck({});
        started = StartPlainReceive(theSerialPort, o.port, o.dir);
    } else {
        // What comes out of the box is checked once it is complete.
        theSerialPort.SetReceivedFileCheck(ReceivedFileProblem);
        theSerialPort.SetReceiveDir(o.dir);
        if (!theSerialPort.Reopen(nullptr, o.port.c_str(), PORT_SETTINGS)) {
            ui.ShowMessage("Com Port Open Failed..");
        } else {
            started = theSerialPort.StartReceiveInBackground();
        }
    }
    if (!started) {
        theSerialPort.SetUi(nullptr);
        return EXIT_FAILED;
    }
    int state = WaitForTransfer(theSerialPort, o.idleTimeout, 0,
                                [&interrupts] { return interrupts.Arrived(); });
    theSerialPort.SetUi(nullptr);
    // A receive takes the first file offered; the sender learns of the rest
    // with ZSKIP, the user here.
    for (const std::string& name : theSerialPort.SkippedFiles()) {
        std::fprintf(stderr, "skipped: %s\n", name.c_str());
    }
    if (state != ZM_DONE) {
        return EXIT_FAILED;
    }
    std::printf("%s\n", theSerialPort.ReceivedPath().c_str());
    // A damaged file is kept (the message said why), but it is no success.
    return theSerialPort.ReceivedProblem().empty() ? EXIT_OK : EXIT_FAILED;
}

} // namespace

void AddReceiveCommand(CLI::App& app, Action& action) {
    auto options = std::make_shared<ReceiveOptions>();
    auto* cmd = app.add_subcommand(
        "receive", "Receive the file from the box: ask its boot menu to send, then receive "
                   "the file with ZMODEM and check it. A file of that name that is there goes "
                   "to its backup and history first; a damaged file never replaces it but is "
                   "kept as NAME.received-damaged.bin (exit 1)");
    cmd->add_option("--port", options->port, "COM1..COM5 or a device path")->capture_default_str();
    cmd->add_flag("--no-handshake", options->noHandshake,
                  "The peer is already sending in ZMODEM (no console handshake, no file check)");
    cmd->add_option("--dir", options->dir, "Where the file goes")->capture_default_str();
    cmd->add_option("--idle-timeout", options->idleTimeout,
                    "Once the transfer runs, give up after this many seconds without a byte on "
                    "the line (0: never)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    cmd->callback([&action, options] { action = [options] { return RunReceive(*options); }; });
}

} // namespace cli
