// SPDX-License-Identifier: GPL-3.0-or-later
// stb-sim: a set-top box on a serial device, for tests and for trying the
// editor without a box. Its console answers both of the editor's handshakes;
// its ZMODEM side is Debian's lrzsz.

#include "tools/stb-sim/stb_sim.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The device as the box's UART: raw, 8N1, 115200 baud, no flow control.
bool MakeRaw(int fd) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        // Not a terminal (a FIFO, say): nothing to set.
        return errno == ENOTTY || errno == EINVAL;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    ::cfsetispeed(&tio, B115200);
    ::cfsetospeed(&tio, B115200);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

int main(int argc, char** argv) {
    stbsim::Options o;
    CLI::App app{"Plays a set-top box on a serial device: its console answers the editor's "
                 "handshakes, and Debian's lrzsz (rz, sz) moves the file.",
                 "stb-sim"};
    app.add_option("--port", o.port, "The serial device the box is on")->required();
    app.add_option("--dir", o.dir, "The box's folder: rz writes here, sz reads --file from here")
        ->capture_default_str();
    app.add_option("--file", o.file, "The file the box sends when asked to")->capture_default_str();
    app.add_flag("--once", o.once, "End after the first transfer, with lrzsz's exit status");
    app.add_flag("--silent", o.silent, "Misbehave: read everything, answer nothing");
    app.add_flag("--no-select", o.noSelect,
                 "Misbehave: the boot menu ends in \"Sel\" and never says \"Select\"");
    app.add_flag("--double-s", o.doubleS, "Misbehave: the boot menu says \"SSelect\"");
    app.add_flag("--no-ready", o.noReady,
                 "Misbehave: never say \"send\" after the choice of 1 in the boot menu");
    app.add_option("--stop-after", o.stopAfter,
                   "Misbehave: hang once lrzsz has sent this many bytes (0: never)")
        ->capture_default_str();
    app.add_option("--noise", o.noiseEvery,
                   "Misbehave: spoil every n-th byte lrzsz sends (0: none)")
        ->capture_default_str();
    app.add_option("--boot-delay", o.bootDelayMs,
                   "Milliseconds between the reboot command and the boot lines")
        ->capture_default_str()
        ->check(CLI::Range(0, 60000));
    CLI11_PARSE(app, argc, argv);

    // A line that goes away must end the program, not kill it mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit fails the write with its reason instead of a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    int fd = ::open(o.port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "stb-sim: cannot open %s: %s\n", o.port.c_str(), std::strerror(errno));
        return 1;
    }
    if (!MakeRaw(fd)) {
        std::fprintf(stderr, "stb-sim: cannot set up %s: %s\n", o.port.c_str(),
                     std::strerror(errno));
        return 1;
    }
    int status = stbsim::RunConsole(fd, o);
    ::close(fd);
    return status;
}
