// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZmLine: the line the ZMODEM engine talks over. The serial port is one; tests
// have one in memory. Reads wait with a deadline, writes finish, and bytes
// already received can be taken without a call per byte.

#include <cstddef>
#include <cstdint>
#include <span>

class ZmLine {
public:
    virtual ~ZmLine() = default;

    // Milliseconds on the monotonic scale of the line's waits.
    virtual std::int64_t NowMs() = 0;
    // The next byte, waiting at most the line's time for one byte (about half
    // a second) and never past `deadline` on NowMs's scale (0: no deadline);
    // -1 when none came.
    virtual int ReadByteBefore(std::int64_t deadline) = 0;
    // The bytes received and not yet taken, without waiting or asking the
    // device; valid until the next call on the line.
    virtual std::span<const std::uint8_t> Buffered() = 0;
    // Takes the first n bytes of Buffered().
    virtual void Consume(std::size_t n) = 0;
    // Whether bytes have arrived, without waiting; when true they are in
    // Buffered().
    virtual bool InputArrived() = 0;
    // Writes every byte, unless the line is gone or stays stuck.
    virtual void WriteAll(const std::uint8_t* bytes, std::size_t length) = 0;
    // Drops every byte received or queued and not yet taken.
    virtual void Purge() = 0;
    // The line hung up, failed or was aborted: nothing more will come.
    virtual bool Gone() const = 0;
};
