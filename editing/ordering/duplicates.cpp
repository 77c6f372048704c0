// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ordering/duplicates.h"

#include "editing/ordering/order_rows.h"

#include <string>
#include <unordered_set>

namespace ordering {

// Walks the All Channels places in order and reports each channel whose service key or name key an
// earlier one has already put into a set.
std::vector<int> DuplicatePlaces(const ChannelTables& db) {
    std::vector<int> repeats;
    std::unordered_set<std::uint64_t> services;
    std::unordered_set<std::string> names;
    for (int s : AllChannelsPlaces(db)) {
        const ChannelFacts f = FactsOf(db, ListedChannel(db, s));
        // Polarization takes the low 8 bits, frequency the 16 above, the satellite the rest. The
        // shift by 20 below leaves room for the SID, offset included.
        const std::uint64_t tp = (static_cast<std::uint64_t>(f.sat) << 24) |
                                 (static_cast<std::uint64_t>(f.freq) << 8) |
                                 static_cast<std::uint64_t>(f.pol);
        const bool sameService =
            !services.insert((tp << 20) | static_cast<std::uint64_t>(f.sid)).second;
        bool sameName = false;
        if (!f.name.empty())
            sameName = !names.insert(std::to_string(tp) + '/' + f.name).second;
        if (sameService || sameName)
            repeats.push_back(s);
    }
    return repeats;
}

} // namespace ordering
