// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A serial device reached through POSIX termios: opened by path, raw 8N1,
// non-blocking, exclusive. The state is opaque; every call checks its
// arguments before it touches the system and retries when a signal interrupts.

#include <cstddef>
#include <cstdint>

namespace serial {

struct Device;

enum class Status {
    Ok,
    BadArgument,
    OsError, // the system refused; errno tells why
    WouldBlock,
    HungUp, // the line is gone (device removed, other end closed)
};

struct Settings {
    int baud = 115200;
};

// Parses a mode text of the form "115200,N,8,1". Only the baud rate is taken;
// the framing is always 8N1. False when the text has no known rate.
bool ParseSettings(const char* text, Settings* out);

// Opens path for reading and writing: non-blocking, no controlling terminal,
// exclusive, raw, the given rate, 8N1, no flow control, DTR and RTS inactive.
Status Open(const char* path, const Settings& settings, Device** out);

// Discards unread input and closes; queued output still goes out. Null does
// nothing.
void Close(Device* device);

// Reads up to size bytes without waiting. *got is the count (0 when nothing
// was queued); HungUp or OsError when the line is dead.
Status Read(Device* device, void* data, std::size_t size, std::size_t* got);

// Writes what the driver takes now without waiting; *put is the count.
Status Write(Device* device, const void* data, std::size_t size, std::size_t* put);

// Waits up to timeoutMs (0: just look) until the device can be read
// (forWrite false) or written. *ready tells whether it can; HungUp when the
// line is dead (*ready then tells whether bytes from before are still queued).
Status Wait(Device* device, bool forWrite, int timeoutMs, bool* ready);

// Number of bytes the driver holds for reading.
Status QueuedInput(Device* device, std::size_t* count);

// Discards the driver's input queue.
Status PurgeInput(Device* device);

} // namespace serial
