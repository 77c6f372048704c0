// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeded damage for a LineRelay: bits flipped, bytes lost, bytes repeated and
// stray XON/XOFF bytes added, at given rates per byte, in both directions. What happens to a byte
// is a function of the seed, the direction and the byte's place among what that direction carried,
// not of the timing of the relay's reads, so a run can be repeated.

#include "tests/support/line_relay.h"

#include <cstdint>

namespace testline {

class LineNoise {
public:
    // Chances per byte carried.
    struct Rates {
        double flips = 0;   // one of its bits (chosen at random) flips
        double drops = 0;   // it is lost
        double repeats = 0; // it arrives twice
        double xonXoff = 0; // an XON or an XOFF (one or the other) follows it
    };

    // flips: chance per byte that one of its bits (chosen at random) flips;
    // drops: chance per byte that it is lost.
    LineNoise(double flips, double drops, std::uint64_t seed)
        : LineNoise(Rates{flips, drops, 0, 0}, seed) {}
    LineNoise(const Rates& rates, std::uint64_t seed) : m_rates(rates), m_seed(seed) {}
    LineNoise(const LineNoise&) = delete;
    LineNoise& operator=(const LineNoise&) = delete;

    // Options for a relay; this object must outlive it.
    LineRelay::Options Options();

    // Counted by the relay's thread: read them once the relay has stopped.
    std::uint64_t flipped() const { return m_flipped; }
    std::uint64_t dropped() const { return m_dropped; }
    std::uint64_t repeated() const { return m_repeated; }
    std::uint64_t flowBytes() const { return m_flowBytes; }

    // A well-mixed 64-bit value of x, for seeds too.
    static std::uint64_t Mix(std::uint64_t x);

private:
    Rates m_rates;
    std::uint64_t m_seed;
    std::uint64_t m_count[2] = {0, 0};
    std::uint64_t m_last[2] = {0, 0};
    std::uint64_t m_flipped = 0;
    std::uint64_t m_dropped = 0;
    std::uint64_t m_repeated = 0;
    std::uint64_t m_flowBytes = 0;
};

} // namespace testline
