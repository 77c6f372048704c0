// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of one channel record: Add Channel's OK and Channel Setting's OK.

#include "editing/edit_result.h"

#include "db/channel_tables.h"

#include <string>

// Add Channel's fields as read from its edits.
struct NewChannel {
    int tpNumber = 0;
    int serviceId = 0;
    int pcrPid = 0;
    int videoPid = 0;
    int audioPid = 0;
    std::string name; // up to 14 characters
    bool scrambled = false;
    bool locked = false;
};
// Checked in field order with the box's own messages, then written into the
// first free record and the first empty place of the order list.
// touched.channels holds the record; orderSlot (when given) the place, -1
// when the order list had no empty one.
EditResult AddChannel(ChannelTables& t, const NewChannel& channel, int* orderSlot = nullptr);

// Channel Setting's OK for record c: the values shown (the edits are
// disabled), the name as typed, and the buttons (-1: none ticked, the
// field stays).
struct ChannelSettings {
    int serviceId = 0;
    int pmtPid = 0;
    int pcrPid = 0;
    int videoPid = 0;
    int audioPid = 0;
    std::string name;     // the stored bytes when confirmed unchanged
    int serviceType = -1; // 1 TV, 2 radio
    int scrambled = -1;   // 1 scrambled, 0 free
    bool locked = false;
};
EditResult SetChannel(ChannelTables& t, int c, const ChannelSettings& settings);
