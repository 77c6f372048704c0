// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saves stopped by SIGKILL: a folder set up for one save (the file, maybe a
// backup, a link, a full history), a child process that saves and is killed
// at a chosen step or after a chosen time, and the check of what it left.
// Shared by the database tests and the longer campaign program.

#include "db/channel_db.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dbtest {

// The kinds of folder a save is stopped in.
enum class CrashKind {
    FIRST_SAVE,       // no backup and no history yet
    WITH_BACKUP,      // a backup of an older content is there
    SMALL_CAPACITY,   // capacity 1638 with the channel table wrapped into section 3
    FULL_HISTORY,     // twenty versions kept already: the oldest goes
    THROUGH_A_LINK,   // the file is opened through a symbolic link
    BACKUP_IS_A_LINK, // the backup's name is a link to a file elsewhere
    RESTORED_VERSION, // a version of another layout is written over the file
    RECEIVED_FILE,    // a complete received file takes the file's place
    RESTORED_FILE,    // a kept version is written back without opening the file
};
inline constexpr CrashKind kCrashKinds[] = {
    CrashKind::FIRST_SAVE,       CrashKind::WITH_BACKUP,    CrashKind::SMALL_CAPACITY,
    CrashKind::FULL_HISTORY,     CrashKind::THROUGH_A_LINK, CrashKind::BACKUP_IS_A_LINK,
    CrashKind::RESTORED_VERSION, CrashKind::RECEIVED_FILE,  CrashKind::RESTORED_FILE};
const char* CrashKindName(CrashKind kind);

class CrashScene {
public:
    // Sets the scene up in folder (empty, existing) and loads the database
    // with one edit, ready to save. Empty problem() when that worked.
    CrashScene(CrashKind kind, const std::string& folder);

    const std::string& problem() const { return m_problem; }
    // Steps of a save that is not stopped (made in a child, so the scene
    // stays as it is).
    int CountSteps();
    // Saves in a child that is killed before step `at` (1..), or, when at
    // is 0, after delayUs microseconds. Returns whether the child was killed.
    bool SaveAndKill(int at, int delayUs);
    // What is wrong with the folder after the stopped save; empty when the
    // file is its old or its new content, the backup the old backup or the
    // whole old file, every version of the history whole, and nothing else
    // is there but temporary files of the save.
    std::string Check() const;
    // A save made afterwards works and leaves the new content.
    std::string SaveAgain();

private:
    // The replacement the kind stands for (a save, a receive's placing of
    // its file, a restore), with observer watching its steps.
    DbResult Replace(FileStepObserver* observer, bool overwrite);

    CrashKind m_kind;
    std::string m_version; // the kept version a restore writes back
    std::string m_folder;
    std::string m_path;   // as opened
    std::string m_target; // the file written
    std::string m_backup;
    std::string m_history;
    std::string m_elsewhere; // what a link in the backup's place points at
    std::vector<std::uint8_t> m_old, m_new, m_oldBackup, m_elsewhereBytes;
    std::vector<std::vector<std::uint8_t>> m_versions; // kept before the save
    ChannelDb m_db;
    std::string m_problem;
};

} // namespace dbtest
