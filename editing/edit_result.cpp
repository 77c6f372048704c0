// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/edit_result.h"

// Merges the reports of several operations into one; lists are appended with duplicates kept.
void Touched::Add(const Touched& other) {
    channels.insert(channels.end(), other.channels.begin(), other.channels.end());
    favSlots.insert(favSlots.end(), other.favSlots.begin(), other.favSlots.end());
    tps.insert(tps.end(), other.tps.begin(), other.tps.end());
    sats.insert(sats.end(), other.sats.begin(), other.sats.end());
    // -1 means no group, so it does not erase an earlier one.
    if (other.favGroup >= 0)
        favGroup = other.favGroup;
}

std::string CountText(std::size_t n, const char* one, const char* many) {
    // Zero takes the plural: "0 channels".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
