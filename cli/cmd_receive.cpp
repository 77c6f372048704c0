// lumetra-cli receive: the editor's ZMODEM receiver on a serial port.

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

struct ReceiveOptions {
    std::string port;
    std::string dir = ".";
    bool noHandshake = false;
    int idleTimeout = 60;
};

int RunReceive(const ReceiveOptions& o) {
    if (!o.noHandshake) {
        std::fputs("lumetra-cli receive: the receiver's console handshake is not built yet; "
                   "use --no-handshake with a peer that is already in ZMODEM.\n",
                   stderr);
        return EXIT_USAGE;
    }
    struct stat st {};
    if (::stat(o.dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s is not a directory.\n", o.dir.c_str());
        return EXIT_FAILED;
    }
    ConsoleTransferUi ui;
    theSerialPort.SetUi(&ui);
    if (!StartPlainReceive(theSerialPort, o.port, o.dir)) {
        theSerialPort.SetUi(nullptr);
        return EXIT_FAILED;
    }
    int state = WaitForTransfer(theSerialPort, o.idleTimeout);
    theSerialPort.SetUi(nullptr);
    if (state != ZM_DONE) {
        return EXIT_FAILED;
    }
    std::printf("%s\n", theSerialPort.ReceivedPath().c_str());
    return EXIT_OK;
}

} // namespace

void AddReceiveCommand(CLI::App& app, Action& action) {
    auto options = std::make_shared<ReceiveOptions>();
    auto* cmd = app.add_subcommand("receive", "Receive a file from the receiver with ZMODEM");
    cmd->add_option("--port", options->port, "COM1..COM5 or a device path")->required();
    cmd->add_flag("--no-handshake", options->noHandshake,
                  "The peer is already sending in ZMODEM (no console handshake)");
    cmd->add_option("--dir", options->dir, "Where the file goes (default: the current directory)");
    cmd->add_option("--idle-timeout", options->idleTimeout,
                    "Give up after this many seconds without a byte on the line (0: never)")
        ->check(CLI::NonNegativeNumber);
    cmd->callback([&action, options] { action = [options] { return RunReceive(*options); }; });
}

} // namespace cli
