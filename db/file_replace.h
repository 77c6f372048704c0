// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way a file the user has is replaced (Save, Save As, Receive,
// Restore Version, Export): the new content is written beside it and
// checked, the old content goes into the backup and the version history,
// and only then does the new one take the name.

#include "db/db_result.h"
#include "db/file_io.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Saves of one file by several programs at once take turns: a lock on the
// folder holding it (flock), held from the check of what is on the disk to
// the rename, so the second one sees the first one's result.
class FolderLock {
public:
    // Waits for the lock of the folder holding target (a resolved path).
    explicit FolderLock(const std::string& target);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

// What a replacement kept of the file it replaced.
struct KeptContent {
    bool existed = false;      // the file was there and had content to keep
    std::string backup;        // the backup written (empty when none)
    std::string historyFolder; // the folder of the file's versions
    // 0 when the history holds the old content, else the errno (ENOENT when
    // there is no data folder). A history that cannot be written does not
    // stop a replacement: the backup already holds the old content.
    int historyError = 0;
};

struct ReplaceOptions {
    // The history folder; empty: from the environment.
    std::string historyRoot;
    // Whether the old content goes into the version history as well as the
    // backup (channel data files; not a list exported as CSV).
    bool history = true;
    // Judges the new content as read back from the disk; none: any bytes do.
    std::function<bool(std::span<const std::uint8_t>)> sound;
    // The permission bits of a file that is new.
    unsigned newMode = 0644;
    FileStepObserver* observer = nullptr;
};

// The bytes of the file at target, whatever their length; DB_OK with out
// empty and *existed false for a file that is not there.
DbResult ReadPrevious(const std::string& target, std::vector<std::uint8_t>& out, bool& existed,
                      int& error);

// Writes previous (what target holds now) into its backup (BackupPathFor
// path) and its version history. DB_OK, DB_NO_BACKUP_NAME when the backup
// would be the file itself, or DB_BACKUP_FAILED with the errno in error.
DbResult KeepPrevious(const std::string& path, const std::string& target,
                      std::span<const std::uint8_t> previous, const ReplaceOptions& options,
                      KeptContent& kept, int& error);

// Replaces (or creates) the file at path with bytes: refused like Save when
// the file or its folder may not be written; the new content is written to
// a temporary file in the same folder, read back and judged sound; the old
// content goes to the backup and the history; then the new file takes the
// name. A file with more than one hard link is written in place instead,
// once the backup and the version are on the disk, so every link sees it.
// The caller holds the FolderLock. DB_OK, or why nothing changed
// (DB_READ_ONLY, DB_FOLDER_READ_ONLY, DB_WRITE_FAILED, DB_READ_BACK_FAILED,
// DB_BACKUP_FAILED, DB_NO_BACKUP_NAME), the errno in error.
DbResult ReplaceKeeping(const std::string& path, std::span<const std::uint8_t> bytes,
                        const ReplaceOptions& options, KeptContent& kept, int& error);

// The same for a new content already complete in a file of its own in the
// target's folder (a received file): it takes the name by a rename, after
// the old content has been kept. On failure the file at temp stays.
DbResult ReplaceKeepingWithFile(const std::string& path, const std::string& temp,
                                const ReplaceOptions& options, KeptContent& kept, int& error);

// Where a received file that is damaged is kept instead of taking the name
// path: "aci.bin" -> "aci.received-damaged.bin"; any other name gets
// ".received-damaged" appended.
std::string DamagedPathFor(const std::string& path);
