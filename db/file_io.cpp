// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/file_io.h"

#include "db/records.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxPath = 255;

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now and tells whether the close succeeded (a late write error
    // can show only here).
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Pieces small enough that a write cut short by a full disk or a size limit
// shows as a failed step, never as most of a file.
constexpr std::size_t kWritePiece = 64 * 1024;

int Step(FileStepObserver* observer, FileStep step, const std::string& path) {
    return observer == nullptr ? 0 : observer->BeforeStep(step, path);
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const std::uint8_t* data, std::size_t length, FileStepObserver* observer,
             const std::string& path) {
    while (length > 0) {
        const std::size_t piece = std::min(length, kWritePiece);
        if (const int injected = Step(observer, FileStep::WRITE, path); injected != 0) {
            return injected;
        }
        std::size_t done = 0;
        while (done < piece) {
            const ssize_t n = ::write(fd, data + done, piece - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            done += static_cast<std::size_t>(n);
        }
        data += piece;
        length -= piece;
    }
    return 0;
}

// Errors of one operation land in error when the caller asked for them.
void Tell(int* error, int value) {
    if (error != nullptr) {
        *error = value;
    }
}

bool HasNoWriteBit(mode_t mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The owner of a file may be changed only by the privileged; a member of the
// file's group can still hand the new file that group.
void KeepOwner(int fd, uid_t uid, gid_t gid) {
    if (uid == static_cast<uid_t>(-1) && gid == static_cast<gid_t>(-1)) {
        return;
    }
    if (::fchown(fd, uid, gid) == 0) {
        return;
    }
    // EPERM: not privileged; EINVAL: an id this system (or its user
    // namespace) cannot give. Either way the content matters more.
    if ((errno == EPERM || errno == EINVAL) && gid != static_cast<gid_t>(-1)) {
        (void)::fchown(fd, static_cast<uid_t>(-1), gid);
    }
}

// The extended attributes of the file at from go with its content to the
// file that replaces it, where the file system has them; those the user may
// not set (a system namespace) are left behind, as a copy would.
void CopyExtendedAttributes(const std::string& from, int to) {
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) {
        return;
    }
    std::vector<char> names(static_cast<std::size_t>(size));
    const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < got;) {
        const char* name = names.data() + at;
        at += static_cast<ssize_t>(std::strlen(name)) + 1;
        const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0) {
            continue;
        }
        std::vector<char> value(static_cast<std::size_t>(length));
        if (::getxattr(from.c_str(), name, value.data(), value.size()) == length) {
            (void)::fsetxattr(to, name, value.data(), value.size(), 0);
        }
    }
}

} // namespace

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// A rename is only durable once the folder holding it is flushed.
bool SyncFolder(const std::string& folder, FileStepObserver* observer) {
    if (Step(observer, FileStep::SYNC_FOLDER, folder) != 0) {
        return false;
    }
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

namespace {

// Reads the temporary file at path back whole and compares it with bytes;
// 0 when they are equal and checks judges them sound, else EIO (or the
// errno of a read that failed).
int ReadBack(const std::string& path, std::span<const std::uint8_t> bytes, ReplaceChecks* checks) {
    if (const int injected = Step(checks ? checks->observer : nullptr, FileStep::READ_BACK, path);
        injected != 0) {
        return injected;
    }
    std::vector<std::uint8_t> back;
    int error = 0;
    const bool read = ReadFileBytes(path, bytes.size(), back, &error) == DB_OK;
    const bool same =
        read && back.size() == bytes.size() && std::equal(back.begin(), back.end(), bytes.begin());
    if (same && (checks == nullptr || !checks->sound || checks->sound(back))) {
        return 0;
    }
    // A file that reads, but not as written (longer included), is a
    // read-back failure; a read the system refused tells its own reason.
    if (checks != nullptr && (read || error == 0)) {
        checks->readBackFailed = true;
    }
    return read || error == 0 ? EIO : error;
}

} // namespace

DbResult ReadFileBytes(const std::string& path, std::size_t maxLength,
                       std::vector<std::uint8_t>& out, int* error) {
    out.clear();
    Tell(error, 0);
    // Non-blocking, so that a FIFO named by mistake cannot hang the open.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        Tell(error, errno);
        return DB_CANNOT_OPEN;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        Tell(error, errno);
        return DB_CANNOT_OPEN;
    }
    if (S_ISDIR(st.st_mode)) {
        // A folder opens for reading; say what the system says of reading it.
        Tell(error, EISDIR);
        return DB_CANNOT_OPEN;
    }
    if (!S_ISREG(st.st_mode)) {
        return DB_NOT_A_FILE;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxLength) {
        return DB_TOO_LONG;
    }
    // Read to the end rather than trusting the size alone: one byte more than
    // allowed is room enough to see that a file is too long. The buffer
    // starts at the size the system tells and grows only for a file that
    // grows while it is read.
    const std::size_t limit = maxLength + 1;
    out.resize(std::min(limit, static_cast<std::size_t>(st.st_size) + 1));
    std::size_t got = 0;
    while (got < out.size()) {
        if (got + 1 == out.size() && out.size() < limit) {
            out.resize(std::min(limit, out.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Tell(error, errno);
            out.clear();
            return DB_CANNOT_OPEN;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > maxLength) {
        out.clear();
        return DB_TOO_LONG;
    }
    out.resize(got);
    return DB_OK;
}

std::string BackupPathFor(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view name = path.substr(start);
    if (name.empty()) {
        return {};
    }
    // "aci.bin" -> "aci.bak" (any case of .bin); every other name keeps all
    // of itself, so that "aci.bin.1" and "aci.bin.2" never share a backup.
    const bool bin = name.size() > 4 && name[name.size() - 4] == '.' &&
                     (name[name.size() - 3] | 0x20) == 'b' &&
                     (name[name.size() - 2] | 0x20) == 'i' && (name[name.size() - 1] | 0x20) == 'n';
    if (bin) {
        return std::string(path.substr(0, path.size() - 3)) + "bak";
    }
    // Within the longest name a folder takes, cut before a character, never
    // inside one (a byte 10xxxxxx continues a UTF-8 character).
    constexpr std::size_t kLongestName = 255 - 4;
    if (name.size() > kLongestName) {
        std::size_t cut = kLongestName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name = name.substr(0, cut);
    }
    return std::string(path.substr(0, start)) + std::string(name) + ".bak";
}

std::string ResolveTarget(const std::string& path, int* error) {
    Tell(error, 0);
    std::string current = path;
    // As many links as the system itself follows in one path.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            return current; // let the write itself tell what is wrong
        }
        link.resize(static_cast<std::size_t>(n));
        current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
    }
    Tell(error, ELOOP);
    return {};
}

DbResult CheckReplaceable(const std::string& target, int* error) {
    Tell(error, 0);
    struct stat file {};
    const bool exists = ::stat(target.c_str(), &file) == 0 && S_ISREG(file.st_mode);
    if (exists) {
        if (HasNoWriteBit(file.st_mode)) {
            Tell(error, EACCES);
            return DB_READ_ONLY;
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            Tell(error, errno);
            return DB_READ_ONLY;
        }
    }
    const std::string folder = FolderOf(target);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
        return DB_OK; // the write itself reports a folder that is not there
    }
    if (HasNoWriteBit(dir.st_mode)) {
        Tell(error, EACCES);
        return DB_FOLDER_READ_ONLY;
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        Tell(error, errno);
        return DB_FOLDER_READ_ONLY;
    }
    // In a sticky folder (such as /tmp) only the owner of a file, of the
    // folder, or root may rename another file over it.
    const uid_t me = ::geteuid();
    if (exists && (dir.st_mode & S_ISVTX) != 0 && me != 0 && me != file.st_uid &&
        me != dir.st_uid) {
        Tell(error, EPERM);
        return DB_READ_ONLY;
    }
    return DB_OK;
}

FileNature NatureOf(const std::string& path, unsigned fallbackMode) {
    FileNature nature;
    nature.mode = fallbackMode & 07777;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        nature.mode = static_cast<unsigned>(st.st_mode & 07777);
        nature.uid = st.st_uid;
        nature.gid = st.st_gid;
    }
    return nature;
}

std::string TemporaryPrefixFor(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Room for the rest of the pattern within the longest name a folder takes.
    return ".lumetra-" + name.substr(0, 200) + "-";
}

int RemoveStaleTemporaries(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return 0;
    }
    const std::string folder = FolderOf(path);
    const std::string prefix = TemporaryPrefixFor(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    const uid_t me = ::geteuid();
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) {
            continue;
        }
        // mkstemp's six characters are letters and digits.
        bool ours = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            const char c = name[i];
            ours = ours &&
                   ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        }
        struct stat st {};
        // A running save keeps writing its file; one that stopped long ago
        // was killed.
        if (ours && ::fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == me &&
            now - st.st_mtim.tv_sec > STALE_TEMPORARY_SECONDS &&
            ::unlinkat(dirfd(dir), entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

FileReplacement::~FileReplacement() {
    Abandon();
}

void FileReplacement::Abandon() {
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

int FileReplacement::Prepare(const std::string& path, std::span<const std::uint8_t> bytes,
                             const FileNature& nature, LinkRule links, ReplaceChecks* checks) {
    Abandon();
    m_observer = checks != nullptr ? checks->observer : nullptr;
    int error = 0;
    const std::string target = links == LinkRule::FOLLOW ? ResolveTarget(path, &error) : path;
    if (target.empty()) {
        return error;
    }
    struct stat old {};
    bool exists = ::lstat(target.c_str(), &old) == 0;
    // Only with REPLACE can the path still be a link: the link goes, and the
    // file that takes its place is a new one.
    const bool link = exists && S_ISLNK(old.st_mode);
    if (link) {
        exists = false;
    } else if (exists && !S_ISREG(old.st_mode)) {
        return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    }
    const std::string folder = FolderOf(target);
    // For a link only the folder counts: "folder/." names no file, so that is
    // all CheckReplaceable looks at.
    if (CheckReplaceable(link ? folder + "/." : target, &error) != DB_OK) {
        return error;
    }
    std::string temp = folder + "/" + TemporaryPrefixFor(target) + "XXXXXX";
    if (const int injected = Step(m_observer, FileStep::CREATE, temp); injected != 0) {
        return injected;
    }
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return errno;
    }
    m_temp = temp;
    m_target = target;
    // Owner first: a change of owner clears the set-user-ID and set-group-ID
    // bits, which the mode then puts back.
    if (exists) {
        KeepOwner(fd.get(), old.st_uid, old.st_gid);
    } else {
        KeepOwner(fd.get(), nature.uid, nature.gid);
    }
    if (exists) {
        CopyExtendedAttributes(target, fd.get());
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : static_cast<mode_t>(nature.mode & 07777);
    if (::fchmod(fd.get(), mode) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = WriteAll(fd.get(), bytes.data(), bytes.size(), m_observer, temp);
    }
    if (error == 0 && (error = Step(m_observer, FileStep::SYNC, temp)) == 0 &&
        ::fsync(fd.get()) != 0) {
        error = errno;
    }
    // A late write error can show only when the file is closed.
    const int closeStep = Step(m_observer, FileStep::CLOSE, temp);
    if (!fd.Close() && error == 0) {
        error = errno;
    }
    if (error == 0) {
        error = closeStep;
    }
    // What reached the disk is what replaces the file: a file system that
    // lost or changed bytes on the way keeps the old file instead.
    if (error == 0) {
        error = ReadBack(temp, bytes, checks);
    }
    if (error != 0) {
        Abandon();
    }
    return error;
}

int FileReplacement::Commit() {
    if (m_temp.empty()) {
        return EINVAL;
    }
    int error = Step(m_observer, FileStep::RENAME, m_temp);
    if (error == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Abandon();
        return error;
    }
    m_temp.clear();
    // The content is in place whatever the flush of the folder says; only
    // its lasting through a power cut is then less sure.
    (void)SyncFolder(FolderOf(m_target), m_observer);
    return 0;
}

int ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes,
                       const FileNature& nature, LinkRule links, ReplaceChecks* checks) {
    FileReplacement replacement;
    if (const int error = replacement.Prepare(path, bytes, nature, links, checks); error != 0) {
        return error;
    }
    return replacement.Commit();
}

DbResult CopyChannelFile(const std::string& from, const std::string& to, int* error) {
    Tell(error, 0);
    if (to.size() > kMaxPath) {
        return DB_PATH_TOO_LONG;
    }
    std::vector<std::uint8_t> bytes;
    int readError = 0;
    if (ReadFileBytes(from, IMAGE_MAX, bytes, &readError) != DB_OK) {
        Tell(error, readError);
        return DB_COPY_UNREADABLE;
    }
    int why = 0;
    const std::string target = ResolveTarget(to, &why);
    if (target.empty()) {
        Tell(error, why);
        return DB_WRITE_FAILED;
    }
    if (const DbResult refusal = CheckReplaceable(target, &why); refusal != DB_OK) {
        Tell(error, why);
        return refusal;
    }
    // The new file is the saving user's own, with the permission bits of the
    // file it copies.
    FileNature nature;
    nature.mode = NatureOf(from, 0644).mode;
    if (const int failed = ReplaceFileContent(to, bytes, nature); failed != 0) {
        Tell(error, failed);
        return DB_WRITE_FAILED;
    }
    return DB_OK;
}
