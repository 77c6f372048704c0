// SPDX-License-Identifier: GPL-3.0-or-later
// Transfers without the console handshake.

#include "link/plain_transfer.h"

#include "zmodem/zm_defs.h"

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs a ZMODEM transfer that skips the console handshake, in either direction. Both starts reopen
// the port, prepare the engine, create a suspended worker and only then resume it; a step that
// fails after the opening closes the port again. WaitForTransfer then watches the worker from the
// calling thread, ends it on silence, a time limit or a cancel, and joins it. The send file
// belongs to the start function until the resume; after that the worker closes it.
bool StartPlainSend(CSerialPort& port, const std::string& portName, const std::string& path) {
    if (!port.Reopen(nullptr, portName.c_str(), PORT_SETTINGS)) {
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
        if (fd >= 0) {
            ::close(fd);
        }
        port.Ui().ShowMessage("Cannot open the file.");
        port.Close();
        return false;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so "a.bin" stays whole
    // while "/tmp/a.bin" is cut at 5.
    std::string name = path.substr(path.find_last_of('/') + 1);
    port.m_hSendFile = fd;
    if (!port.BeginSendTransfer(name.c_str(), static_cast<std::int32_t>(st.st_size))) {
        ::close(fd);
        port.m_hSendFile = -1;
        port.Ui().ShowMessage("Transfer failed: " + port.FailureText());
        port.Close();
        return false;
    }
    if (!port.CreateSendWorker()) {
        ::close(fd);
        port.m_hSendFile = -1;
        port.Close();
        return false;
    }
    port.ResumeWorker();
    return true;
}

bool StartPlainReceive(CSerialPort& port, const std::string& portName, const std::string& dir) {
    if (!port.Reopen(nullptr, portName.c_str(), PORT_SETTINGS)) {
        return false;
    }
    port.SetReceiveDir(dir);
    // A peer already in ZMODEM may wait to be spoken to: our ZRINIT goes first.
    if (!port.BeginReceiveTransfer(true) || !port.CreateReceiveWorker()) {
        port.Ui().ShowMessage("ZmodemReceiveThread Create Fail");
        port.Close();
        return false;
    }
    port.ResumeWorker();
    return true;
}

int WaitForTransfer(CSerialPort& port, int idleSeconds, int limitSeconds,
                    const std::function<bool()>& cancelNow) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t seen = port.LineActivity();
    auto lastMove = Clock::now();
    const auto start = lastMove;
    while (port.Session().zmState.load() < ZM_DONE) {
        // The end wakes this at once; the checks below run every 1 ms.
        if (port.WaitForEnd(1)) {
            break;
        }
        if (cancelNow && cancelNow()) {
            port.Cancel();
        }
        std::uint64_t now = port.LineActivity();
        // A handshake counts as movement, so the idle time starts only after it.
        if (now != seen || port.InHandshake()) {
            seen = now;
            lastMove = Clock::now();
        } else if (idleSeconds > 0 &&
                   Clock::now() - lastMove >= std::chrono::seconds(idleSeconds)) {
            // Abort only raises a flag, so the loop goes on until the worker has ended; a repeated
            // call keeps the first reason.
            port.Abort("Nothing moved on the line for " + std::to_string(idleSeconds) +
                       (idleSeconds == 1 ? " second" : " seconds"));
        }
        if (limitSeconds > 0 && Clock::now() - start >= std::chrono::seconds(limitSeconds)) {
            port.Abort("The transfer took longer than " + std::to_string(limitSeconds) +
                       " seconds");
        }
    }
    // The state can reach its end while the worker is still closing the port and file, hence the
    // join before returning.
    port.WaitForWorker();
    return port.Session().zmState.load();
}
