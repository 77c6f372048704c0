// SPDX-License-Identifier: GPL-3.0-or-later
// The termios device behind serial_device.h.

#include "serial/serial_device.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace serial {

// Runs a serial line in raw mode, eight data bits, no parity, one stop bit and no flow control.
// Open creates a Device that owns the descriptor until Close frees it, and the other calls need
// one that is still open. Read and Write make one non-blocking transfer that may be partial or
// empty, so callers loop on them and use Wait to sleep in between. Failures come back as a Status,
// where HungUp means the line itself is gone.
struct Device {
    int fd = -1;
};

namespace {

// termios takes a speed as a code that need not equal the number of bauds, hence the pairs.
struct Rate {
    int baud;
    speed_t code;
};

constexpr Rate kRates[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Matches exactly, without rounding to a near rate: 100000 is refused, and *code is then left
// unset.
bool RateCode(int baud, speed_t* code) {
    for (const Rate& r : kRates) {
        if (r.baud == baud) {
            *code = r.code;
            return true;
        }
    }
    return false;
}

// Errors that mean the device has gone, such as EIO after a hang-up; retrying cannot help.
bool IsDeadErrno(int err) {
    return err == EIO || err == ENXIO || err == ENODEV || err == EBADF || err == EPIPE;
}

} // namespace

// Reads the leading number only: "9600,n" gives 9600. On failure *out keeps its old value.
bool ParseSettings(const char* text, Settings* out) {
    if (text == nullptr || out == nullptr) {
        return false;
    }
    char* end = nullptr;
    long baud = std::strtol(text, &end, 10);
    speed_t code;
    // The range test comes before the cast, so a value too large for int, including strtol's
    // overflow result, never gets narrowed.
    if (end == text || baud <= 0 || baud > 4000000 || !RateCode(static_cast<int>(baud), &code)) {
        return false;
    }
    out->baud = static_cast<int>(baud);
    return true;
}

// After OsError *out is null and errno holds the failed call's reason; BadArgument leaves *out
// alone.
Status Open(const char* path, const Settings& settings, Device** out) {
    speed_t code;
    if (path == nullptr || *path == '\0' || out == nullptr || !RateCode(settings.baud, &code)) {
        return Status::BadArgument;
    }
    *out = nullptr;
    int fd;
    do {
        // O_NONBLOCK keeps open from waiting for a carrier and stays set for later reads and
        // writes. O_NOCTTY keeps the line from becoming the controlling terminal.
        fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return Status::OsError;
    }
    termios tio{};
    // TIOCEXCL makes further opens of the port fail while it is held, except for privileged
    // processes.
    if (!isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0 || tcgetattr(fd, &tio) != 0) {
        // close may overwrite errno, so it is saved first.
        int err = errno;
        ::close(fd);
        errno = err;
        return Status::OsError;
    }
    cfmakeraw(&tio);
    // With software flow control left on, data bytes equal to the start and stop characters would
    // be swallowed.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP);
    // Has to follow cfmakeraw, which clears IGNBRK; without it a break would arrive as a zero
    // byte.
    tio.c_iflag |= IGNBRK;
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem's carrier line, and CREAD turns the receiver on.
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tio.c_cc[VSTART] = 0x11;
    tio.c_cc[VSTOP] = 0x13;
    cfsetispeed(&tio, code);
    cfsetospeed(&tio, code);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        int err = errno;
        ::close(fd);
        errno = err;
        return Status::OsError;
    }
    // Modem lines are held inactive; a pseudo-terminal has none, so a refusal
    // here is no failure.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)::ioctl(fd, TIOCMBIC, &lines);
    auto* device = new Device;
    device->fd = fd;
    *out = device;
    return Status::Ok;
}

void Close(Device* device) {
    if (device == nullptr) {
        return;
    }
    if (device->fd >= 0) {
        // Output still queued is left to go out: the last bytes of a
        // transfer ("OO") are written just before the port closes.
        (void)tcflush(device->fd, TCIFLUSH);
        ::close(device->fd);
    }
    delete device;
}

// Ok with *got at 0 means that nothing was waiting, not the end of the data.
Status Read(Device* device, void* data, std::size_t size, std::size_t* got) {
    if (device == nullptr || device->fd < 0 || got == nullptr || (data == nullptr && size > 0)) {
        return Status::BadArgument;
    }
    *got = 0;
    if (size == 0) {
        return Status::Ok;
    }
    for (;;) {
        ssize_t n = ::read(device->fd, data, size);
        if (n > 0) {
            *got = static_cast<std::size_t>(n);
            return Status::Ok;
        }
        if (n == 0) {
            // Raw mode without a minimum count reads 0 for an empty queue,
            // and also for a terminal whose other side has gone: Wait tells
            // the two apart.
            return Status::Ok;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Status::Ok;
        }
        return IsDeadErrno(errno) ? Status::HungUp : Status::OsError;
    }
}

// May accept fewer bytes than asked: with room for 60 of 100, *put is 60 and the caller sends the
// rest. A full queue gives WouldBlock, unlike Read's Ok on an empty one.
Status Write(Device* device, const void* data, std::size_t size, std::size_t* put) {
    if (device == nullptr || device->fd < 0 || put == nullptr || (data == nullptr && size > 0)) {
        return Status::BadArgument;
    }
    *put = 0;
    if (size == 0) {
        return Status::Ok;
    }
    for (;;) {
        ssize_t n = ::write(device->fd, data, size);
        if (n >= 0) {
            *put = static_cast<std::size_t>(n);
            return Status::Ok;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Status::WouldBlock;
        }
        return IsDeadErrno(errno) ? Status::HungUp : Status::OsError;
    }
}

// Ok with *ready false means a timeout or a signal. A timeout of 0 only checks; negative ones are
// refused, as poll would wait forever.
Status Wait(Device* device, bool forWrite, int timeoutMs, bool* ready) {
    if (device == nullptr || device->fd < 0 || ready == nullptr || timeoutMs < 0) {
        return Status::BadArgument;
    }
    *ready = false;
    pollfd p{};
    p.fd = device->fd;
    p.events = forWrite ? POLLOUT : POLLIN;
    for (;;) {
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0) {
            if (errno == EINTR) {
                // The remaining time is not tracked here; callers loop on
                // their own deadline.
                return Status::Ok;
            }
            return Status::OsError;
        }
        if (r == 0) {
            return Status::Ok;
        }
        if (p.revents & POLLNVAL) {
            return Status::OsError;
        }
        // poll reports these two unasked. They are tested before plain readiness, so waiting bytes
        // do not hide a hang-up.
        if (p.revents & (POLLHUP | POLLERR)) {
            // Bytes that arrived before the hang-up can still be read.
            *ready = (p.revents & p.events) != 0;
            return Status::HungUp;
        }
        if (p.revents & p.events) {
            *ready = true;
            return Status::Ok;
        }
        return Status::Ok;
    }
}

Status QueuedInput(Device* device, std::size_t* count) {
    if (device == nullptr || device->fd < 0 || count == nullptr) {
        return Status::BadArgument;
    }
    int n = 0;
    if (::ioctl(device->fd, FIONREAD, &n) != 0) {
        *count = 0;
        return IsDeadErrno(errno) ? Status::HungUp : Status::OsError;
    }
    *count = n > 0 ? static_cast<std::size_t>(n) : 0;
    return Status::Ok;
}

// Drops only what has been received so far; bytes arriving later are still read.
Status PurgeInput(Device* device) {
    if (device == nullptr || device->fd < 0) {
        return Status::BadArgument;
    }
    if (tcflush(device->fd, TCIFLUSH) != 0) {
        return IsDeadErrno(errno) ? Status::HungUp : Status::OsError;
    }
    return Status::Ok;
}

} // namespace serial
