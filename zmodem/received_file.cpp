// SPDX-License-Identifier: GPL-3.0-or-later
// The received file: data goes to a temporary file beside the named one,
// which replaces it only once the file is complete and found sound, after
// the old content has gone to the backup and the version history, so that
// neither a failed transfer nor a damaged file destroys what was there.

#include "zmodem/zm_receiver.h"

#include "db/file_replace.h"
#include "db/version_history.h"
#include "zmodem/zm_core.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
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

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// The permission bits a new file gets from the user's umask (0666 less it),
// read without changing the umask, which other threads may rely on.
mode_t NewFileMode() {
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[128];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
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
    // A file the user may not change is not changed by a receive either.
    int why = 0;
    if (const DbResult refusal = CheckReplaceable(target, &why); refusal != DB_OK) {
        m_fileFailure = DbResultText(refusal, finalPath, why);
        return false;
    }
    // Temporary files of receives or saves that were killed.
    RemoveStaleTemporaries(target);
    // The temporary file sits beside the file it replaces, so that the
    // rename stays on one file system.
    std::string temp = DirOf(target) + "/" + TemporaryPrefixFor(target) + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        m_fileFailure = "The file \"" + finalPath + "\" could not be created: " + Reason(errno);
        return false;
    }
    // A file that is replaced keeps its mode, and its owner where the
    // system allows; a new one gets what the user's umask gives.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        (void)::fchmod(fd, existing.st_mode & 07777);
        (void)::fchown(fd, existing.st_uid, existing.st_gid);
    } else {
        (void)::fchmod(fd, NewFileMode());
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
        m_fileFailure = "No file was open for the data";
        return false;
    }
    int error = FlushReceivedData() ? 0 : m_writeError;
    if (error == 0 && ::ftruncate(m_hRecvFile, static_cast<off_t>(m_session.zmcore.filePos)) != 0) {
        error = errno;
    }
    // On the disk before it takes any name, or a crash could leave neither.
    if (error == 0 && ::fsync(m_hRecvFile) != 0) {
        error = errno;
    }
    if (::close(m_hRecvFile) != 0 && error == 0) {
        error = errno;
    }
    m_hRecvFile = -1;
    if (error != 0) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        m_fileFailure = "The received file could not be written: " + Reason(error);
        return false;
    }
    const std::string problem = m_fileCheck ? m_fileCheck(m_tempPath, m_finalPath) : std::string();
    if (!problem.empty()) {
        // A damaged file never takes the name: it is kept beside it, under a
        // name that says so, and the file that was there stays as it was.
        const std::string damaged = DamagedPathFor(m_targetPath);
        if (::rename(m_tempPath.c_str(), damaged.c_str()) != 0) {
            const int failed = errno;
            ::unlink(m_tempPath.c_str());
            m_tempPath.clear();
            m_fileFailure =
                problem + " It could not be kept as \"" + damaged + "\": " + Reason(failed) + ".";
            return false;
        }
        m_tempPath.clear();
        m_session.m_receivedPath = damaged;
        m_session.m_receivedProblem = problem + " It was kept as \"" + damaged + "\"; \"" +
                                      m_finalPath + "\" was not changed.";
        m_session.m_fileDone = true;
        return true;
    }
    ReplaceOptions options;
    options.newMode = NewFileMode();
    // Takes turns with a save of the same file in another program.
    FolderLock lock(m_targetPath);
    KeptContent kept;
    if (const DbResult placed =
            ReplaceKeepingWithFile(m_finalPath, m_tempPath, options, kept, error);
        placed != DB_OK) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
        m_fileFailure = DbResultText(placed, m_finalPath, error);
        return false;
    }
    m_tempPath.clear();
    m_session.m_receivedPath = m_finalPath;
    m_session.m_fileDone = true;
    // The backup holds the previous content, but the history could not:
    // worth knowing, though nothing is lost.
    if (kept.existed && kept.historyError != 0) {
        m_ui->ShowMessage(
            HistoryFailureText(m_finalPath, kept.historyFolder, kept.historyError, "received"));
    }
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
            // A write that took nothing ran into the end of the room.
            m_writeError = w < 0 ? errno : ENOSPC;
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
        m_session.Fail("The received file could not be written: " + Reason(m_writeError));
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
