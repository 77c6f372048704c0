// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generated channel data files for the ordering tests: loaded from disk,
// saved back and loaded again, and read as the All Channels view lists them.

#include "db/channel_db.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <string>
#include <vector>

namespace ordtest {

// A corners file of capacity 3272 with twins and group ends as well.
mkchannels::Params CornerFile(std::uint32_t seed = 3);

// Writes the generated file to path and loads it into db; fails the test
// when either step fails.
void LoadGenerated(const mkchannels::Params& params, const std::string& path, ChannelDb& db);

// Saves db, loads the file again into reloaded and checks every section's
// CRC in the saved bytes.
void SaveAndReload(ChannelDb& db, ChannelDb& reloaded);

// Channel records in the order the All Channels view lists them.
std::vector<int> ListedRecords(const ChannelDb& db);
// The places no view lists (gaps, channels the list leaves out, the last
// place) with their entry words, which no ordering tool may change.
std::vector<std::pair<int, OrderEntry>> UnlistedEntries(const ChannelDb& db);

std::string Name(const ChannelDb& db, int record);
int ShownSid(const ChannelDb& db, int record);

// The channel list as lumetra-cli export writes it, with the columns the
// ordering tools read (No, Sat Name, SID, Ch name, Lock, TP), in listed order.
std::string ExportLikeCsv(const ChannelDb& db, const std::vector<int>& records, char sep = ',');

} // namespace ordtest
