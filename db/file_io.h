// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads and crash-safe replacement of files, for loading, saving,
// backups and Save As.

#include "db/db_result.h"
#include "db/file_steps.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Reads the whole file into out. DB_CANNOT_OPEN when it cannot be read,
// DB_TOO_LONG when it has more than maxLength bytes (out is then empty).
// error, when given, receives the errno behind a DB_CANNOT_OPEN (EISDIR for
// a folder), else 0.
DbResult ReadFileBytes(const std::string& path, std::size_t maxLength,
                       std::vector<std::uint8_t>& out, int* error = nullptr);

// The backup of a file: a name ending in ".bin" (any case) ends in ".bak"
// instead; any other name gets ".bak" appended (cut, at a character
// boundary, to the longest name a folder takes). Empty for a path that
// names no file (ends in '/').
std::string BackupPathFor(std::string_view path);

// The file that writing path reaches: the end of the chain when path names a
// symbolic link (also one whose target does not exist yet), else path itself.
// Empty, with error set, when the chain does not end (ELOOP).
std::string ResolveTarget(const std::string& path, int* error = nullptr);

// Whether the user may replace the file target (a resolved path) by renaming
// a new file over it, checked before anything is written. DB_READ_ONLY for
// an existing file the user may not write or replace, DB_FOLDER_READ_ONLY
// for a folder the user may not write into, with the errno in error. A file
// or folder without any write bit counts as read-only for root as well: the
// system would let root write it, but its owner has marked it as not to be
// changed.
DbResult CheckReplaceable(const std::string& target, int* error);

// Owner, group and permission bits for a file that does not exist yet.
// uid and gid -1: the saving user's own.
struct FileNature {
    unsigned mode = 0644;
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
};

// The nature of an existing file (links followed); for a missing one,
// fallbackMode and the saving user's ids.
FileNature NatureOf(const std::string& path, unsigned fallbackMode);

// What ReplaceFileContent does with a path that is a symbolic link.
enum class LinkRule {
    FOLLOW,  // the file the link names is replaced and the link stays
    REPLACE, // the link itself is replaced by a plain file; its target is left alone
};

// What ReplaceFileContent checks of the file it wrote before it lets it
// replace the old one, and who watches its steps.
struct ReplaceChecks {
    // Judges the bytes read back from the temporary file (already known to
    // equal those written); false keeps the old file. None: any bytes do.
    std::function<bool(std::span<const std::uint8_t> readBack)> sound;
    // Sees every step before it runs; for tests only, nullptr otherwise.
    FileStepObserver* observer = nullptr;
    // Set when what was read back differed from what was written or was not
    // sound; ReplaceFileContent then returns EIO.
    bool readBackFailed = false;
};

// Replaces (or creates) path with bytes so that the file always holds either
// its old content or the whole new one: a temporary file in the same folder
// (TemporaryPrefixFor the file, and six characters) is written, flushed to
// disk, read back and compared, and only then renamed over it; the folder is
// flushed after the rename. An existing file keeps its permission bits and,
// as far as the system lets the user give a file away, its owner and group;
// a new one (or one that replaces a link) gets those of nature. A file or
// folder CheckReplaceable refuses is not touched. Returns 0, or the errno of
// the step that failed; path is then untouched and no temporary file is left.
int ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes,
                       const FileNature& nature, LinkRule links = LinkRule::FOLLOW,
                       ReplaceChecks* checks = nullptr);

// ReplaceFileContent in two halves, so that other files may be written
// between the new content reaching the disk and its taking the old one's
// place: Prepare writes, flushes and reads back the temporary file; Commit
// renames it over the file and flushes the folder. A replacement not
// committed removes its temporary file when it goes.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // 0, or the errno of the step that failed (no temporary file is left).
    int Prepare(const std::string& path, std::span<const std::uint8_t> bytes,
                const FileNature& nature, LinkRule links = LinkRule::FOLLOW,
                ReplaceChecks* checks = nullptr);
    // 0, or the errno of the rename (the file is then as it was).
    int Commit();
    // Removes the temporary file of a Prepare not committed.
    void Abandon();

private:
    std::string m_temp;
    std::string m_target;
    FileStepObserver* m_observer = nullptr;
};

// The folder holding path ("." for a bare name, "/" for a file at the root).
std::string FolderOf(const std::string& path);
// Flushes folder (after a rename or a new entry in it) so the change lasts
// through a power cut; false when the system refused.
bool SyncFolder(const std::string& folder, FileStepObserver* observer = nullptr);

// The start of the name of the temporary file that replaces the file at
// path: ".lumetra-", the file's name (its first 200 bytes), "-".
std::string TemporaryPrefixFor(const std::string& path);

// How old a temporary file must be before it counts as left by a save that
// was killed: far longer than any save takes.
inline constexpr int STALE_TEMPORARY_SECONDS = 600;

// Removes the temporary files that a killed save left for the file at path:
// only regular files of the saving user in path's folder, named exactly
// TemporaryPrefixFor(path) and six letters or digits, and last changed more
// than STALE_TEMPORARY_SECONDS ago. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// Copies the channel data file from to the path to (Save As), the same way.
// DB_PATH_TOO_LONG, DB_COPY_UNREADABLE, DB_READ_ONLY, DB_FOLDER_READ_ONLY or
// DB_WRITE_FAILED on failure; error, when given, receives the errno behind
// it (0 when none).
DbResult CopyChannelFile(const std::string& from, const std::string& to, int* error = nullptr);
