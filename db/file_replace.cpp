// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file the user has, keeping what it held.

#include "db/file_replace.h"

#include "db/version_history.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any file may be replaced this way (a receive takes whatever the peer
// sends), so the old content is read whatever its length.
constexpr std::size_t kAnyLength = std::numeric_limits<std::size_t>::max() / 2;

bool EndsWithBin(const std::string& name) {
    if (name.size() <= 4) {
        return false;
    }
    const std::string end = name.substr(name.size() - 4);
    return end[0] == '.' && (end[1] | 0x20) == 'b' && (end[2] | 0x20) == 'i' &&
           (end[3] | 0x20) == 'n';
}

// Writes bytes over the file at target itself (every hard link sees it),
// flushed to the disk. 0 or the errno.
int WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno != EINTR) {
            error = errno;
        } else if (n > 0) {
            done += static_cast<std::size_t>(n);
        }
    }
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

bool HasOtherLinks(const std::string& target) {
    struct stat st {};
    return ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// The file a replacement of path writes, and what it holds now.
struct Present {
    std::string target;
    std::vector<std::uint8_t> bytes;
    bool existed = false;
};

// The resolved target of path, whether it may be replaced, and its content.
DbResult Examine(const std::string& path, Present& present, int& error) {
    present.target = ResolveTarget(path, &error);
    if (present.target.empty()) {
        return DB_WRITE_FAILED;
    }
    if (const DbResult refusal = CheckReplaceable(present.target, &error); refusal != DB_OK) {
        return refusal;
    }
    return ReadPrevious(present.target, present.bytes, present.existed, error);
}

} // namespace

FolderLock::FolderLock(const std::string& target) {
    m_fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without a lock (a folder that cannot be opened) the replacement goes
    // on: it fails on its own when the folder is not there.
    while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

DbResult ReadPrevious(const std::string& target, std::vector<std::uint8_t>& out, bool& existed,
                      int& error) {
    out.clear();
    error = 0;
    struct stat st {};
    existed = ::stat(target.c_str(), &st) == 0;
    if (!existed) {
        return DB_OK;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return DB_WRITE_FAILED;
    }
    return ReadFileBytes(target, kAnyLength, out, &error) == DB_OK ? DB_OK : DB_BACKUP_FAILED;
}

DbResult KeepPrevious(const std::string& path, const std::string& target,
                      std::span<const std::uint8_t> previous, const ReplaceOptions& options,
                      KeptContent& kept, int& error) {
    error = 0;
    kept.existed = true;
    const std::string backup = BackupPathFor(path);
    struct stat file {};
    struct stat copy {};
    // A backup that is the file itself (a link between them) would keep
    // nothing.
    if (backup.empty() ||
        (::stat(target.c_str(), &file) == 0 && ::stat(backup.c_str(), &copy) == 0 &&
         file.st_dev == copy.st_dev && file.st_ino == copy.st_ino)) {
        return DB_NO_BACKUP_NAME;
    }
    ReplaceChecks checks;
    checks.observer = options.observer;
    // The backup is ours, by its name: a link there is replaced, never
    // written through, so a save cannot overwrite a file elsewhere. It is a
    // copy of the file as it was, and so belongs to whoever the file does.
    if ((error = ReplaceFileContent(backup, previous, NatureOf(target, options.newMode),
                                    LinkRule::REPLACE, &checks)) != 0) {
        return DB_BACKUP_FAILED;
    }
    kept.backup = backup;
    if (!options.history) {
        return DB_OK;
    }
    VersionHistory history(target, options.historyRoot);
    kept.historyFolder = history.Folder();
    kept.historyError = history.Keep(previous, options.observer);
    return DB_OK;
}

namespace {

// What a file that was there held goes to its backup and history; a new
// file has nothing to keep.
DbResult KeepPresent(const std::string& path, const Present& present, const ReplaceOptions& options,
                     KeptContent& kept, int& error) {
    return present.existed ? KeepPrevious(path, present.target, present.bytes, options, kept, error)
                           : DB_OK;
}

} // namespace

DbResult ReplaceKeeping(const std::string& path, std::span<const std::uint8_t> bytes,
                        const ReplaceOptions& options, KeptContent& kept, int& error) {
    kept = {};
    Present present;
    if (const DbResult examined = Examine(path, present, error); examined != DB_OK) {
        return examined;
    }
    const std::string& target = present.target;
    const bool existed = present.existed;
    ReplaceChecks checks;
    checks.observer = options.observer;
    checks.sound = options.sound;
    // The new content is on the disk and read back before the backup
    // changes: a full disk or a bad write leaves the backup as it was too.
    FileReplacement replacement;
    if ((error = replacement.Prepare(target, bytes, NatureOf(target, options.newMode),
                                     LinkRule::FOLLOW, &checks)) != 0) {
        if (checks.readBackFailed) {
            error = 0;
            return DB_READ_BACK_FAILED;
        }
        return DB_WRITE_FAILED;
    }
    if (const DbResult keep = KeepPresent(path, present, options, kept, error); keep != DB_OK) {
        return keep;
    }
    if (existed && HasOtherLinks(target)) {
        replacement.Abandon();
        error = WriteInPlace(target, bytes);
    } else {
        error = replacement.Commit();
    }
    return error == 0 ? DB_OK : DB_WRITE_FAILED;
}

DbResult ReplaceKeepingWithFile(const std::string& path, const std::string& temp,
                                const ReplaceOptions& options, KeptContent& kept, int& error) {
    kept = {};
    Present present;
    if (const DbResult examined = Examine(path, present, error); examined != DB_OK) {
        return examined;
    }
    if (const DbResult keep = KeepPresent(path, present, options, kept, error); keep != DB_OK) {
        return keep;
    }
    present.bytes.clear();
    const std::string& target = present.target;
    const bool existed = present.existed;
    if (existed && HasOtherLinks(target)) {
        std::vector<std::uint8_t> bytes;
        bool there = false;
        if (ReadPrevious(temp, bytes, there, error) != DB_OK ||
            (error = WriteInPlace(target, bytes)) != 0) {
            return DB_WRITE_FAILED;
        }
        ::unlink(temp.c_str());
        return DB_OK;
    }
    if (options.observer != nullptr &&
        (error = options.observer->BeforeStep(FileStep::RENAME, temp)) != 0) {
        return DB_WRITE_FAILED;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        return DB_WRITE_FAILED;
    }
    (void)SyncFolder(FolderOf(target), options.observer);
    return DB_OK;
}

std::string DamagedPathFor(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (EndsWithBin(name)) {
        return path.substr(0, path.size() - 4) + ".received-damaged" + path.substr(path.size() - 4);
    }
    return path + ".received-damaged";
}
