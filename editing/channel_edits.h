// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of the channel list: deleting channels, the Up and Down moves
// and "move to", all on the order table and the channel records.

#include "editing/edit_result.h"

#include "db/channel_tables.h"

#include <vector>

// "Ch Delete", the Delete key and TP Delete: the channels of these records
// leave their favourite groups and the order list, and the records are freed.
EditResult DeleteChannels(ChannelTables& t, const std::vector<int>& records);

// One place of an Up or Down move: the order entries of slots a and b
// change places.
EditResult SwapOrderEntries(ChannelTables& t, int a, int b);

// "move to": rowSlots holds the order slot of every row of the All Channels
// view, selectedRows the selected rows ascending; they move so that the
// first lands on row target (from 1), the rows in between closing up.
// Refused with "Max channel is N" when the last would pass the end.
EditResult MoveChannelsTo(ChannelTables& t, const std::vector<int>& rowSlots,
                          const std::vector<int>& selectedRows, int target);
