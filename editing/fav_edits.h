// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edits of the favourite groups: "==>", Delete and "Fav Delete", the
// favourite Up and Down moves and the group's name.

#include "editing/edit_result.h"

#include "db/channel_tables.h"

#include <string>
#include <vector>

// Whether group g and the favourites table are there to be edited.
bool GroupFitsFavs(const ChannelTables& t, int g);

// The favourite entries group g lists, in the order the list shows them.
std::vector<int> FavListingSlots(const ChannelTables& t, int g);

// One channel offered to a group: its record and the order slot its row
// stands for.
struct OfferedChannel {
    int record;
    int orderSlot;
};

// "==>": the channels join group g after the entries listed now, each
// taking the entry that ended the list. Messages: "Favorite Max 200" when
// the group is full (those before stay added), and "N things are being added
// already" for channels already in the group. touched.channels: the records
// added, in order.
EditResult AddToFavourites(ChannelTables& t, int g, const std::vector<OfferedChannel>& channels);

// Delete and "Fav Delete": the entries of these rows of group g's listing
// leave it; the group closes up over its listed stretch.
EditResult RemoveFavourites(ChannelTables& t, int g, const std::vector<int>& rows);

// One place of a favourite Up or Down move: entries a and b change places.
EditResult SwapFavEntries(ChannelTables& t, int a, int b);

// The group name as typed: digits, letters and blanks only, else refused
// with "Number or alphabet"; cut to what the 16-byte slot holds with its NUL.
// Names typed one after another are one step.
EditResult RenameFavGroup(ChannelTables& t, int g, std::string name);
// The rule of the group names: digits, ASCII letters and the blank.
bool IsGroupNameText(const std::string& name);
