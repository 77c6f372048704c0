#pragma once
// Whole-file reads and crash-safe replacement of files, for loading, saving,
// backups and Save As.

#include "db/db_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file into out. DB_CANNOT_OPEN when it cannot be read,
// DB_TOO_LONG when it has more than maxLength bytes (out is then empty).
DbResult ReadFileBytes(const std::string& path, std::size_t maxLength,
                       std::vector<std::uint8_t>& out);

// The backup of a channel data file: its path less the last three characters,
// plus "bak". Empty when the file name itself is shorter than three characters
// (the backup would land in another folder).
std::string BackupPathFor(std::string_view path);

// Replaces (or creates) path with bytes so that the file always holds either
// its old content or the whole new one: a temporary file in the same folder
// is written, flushed to disk and renamed over it. An existing file keeps its
// permission bits; a new one gets newMode. A symbolic link is followed, so
// the file it names is replaced. Returns false on any failure, leaving path
// untouched.
bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes,
                        unsigned newMode);

// Permission bits of an existing file, or fallback.
unsigned FileModeOr(const std::string& path, unsigned fallback);

// Copies the channel data file from to the path to (Save As), the same way.
// DB_PATH_TOO_LONG, DB_COPY_UNREADABLE or DB_WRITE_FAILED on failure.
DbResult CopyChannelFile(const std::string& from, const std::string& to);
