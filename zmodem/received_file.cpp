// The received file: data goes to a temporary file beside the named one,
// which replaces it only once the file is complete, so that a failed or
// cancelled transfer never destroys a file that was already there.

#include "zmodem/zm_receiver.h"

#include "zmodem/zm_core.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How much received data is held before it is written: a subpacket of a
// standard sender is 1 KiB, so this saves a write for nearly every one.
constexpr std::size_t kWriteBehind = 64 * 1024;

std::string DirOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file the data of name must end up in: name itself, or the file a
// symbolic link of that name points to (followed as far as it goes), so
// that the link stays a link.
std::string WriteTarget(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return name;
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) != nullptr)
        return resolved;
    // A link to a file not there yet: the file is made where the link points.
    std::string target = name;
    for (int hops = 0; hops < 40; ++hops) {
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0)
            break;
        link[n] = '\0';
        target = link[0] == '/' ? std::string(link) : DirOf(target) + "/" + link;
    }
    return target;
}

} // namespace

bool ZmReceiver::CreateReceivedFile() {
    DiscardReceivedFile();
    std::string dir = m_recvDir.empty() ? std::string(".") : m_recvDir;
    char resolved[PATH_MAX];
    if (::realpath(dir.c_str(), resolved) == nullptr) {
        return false;
    }
    std::string abs = resolved;
    if (abs.size() > 1 && abs.back() == '/') {
        abs.pop_back();
    }
    std::string base = abs == "/" ? std::string() : abs;
    const std::string finalPath = base + "/" + m_session.zmcore.fileName;
    const std::string target = WriteTarget(finalPath);
    // The temporary file sits beside the file it replaces, so that the
    // rename stays on one file system.
    std::string temp = DirOf(target) + "/.lumetra-receive-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    // A file that is replaced keeps its mode, and its owner where the
    // system allows; a new one is readable by all.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        (void)::fchmod(fd, existing.st_mode & 07777);
        (void)::fchown(fd, existing.st_uid, existing.st_gid);
    } else {
        (void)::fchmod(fd, 0644);
    }
    m_hRecvFile = fd;
    m_tempPath = temp;
    m_finalPath = finalPath;
    m_targetPath = target;
    return true;
}

void ZmReceiver::DiscardReceivedFile() {
    m_unwritten.clear();
    if (m_hRecvFile >= 0) {
        ::close(m_hRecvFile);
        m_hRecvFile = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool ZmReceiver::CommitReceivedFile() {
    if (m_hRecvFile < 0) {
        return false;
    }
    bool ok = FlushReceivedData();
    ok = ::ftruncate(m_hRecvFile, static_cast<off_t>(m_session.zmcore.filePos)) == 0 && ok;
    // A file that replaces another must be on the disk before the rename,
    // or a crash could leave neither; a new file needs no such wait.
    struct stat existing {};
    if (::stat(m_targetPath.c_str(), &existing) == 0) {
        ok = ::fdatasync(m_hRecvFile) == 0 && ok;
    }
    ok = ::close(m_hRecvFile) == 0 && ok;
    m_hRecvFile = -1;
    if (!ok || ::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        return false;
    }
    m_tempPath.clear();
    m_session.m_receivedPath = m_finalPath;
    m_session.m_fileDone = true;
    return true;
}

bool ZmReceiver::FlushReceivedData() {
    off_t at = static_cast<off_t>(m_unwrittenAt);
    const std::uint8_t* p = m_unwritten.data();
    std::size_t left = m_unwritten.size();
    while (left > 0) {
        ssize_t w = ::pwrite(m_hRecvFile, p, left, at);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            m_unwritten.clear();
            return false;
        }
        p += w;
        at += w;
        left -= static_cast<std::size_t>(w);
    }
    m_unwritten.clear();
    return true;
}

void ZmReceiver::WriteReceivedData(int count) {
    ZmCore& z = m_session.zmcore;
    if (count > 0) {
        m_session.m_recoveries = 0;
    }
    if (m_hRecvFile < 0) {
        if (m_session.m_fileDone) {
            return;
        }
        m_ui->ShowMessage("Received File Write Error");
        m_session.Fail("No file was open for the data");
        m_frames.SendCancel();
        return;
    }
    const std::int64_t at = static_cast<std::int64_t>(z.filePos) - count;
    // Data that does not follow what is held (the sender went back to an
    // earlier position) is written after it, in the order it came.
    const bool follows = at == m_unwrittenAt + static_cast<std::int64_t>(m_unwritten.size());
    if ((!follows || m_unwritten.size() + static_cast<std::size_t>(count) > kWriteBehind) &&
        !FlushReceivedData()) {
        m_ui->ShowMessage("Received File Write Error");
        m_session.Fail("The received file could not be written");
        m_frames.SendCancel();
        return;
    }
    if (m_unwritten.empty()) {
        m_unwrittenAt = at;
        m_unwritten.reserve(kWriteBehind);
    }
    m_unwritten.insert(m_unwritten.end(), z.buf, z.buf + count);
    std::int64_t pct =
        z.fileLength > 0 ? static_cast<std::int64_t>(z.filePos) * 100 / z.fileLength : 0;
    m_ui->SetProgress(static_cast<int>(pct < 0 ? 0 : pct > 100 ? 100 : pct));
    m_ui->SetTransferred(z.filePos, z.fileLength);
}
