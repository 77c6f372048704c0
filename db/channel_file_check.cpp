// SPDX-License-Identifier: GPL-3.0-or-later
// The soundness check of a channel data file.

#include "db/channel_file_check.h"

#include "db/channel_db.h"
#include "db/file_io.h"

#include <cstdint>
#include <vector>

std::string ChannelFileProblem(const std::string& path) {
    return ReceivedFileProblem(path, path);
}

std::string ReceivedFileProblem(const std::string& readFrom, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (const DbResult read = ReadFileBytes(readFrom, IMAGE_MAX, bytes); read != DB_OK) {
        return DbResultText(read, path);
    }
    // A database of its own, and nothing shared touched: the file loaded in
    // the window stays as it is, and a transfer's worker may call this.
    ChannelDb db;
    if (const DbResult loaded = ChannelDb::BuildFromImage(bytes, db); loaded != DB_OK) {
        return DbResultText(loaded, path);
    }
    for (int k = 0; k < db.SectionCount(); ++k) {
        if (db.SectionCrcIsRight(bytes, k) != 1) {
            return "The CRC of section " + std::to_string(k) + " of \"" + path +
                   "\" is wrong; the file is damaged.";
        }
    }
    return {};
}
