// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Restoring a kept version to its file without opening the file: what
// helps when the file is damaged, empty or gone.

#include "db/db_result.h"
#include "db/file_replace.h"

#include <string>

// Writes the version kept at versionPath back to path through
// ReplaceKeeping, whatever path holds now (its content goes to the backup
// and the history) or when it is missing. A version that does not load is
// refused (its reason, naming versionPath). Takes the FolderLock itself.
DbResult RestoreVersionFile(const std::string& path, const std::string& versionPath,
                            const std::string& historyRoot, KeptContent& kept, int& error,
                            FileStepObserver* observer = nullptr);
