// SPDX-License-Identifier: GPL-3.0-or-later
// The seeded damage of a noisy line.

#include "tests/support/line_noise.h"

namespace testline {

namespace {

// value24 is uniform in 0 .. 2^24-1.
bool Below(std::uint64_t value24, double p) {
    // For p = 0.25 the bound is 4194304, a quarter of the range; 0 passes no value and 1 passes
    // all.
    return static_cast<double>(value24) < p * static_cast<double>(1u << 24);
}

} // namespace

std::uint64_t LineNoise::Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

LineRelay::Options LineNoise::Options() {
    LineRelay::Options o;
    o.keep = [this](int d) {
        // The count rises for dropped bytes too, so earlier losses don't shift a later byte's
        // fate. The relay calls keep before spoil and add, which both derive their draws from
        // m_last.
        m_last[d] = Mix(m_seed ^ (std::uint64_t(d) << 62) ^ m_count[d]++);
        if (Below(m_last[d] >> 40, m_rates.drops)) {
            ++m_dropped;
            return false;
        }
        return true;
    };
    o.spoil = [this](int d, std::uint64_t, std::uint8_t& b) {
        const std::uint64_t h = Mix(m_last[d]);
        if (Below(h >> 40, m_rates.flips)) {
            // The low three bits pick the bit to flip: 5 gives the mask 0x20.
            b ^= static_cast<std::uint8_t>(1u << (h & 7));
            ++m_flipped;
        }
    };
    if (m_rates.repeats > 0 || m_rates.xonXoff > 0) {
        o.add = [this](int d, std::uint8_t b, std::vector<std::uint8_t>& extra) {
            const std::uint64_t h = Mix(m_last[d] ^ 0x5A5A5A5A5A5A5A5Aull);
            if (Below(h >> 40, m_rates.repeats)) {
                // The relay spoils b before this call, so a flipped byte repeats flipped.
                extra.push_back(b);
                ++m_repeated;
            }
            // Bits 16 to 39, apart from the 40 to 63 used for repeats.
            if (Below((h >> 16) & 0xFFFFFF, m_rates.xonXoff)) {
                extra.push_back((h & 1) != 0 ? 0x11 : 0x13);
                ++m_flowBytes;
            }
        };
    }
    return o;
}

} // namespace testline
