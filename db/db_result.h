// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results of loading, saving and copying channel data files, and the one
// English sentence per result that the window and lumetra-cli show.

#include <string>
#include <string_view>

// DB_OK is 1 so that "returns 1 on success" keeps reading naturally; every
// failure is a distinct value below 1.
enum DbResult : int {
    DB_OK = 1,
    DB_CANNOT_OPEN = 0,     // the file cannot be opened or read
    DB_TOO_SHORT = -1,      // shorter than the blocks it must hold (or than 1024 bytes for a save)
    DB_TOO_LONG = -2,       // longer than IMAGE_MAX
    DB_FEW_SECTIONS = -3,   // fewer than four section entries
    DB_SECTION2_SMALL = -4, // section 2 cannot hold the tables before the channel table
    DB_BEYOND_END = -5,     // a block or CRC position lies beyond the end of the file
    DB_PATH_TOO_LONG = -6,  // a path of more than 255 characters
    DB_NOT_LOADED = -7,     // no file is loaded
    DB_NO_BACKUP_NAME = -8, // the backup name cannot be formed or would be the file itself
    DB_BACKUP_FAILED = -9,  // the backup file cannot be written
    DB_WRITE_FAILED = -10,  // the new content cannot be written
    DB_COPY_UNREADABLE = -11,  // the file to copy from cannot be read
    DB_READ_ONLY = -12,        // the file is read-only (no write bit, or not the user's to write)
    DB_FOLDER_READ_ONLY = -13, // the folder holding the file may not be written into
    DB_CRC_IN_TABLE = -14,     // a section's CRC would lie in the header or the section table
    DB_BLOCK_IN_TABLE = -15,   // an edited block would lie in the header or the section table
    DB_READ_BACK_FAILED = -16, // the written file did not read back as the sound file meant
    DB_CHANGED_ON_DISK = -17,  // the file changed on the disk since it was read
    DB_NOT_A_FILE = -18,       // a FIFO, a device or a socket, not a file to read whole
};

// One sentence naming the file, e.g. for a message box. path is the file the
// operation was asked about (for CopyChannelFile: the file to be written).
// error is the errno that caused the failure, 0 when none did; the system's
// words for it follow the sentence ("... Reason: Permission denied.").
std::string DbResultText(DbResult result, std::string_view path, int error = 0);

// "NAME has changed on disk since it was opened.", NAME the file's name.
std::string ChangedOnDiskText(std::string_view path);
