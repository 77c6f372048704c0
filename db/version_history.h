// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version history: every save keeps the content a file had before it,
// under the user's data folder, one folder per file, the newest
// HISTORY_VERSIONS versions each named by the time it was kept.

#include "db/file_steps.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// How many earlier versions of one file are kept.
inline constexpr int HISTORY_VERSIONS = 20;

// $XDG_DATA_HOME/lumetra/history, else $HOME/.local/share/lumetra/history
// (an XDG_DATA_HOME that is not an absolute path counts as unset). Empty
// when neither gives a folder.
std::string HistoryRootFromEnvironment();

// The file a path names in the end: links followed and the folder made
// absolute; path itself when the file cannot be found.
std::string CanonicalPathOf(const std::string& path);

// The name of the folder that holds the versions of the file at canonical:
// its base name (bytes other than letters, digits, '.', '-' and '_' as '_',
// at most 64 of them) and the 16 hexadecimal digits of the 64-bit FNV-1a
// hash of the whole canonical path, so that equal names in other folders
// never share one.
std::string HistoryFolderName(const std::string& canonical);

// One kept version.
struct StoredVersion {
    std::string path;        // the version's file
    std::string name;        // its name in the history folder
    std::int64_t timeNs = 0; // when it was kept, in nanoseconds since 1970 (UTC)
};

class VersionHistory {
public:
    // The history of the file at path (as opened) under root; root empty:
    // HistoryRootFromEnvironment().
    VersionHistory(const std::string& path, std::string root = {});

    // The folder of this file's versions (empty when there is no root).
    const std::string& Folder() const { return m_folder; }

    // Keeps bytes as the newest version, named by the time now, then
    // removes the oldest beyond HISTORY_VERSIONS. Bytes equal to the newest
    // version are not kept twice. Returns 0, or the errno of the step that
    // failed (ENOENT when there is no data folder); versions kept before
    // are never harmed by a failure.
    int Keep(std::span<const std::uint8_t> bytes, FileStepObserver* observer = nullptr);

    // The versions, newest first.
    std::vector<StoredVersion> List() const;

private:
    std::string m_canonical;
    std::string m_folder;
};

// The channels of a kept version (records that name a TP), as the window's
// count shows them; -1 when the version does not load.
int ChannelsInVersion(const std::string& path);

// The name a version is kept under for a time: "20261222-132559.123456789.bin" (UTC).
std::string VersionFileName(std::int64_t timeNs);
// The time a name of VersionFileName gives, or -1 for any other name.
std::int64_t VersionTimeOf(const std::string& name);
// A version's time for people: "2026-12-22 13:25:59", local time.
std::string VersionTimeText(std::int64_t timeNs);

// The sentence shown when a save (or, with done "received", a receive)
// went on but the file's earlier content could not be kept in the history
// folder.
std::string HistoryFailureText(const std::string& path, const std::string& folder, int error,
                               const std::string& done = "saved");
