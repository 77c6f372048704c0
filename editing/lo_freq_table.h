// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The L.O. frequencies SAT SET offers, in MHz and list order.

#include <array>

// "L.O. Freq:" offers the first 14, "L.O. Freq. Low:" all 15.
inline constexpr std::array<int, 15> LO_FREQ_TABLE = {5150,  5750,  9750,  10000, 10050,
                                                      10550, 10600, 10678, 10750, 11000,
                                                      11200, 11250, 11300, 11475, 0};
