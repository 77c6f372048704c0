// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A generated channel data file loaded into a database of the test's own,
// and the file image its tables give when saved (PatchImage).

#include "db/channel_db.h"
#include "editing/table_access.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace edittest {

// The order slots listing a channel, in order, and the records they list
// (what All Channels shows).
std::vector<int> UsedSlotsOf(const ChannelTables& t);
std::vector<int> OrderedRecordsOf(const ChannelTables& t);
// The channel records of group g's entries in use, in entry order.
std::vector<int> GroupMembersOf(const ChannelTables& t, int g);

class EditingTest : public ::testing::Test {
public:
    // Loads the corner-case file (or params) into db.
    void Load(const mkchannels::Params& params);
    void Load();
    // The file as a save of db's tables would write it.
    std::vector<std::uint8_t> Image() const;
    std::vector<int> OrderedRecords() const { return OrderedRecordsOf(db); }
    std::vector<int> UsedSlots() const { return UsedSlotsOf(db); }
    std::vector<int> GroupMembers(int g) const { return GroupMembersOf(db, g); }
    int FreeRecords() const;

    mkchannels::Generated file;
    ChannelDb db;
};

} // namespace edittest
