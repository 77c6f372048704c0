// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names and parental locks from an edited CSV of the channel list (the form
// Export writes), and optionally the order of its rows, which the rows'
// channels take among the order places they hold. Rows find their
// channel by satellite name, TP number and SID; every row is checked before
// anything is taken, so a refused CSV changes nothing.

#include "db/channel_db.h"

#include <string>
#include <string_view>
#include <vector>

namespace ordering {

struct CsvImportResult {
    std::vector<ChannelRecord> channels;
    std::vector<OrderEntry> order; // db's unless the rows' order was taken
    int rows = 0;
    int renamed = 0;
    int locksChanged = 0;
};

// false, with the sentence that names the first unsound line, and result
// left empty.
bool ImportCsv(const ChannelTables& db, std::string_view text, bool takeOrder,
               CsvImportResult& result, std::string& error);

// The same from the CSV file at path; a file that cannot be read is told
// with its path and reason.
bool ImportCsvFile(const ChannelTables& db, const std::string& path, bool takeOrder,
                   CsvImportResult& result, std::string& error);

// The characters a typed channel name may hold: letters, digits, spaces.
bool IsNameCharAllowed(char ch);

} // namespace ordering
