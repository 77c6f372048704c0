#pragma once
// Seeded damage for a LineRelay: bits flipped and bytes lost at given rates
// per byte, in both directions. What happens to a byte is a function of the
// seed, the direction and the byte's place among what that direction
// carried, not of the timing of the relay's reads, so a run can be repeated.

#include "tests/support/line_relay.h"

#include <cstdint>

namespace testline {

class LineNoise {
public:
    // flips: chance per byte that one of its bits (chosen at random) flips;
    // drops: chance per byte that it is lost.
    LineNoise(double flips, double drops, std::uint64_t seed)
        : m_flips(flips), m_drops(drops), m_seed(seed) {}
    LineNoise(const LineNoise&) = delete;
    LineNoise& operator=(const LineNoise&) = delete;

    // Options for a relay; this object must outlive it.
    LineRelay::Options Options();

    // Counted by the relay's thread: read them once the relay has stopped.
    std::uint64_t flipped() const { return m_flipped; }
    std::uint64_t dropped() const { return m_dropped; }

    // A well-mixed 64-bit value of x, for seeds too.
    static std::uint64_t Mix(std::uint64_t x);

private:
    double m_flips;
    double m_drops;
    std::uint64_t m_seed;
    std::uint64_t m_count[2] = {0, 0};
    std::uint64_t m_last[2] = {0, 0};
    std::uint64_t m_flipped = 0;
    std::uint64_t m_dropped = 0;
};

} // namespace testline
