// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a person reads of a transfer besides its status text: the bytes moved
// of the file's length, the rate since the data began and the time left at
// that rate. The window's status area and lumetra-cli's progress bar use it.

#include <cstdint>
#include <string>

class TransferMeter {
public:
    // Forgets the last transfer.
    void Reset();
    // done of total bytes at nowMs (a steady clock). True when the shown
    // figures should change: at the first sample, at the last byte, and
    // otherwise at most every kRedrawMs.
    bool Update(std::int64_t done, std::int64_t total, std::int64_t nowMs);

    bool Started() const { return m_startMs >= 0; }
    std::int64_t Done() const { return m_done; }
    std::int64_t Total() const { return m_total; }
    // 0..100.
    int Percent() const;
    // Bytes per second since the first sample; negative while too early to tell.
    double Rate() const;
    // Whole seconds left at that rate; negative when it cannot be told.
    std::int64_t SecondsLeft() const;

    // "64,512 of 153,136 bytes, 11.2 kB/s, 0:08 left"; the rate and the time
    // left only once they can be told. Empty before the first sample.
    std::string Text() const;

    static constexpr int kRedrawMs = 200;

private:
    std::int64_t m_done = 0;
    std::int64_t m_total = 0;
    std::int64_t m_startMs = -1;
    std::int64_t m_startDone = 0;
    std::int64_t m_nowMs = 0;
    std::int64_t m_shownMs = -1;
};

// 153136 -> "153,136".
std::string GroupedNumber(std::int64_t n);
// 11234.5 -> "11.2 kB/s" (B/s, kB/s, MB/s in powers of 1000).
std::string RateText(double bytesPerSecond);
// 8 -> "0:08", 3725 -> "1:02:05".
std::string DurationText(std::int64_t seconds);
