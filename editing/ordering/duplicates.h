// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channels that repeat an earlier one of the order list, so that they
// can be selected and deleted in one step.

#include "db/channel_db.h"

#include <vector>

namespace ordering {

// Order places (ascending) of the listed channels that repeat one listed
// before them: the same satellite, TP (frequency and polarization) and SID,
// or else the same name on the same TP. The first of each stays unlisted.
std::vector<int> DuplicatePlaces(const ChannelTables& db);

} // namespace ordering
