// lumetra-cli send: the editor's ZMODEM sender on a serial port.

#include "cli/commands.h"
#include "cli/transfer_console.h"
#include "link/plain_transfer.h"
#include "zmodem/zm_defs.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace cli {

namespace {

struct SendOptions {
    std::string file;
    std::string port;
    bool noHandshake = false;
    int idleTimeout = 60;
};

int RunSend(const SendOptions& o) {
    if (!o.noHandshake) {
        std::fputs("lumetra-cli send: the receiver's console handshake is not built yet; "
                   "use --no-handshake with a peer that is already in ZMODEM.\n",
                   stderr);
        return EXIT_USAGE;
    }
    struct stat st {};
    if (::stat(o.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "Cannot open the file %s.\n", o.file.c_str());
        return EXIT_FAILED;
    }
    if (st.st_size == 0) {
        std::fprintf(stderr, "%s is empty: there is nothing to send.\n", o.file.c_str());
        return EXIT_FAILED;
    }
    ConsoleTransferUi ui;
    theSerialPort.SetUi(&ui);
    if (!StartPlainSend(theSerialPort, o.port, o.file)) {
        theSerialPort.SetUi(nullptr);
        return EXIT_FAILED;
    }
    int state = WaitForTransfer(theSerialPort, o.idleTimeout);
    theSerialPort.SetUi(nullptr);
    return state == ZM_DONE ? EXIT_OK : EXIT_FAILED;
}

} // namespace

void AddSendCommand(CLI::App& app, Action& action) {
    auto options = std::make_shared<SendOptions>();
    auto* cmd = app.add_subcommand("send", "Send a file to the receiver with ZMODEM");
    cmd->add_option("FILE", options->file, "The file to send")->required();
    cmd->add_option("--port", options->port, "COM1..COM5 or a device path")->required();
    cmd->add_flag("--no-handshake", options->noHandshake,
                  "The peer is already waiting in ZMODEM (no console handshake)");
    cmd->add_option("--idle-timeout", options->idleTimeout,
                    "Give up after this many seconds without a byte on the line (0: never)")
        ->check(CLI::NonNegativeNumber);
    cmd->callback([&action, options] { action = [options] { return RunSend(*options); }; });
}

} // namespace cli
