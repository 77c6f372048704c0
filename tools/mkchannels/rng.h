// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Seeded random source of the generator: splitmix64, so that a seed gives the
// same file with every compiler and standard library.

#include <cstdint>

namespace mkchannels {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 56); }
    std::uint32_t Word() { return static_cast<std::uint32_t>(Next() >> 32); }

    // Uniform enough in lo..hi (inclusive) for fixtures; hi - lo stays small.
    int Range(int lo, int hi) {
        const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(Next() % span);
    }

    // True with probability percent / 100.
    bool Chance(int percent) { return Range(0, 99) < percent; }

private:
    std::uint64_t m_state;
};

} // namespace mkchannels
