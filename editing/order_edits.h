// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ordering tools as operations: each sort, a reference order applied and
// a CSV taken in is one step of the undo history, named after what it did.

#include "editing/edit_result.h"
#include "editing/ordering/apply_order.h"
#include "editing/ordering/reference.h"
#include "editing/ordering/sort_order.h"

#include "db/channel_tables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// "name", "SID", "satellite", "type", with ", descending" when so.
std::string SortByText(ordering::SortBy by);

// Edit > Sort Channels…: the channels at these order places (the rows of a
// view, or the selected ones) sorted among their own places.
EditResult SortChannels(ChannelTables& t, const std::vector<int>& places, ordering::SortBy by);

// The same for the listed entries of favourite group g, by name or SID;
// another key is refused.
EditResult SortFavouriteGroup(ChannelTables& t, int g, ordering::SortBy by);

// File > Apply Order From…: ref's order (and groups, when asked) taken by
// the channels that match its rows. The one message is the summary, naming
// at most maxRows of the reference rows that found nothing (0: all).
// source names the reference in the step ("aci_old.bin").
EditResult ApplyOrder(ChannelTables& t, const ordering::Reference& ref,
                      const ordering::ApplyOptions& options, const std::string& source,
                      std::size_t maxRows);

// File > Import CSV: names and parental locks from an edited export, and
// with takeOrder the order of its rows. A CSV with an unsound line is
// refused and changes nothing. The one message tells what was taken.
EditResult ImportCsvText(ChannelTables& t, std::string_view text, bool takeOrder,
                         const std::string& source);

// The rows count of the duplicates message ("3 duplicate channels
// selected", "No duplicate channels").
std::string DuplicatesText(std::size_t n);
