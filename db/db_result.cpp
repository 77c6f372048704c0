// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/db_result.h"

#include "db/file_io.h"

#include <string>
#include <sys/stat.h>
#include <system_error>

namespace {

// stat follows symbolic links, so a link to a regular file counts as one. The copy into a
// std::string supplies the terminating null that a string_view does not promise.
bool IsRegularFile(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Looks at the path afresh when the message is built, so the answer can differ from what the read
// met: a file removed in between is reported as gone.
std::string KindOf(std::string_view path) {
    struct stat st {};
    if (::stat(std::string(path).c_str(), &st) != 0)
        return "it is gone";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "a device";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "not a regular file";
}

std::string Sentence(DbResult result, std::string_view path) {
    // Built by appending: GCC 12 at -O3 mistakes "\"" + std::string(path)
    // for an overlapping copy (a false -Wrestrict).
    std::string file;
    // The 2 is for the two quotation marks around the path.
    file.reserve(path.size() + 2);
    file.append(1, '"').append(path).append(1, '"');
    // There is no default case: a value that matches no enumerator drops out of the switch to the
    // general sentence at the end.
    switch (result) {
    case DB_OK:
        return "The channel data file " + file + " was processed.";
    case DB_CANNOT_OPEN:
        return "The channel data file " + file + " cannot be opened.";
    case DB_TOO_SHORT:
        return "The file " + file + " is too short to be a channel data file.";
    // The limit is spelled out in the text, so a change of IMAGE_MAX must be carried over here by
    // hand.
    case DB_TOO_LONG:
        return "The file " + file +
               " is longer than 204810 bytes, too long for a channel data file.";
    case DB_FEW_SECTIONS:
        return "The file " + file + " has fewer than four sections and is not a channel data file.";
    case DB_SECTION2_SMALL:
        return "The file " + file + " has a section 2 too small for its channel tables.";
    case DB_BEYOND_END:
        return "The section table of " + file +
               " points beyond the end of the file; the file is damaged.";
    case DB_PATH_TOO_LONG:
        return "The path " + file + " is longer than 255 characters.";
    case DB_NOT_LOADED:
        return "No channel data file is loaded.";
    case DB_NO_BACKUP_NAME:
        return "No separate backup file can be named for " + file +
               ", so it was not saved; save it under another name.";
    // The name is worked out again from path by BackupPathFor, so path must be the file being
    // saved, not the backup: "aci.bin" is reported with "aci.bak".
    case DB_BACKUP_FAILED:
        return "The backup file \"" + BackupPathFor(path) + "\" cannot be written, so " + file +
               " was not changed.";
    case DB_WRITE_FAILED:
        // Only a file that is there has a previous content to keep (Save As
        // may name a new file or a folder).
        if (!IsRegularFile(path))
            return "The file " + file + " cannot be written.";
        return "The file " + file + " cannot be written; it keeps its previous content.";
    // Here path is the file that was to be written; the source that could not be read is not
    // named.
    case DB_COPY_UNREADABLE:
        return "The current channel data file cannot be read, so " + file + " was not written.";
    case DB_READ_ONLY:
        return "The file " + file + " is read-only, so it was not saved.";
    case DB_CRC_IN_TABLE:
        return "The section table of " + file +
               " puts a section's CRC inside the header or the section table; the file is "
               "damaged.";
    case DB_BLOCK_IN_TABLE:
        return "The section table of " + file +
               " puts a block inside the header or the section table; the file is damaged.";
    case DB_READ_BACK_FAILED:
        return "What was written for " + file +
               " did not read back as a sound channel data file, so the file keeps its "
               "previous content.";
    // KindOf calls stat, which may overwrite errno; the reason added later is not affected,
    // because DbResultText received its error code as a value.
    case DB_NOT_A_FILE:
        return file + " is not a plain file (" + KindOf(path) +
               "), so it cannot be read as a channel data file.";
    // Two sentences are joined here, and the first gives the bare file name without quotes instead
    // of the quoted path.
    case DB_CHANGED_ON_DISK:
        return ChangedOnDiskText(path) + " It was not saved.";
    case DB_FOLDER_READ_ONLY:
        return "The folder holding " + file + " may not be written into, so " + file +
               " was not saved.";
    }
    return "The channel data file " + file + " cannot be processed.";
}

} // namespace

std::string ChangedOnDiskText(std::string_view path) {
    const auto slash = path.rfind('/');
    // Without a slash the whole path is the name; "/data/aci.bin" gives "aci.bin", and a path
    // ending in a slash gives an empty name.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name) + " has changed on disk since it was opened.";
}

// The reason depends on error alone, not on result. DB_CANNOT_OPEN with EACCES ends in "cannot be
// opened. Reason: Permission denied.", while 0 leaves just the sentence.
std::string DbResultText(DbResult result, std::string_view path, int error) {
    std::string text = Sentence(result, path);
    if (error != 0) {
        // The C library's own text for the errno (strerror), taken in a
        // thread-safe way: a transfer worker may report at the same time.
        text += " Reason: " + std::generic_category().message(error) + ".";
    }
    return text;
}
