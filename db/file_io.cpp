#include "db/file_io.h"

#include "db/records.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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

bool WriteAll(int fd, const std::uint8_t* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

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
void SyncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

// Follows symbolic links so that replacing the file keeps the link.
std::string ResolveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

} // namespace

DbResult ReadFileBytes(const std::string& path, std::size_t maxLength,
                       std::vector<std::uint8_t>& out) {
    out.clear();
    // Non-blocking, so that a FIFO named by mistake cannot hang the open.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        return DB_CANNOT_OPEN;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return DB_CANNOT_OPEN;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxLength) {
        return DB_TOO_LONG;
    }
    // Read to the end rather than trusting the size alone: one byte more than
    // allowed is room enough to see that a file is too long.
    out.resize(maxLength + 1);
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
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
    const std::size_t nameLength =
        slash == std::string_view::npos ? path.size() : path.size() - slash - 1;
    if (nameLength < 3) {
        return {};
    }
    return std::string(path.substr(0, path.size() - 3)) + "bak";
}

unsigned FileModeOr(const std::string& path, unsigned fallback) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return static_cast<unsigned>(st.st_mode & 07777);
    }
    return fallback;
}

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes,
                        unsigned newMode) {
    const std::string target = ResolveTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return false;
    }
    const std::string folder = FolderOf(target);
    std::string temp = folder + "/.lumetra-XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return false;
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : static_cast<mode_t>(newMode & 07777);
    bool ok = ::fchmod(fd.get(), mode) == 0;
    if (ok && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only possible with privileges; the content matters more than the owner.
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
            errno = 0;
        }
    }
    ok = ok && WriteAll(fd.get(), bytes.data(), bytes.size());
    ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

DbResult CopyChannelFile(const std::string& from, const std::string& to) {
    if (to.size() > kMaxPath) {
        return DB_PATH_TOO_LONG;
    }
    std::vector<std::uint8_t> bytes;
    if (ReadFileBytes(from, IMAGE_MAX, bytes) != DB_OK) {
        return DB_COPY_UNREADABLE;
    }
    if (!ReplaceFileContent(to, bytes, FileModeOr(from, 0644))) {
        return DB_WRITE_FAILED;
    }
    return DB_OK;
}
