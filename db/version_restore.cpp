// SPDX-License-Identifier: GPL-3.0-or-later
// A kept version written back to its file as a whole.

#include "db/version_restore.h"

#include "db/channel_db.h"

#include <vector>

// Reads the kept version and parses it as a channel database before the target is resolved or
// locked, so one that does not load leaves the file as it was. The raw bytes, not the parsed form,
// then go to ReplaceKeeping, along with a check that parses what it is given. kept and error are
// reset first, so an early return carries nothing over from a former call.
DbResult RestoreVersionFile(const std::string& path, const std::string& versionPath,
                            const std::string& historyRoot, KeptContent& kept, int& error,
                            FileStepObserver* observer) {
    kept = {};
    error = 0;
    if (path.size() > 255) {
        return DB_PATH_TOO_LONG;
    }
    std::vector<std::uint8_t> bytes;
    if (const DbResult read = ReadFileBytes(versionPath, IMAGE_MAX, bytes, &error); read != DB_OK) {
        return read;
    }
    ChannelDb check;
    if (const DbResult loaded = ChannelDb::BuildFromImage(bytes, check); loaded != DB_OK) {
        return loaded;
    }
    ReplaceOptions options;
    options.historyRoot = historyRoot;
    options.observer = observer;
    options.sound = [](std::span<const std::uint8_t> back) {
        ChannelDb loaded;
        return ChannelDb::BuildFromImage(back, loaded) == DB_OK;
    };
    int why = 0;
    const std::string target = ResolveTarget(path, &why);
    if (target.empty()) {
        error = why;
        return DB_WRITE_FAILED;
    }
    // A named local, so that it lasts until ReplaceKeeping has returned.
    FolderLock lock(target);
    return ReplaceKeeping(path, bytes, options, kept, error);
}
