// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of a running transfer and their texts.

#include "link/transfer_meter.h"

#include <cstdio>

namespace {

// Before this much time of data the rate says little.
constexpr std::int64_t kFirstRateMs = 500;

} // namespace

// Assigning a fresh object restores the -1 marks that stand for "not started" and "nothing shown
// yet".
void TransferMeter::Reset() {
    *this = TransferMeter{};
}

bool TransferMeter::Update(std::int64_t done, std::int64_t total, std::int64_t nowMs) {
    // A changed total is taken as another transfer. Bytes done by its first sample become the
    // baseline and do not count towards the rate.
    if (m_startMs < 0 || total != m_total) {
        Reset();
        m_startMs = nowMs;
        m_startDone = done;
    }
    m_done = done;
    m_total = total;
    m_nowMs = nowMs;
    // After a reset m_shownMs is negative, so a new transfer shows at once. With figures shown at
    // 1000, a sample at 1150 returns false and one at 1200 true.
    if (m_shownMs < 0 || done >= total || nowMs - m_shownMs >= kRedrawMs) {
        m_shownMs = nowMs;
        return true;
    }
    return false;
}

int TransferMeter::Percent() const {
    if (m_total <= 0) {
        return 0;
    }
    // Rounds down: 64512 of 153136 gives 42, and 100 is not reached before the last byte.
    const std::int64_t p = m_done * 100 / m_total;
    return static_cast<int>(p < 0 ? 0 : p > 100 ? 100 : p);
}

double TransferMeter::Rate() const {
    const std::int64_t ms = m_nowMs - m_startMs;
    if (m_startMs < 0 || ms < kFirstRateMs) {
        return -1;
    }
    const std::int64_t moved = m_done - m_startDone;
    // Zero means that time passed without data, unlike the -1 for too early: Text then shows the
    // rate but no time left.
    return moved > 0 ? static_cast<double>(moved) * 1000.0 / static_cast<double>(ms) : 0.0;
}

std::int64_t TransferMeter::SecondsLeft() const {
    const double rate = Rate();
    if (rate <= 0) {
        return -1;
    }
    const std::int64_t left = m_total > m_done ? m_total - m_done : 0;
    // Adding 0.999 before the cut rounds up: 88624 bytes at 11234.5 per second are 7.89 s, shown
    // as 8.
    return static_cast<std::int64_t>(static_cast<double>(left) / rate + 0.999);
}

std::string TransferMeter::Text() const {
    if (!Started()) {
        return {};
    }
    std::string text = GroupedNumber(m_done) + " of " + GroupedNumber(m_total) + " bytes";
    if (const double rate = Rate(); rate >= 0) {
        text += ", " + RateText(rate);
        if (const std::int64_t left = SecondsLeft(); left >= 0) {
            text += ", " + DurationText(left) + " left";
        }
    }
    return text;
}

std::string GroupedNumber(std::int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: in 1234 before the 2. The sign is
        // added afterwards so it does not count as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string RateText(double bytesPerSecond) {
    char buf[32];
    if (bytesPerSecond < 1000) {
        std::snprintf(buf, sizeof buf, "%.0f B/s", bytesPerSecond);
    } else if (bytesPerSecond < 1000000) {
        std::snprintf(buf, sizeof buf, "%.1f kB/s", bytesPerSecond / 1000);
    } else {
        std::snprintf(buf, sizeof buf, "%.1f MB/s", bytesPerSecond / 1000000);
    }
    return buf;
}

std::string DurationText(std::int64_t seconds) {
    char buf[32];
    const long long s = seconds < 0 ? 0 : seconds;
    if (s >= 3600) {
        // 7384 seconds give 7384 / 3600 = 2 hours, 123 % 60 = 3 minutes and 4 seconds: "2:03:04".
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    }
    return buf;
}
