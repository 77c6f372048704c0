// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/db/crash_scene.h"

#include "tests/db/step_script.h"

#include "db/file_io.h"
#include "db/file_replace.h"
#include "db/version_history.h"
#include "db/version_restore.h"
#include "tools/mkchannels/mkchannels.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace dbtest {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that can't be read comes back empty with partial bytes dropped, so Check sees it as
// differing from m_old, which the constructor requires to be non-empty.
Bytes Read(const std::string& path) {
    Bytes bytes;
    if (ReadFileBytes(path, IMAGE_MAX, bytes) != DB_OK) {
        bytes.clear();
    }
    return bytes;
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// lstat looks at the name itself, so a link whose target is missing still exists here.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// 2020-01-01 and a step of a minute: times well before any save of the run.
constexpr std::int64_t kLongAgoNs = 1577836800LL * 1000000000LL;

} // namespace

// There is no default case, so a compiler that warns about unhandled enumerators can point at a
// kind added without a name.
const char* CrashKindName(CrashKind kind) {
    switch (kind) {
    case CrashKind::FIRST_SAVE:
        return "first_save";
    case CrashKind::WITH_BACKUP:
        return "with_backup";
    case CrashKind::SMALL_CAPACITY:
        return "small_capacity";
    case CrashKind::FULL_HISTORY:
        return "full_history";
    case CrashKind::THROUGH_A_LINK:
        return "through_a_link";
    case CrashKind::BACKUP_IS_A_LINK:
        return "backup_is_a_link";
    case CrashKind::RESTORED_VERSION:
        return "restored_version";
    case CrashKind::RECEIVED_FILE:
        return "received_file";
    case CrashKind::RESTORED_FILE:
        return "restored_file";
    }
    return "kind";
}

// The files are laid down first, then the database loads them, then the edit is made in memory. A
// step that fails sets m_problem and returns early, leaving the scene unfit for a save.
CrashScene::CrashScene(CrashKind kind, const std::string& folder) : m_kind(kind), m_folder(folder) {
    mkchannels::Params params;
    params.seed = 7;
    params.r1a = kind == CrashKind::SMALL_CAPACITY;
    m_old = mkchannels::Generate(params).bytes;
    m_path = folder + "/digital.bin";
    m_target = m_path;
    std::error_code ec;
    if (kind == CrashKind::THROUGH_A_LINK) {
        fs::create_directory(folder + "/links", ec);
        fs::create_directory(folder + "/store", ec);
        m_path = folder + "/links/digital.bin";
        m_target = folder + "/store/real.bin";
        // The link's text is resolved from the folder holding the link, so links/../store/real.bin
        // reaches the target.
        fs::create_symlink("../store/real.bin", m_path, ec);
    }
    // The backup is named after the path as opened, while the history below is looked up by the
    // file written; the two differ only for THROUGH_A_LINK.
    m_backup = BackupPathFor(m_path);
    m_history = folder + "/history";
    if (m_old.empty() || !mkchannels::WriteFile(m_target, m_old)) {
        m_problem = "cannot write the file";
        return;
    }
    // FIRST_SAVE keeps m_oldBackup empty, which tells Check that a missing backup is acceptable.
    if (kind != CrashKind::FIRST_SAVE) {
        params.seed = 8;
        m_oldBackup = mkchannels::Generate(params).bytes;
    }
    if (kind == CrashKind::BACKUP_IS_A_LINK) {
        m_elsewhere = folder + "/elsewhere.bin";
        m_elsewhereBytes = m_oldBackup;
        mkchannels::WriteFile(m_elsewhere, m_elsewhereBytes);
        fs::create_symlink("elsewhere.bin", m_backup, ec);
        // The backup's name now holds a link instead of these bytes, so Check must not demand them
        // there; m_elsewhereBytes guards the file behind the link.
        m_oldBackup.clear();
    } else if (!m_oldBackup.empty()) {
        mkchannels::WriteFile(m_backup, m_oldBackup);
    }
    if (kind == CrashKind::FULL_HISTORY) {
        const VersionHistory history(m_target, m_history);
        fs::create_directories(history.Folder(), ec);
        for (int i = 0; i < HISTORY_VERSIONS; ++i) {
            Bytes version = m_old;
            // The index goes into byte 5000 to tell the versions apart, and their times lie a
            // minute apart: version 3 is stamped 180 seconds after kLongAgoNs.
            version[5000] = static_cast<std::uint8_t>(i);
            m_versions.push_back(version);
            mkchannels::WriteFile(
                history.Folder() + "/" + VersionFileName(kLongAgoNs + i * 60000000000LL), version);
        }
    }
    // The history goes inside the scene's folder, where Check looks for it.
    m_db.m_historyRoot = m_history;
    m_db.SetPath(m_path);
    if (m_db.Load() != DB_OK) {
        m_problem = "cannot load the file";
        return;
    }
    // The edit is patched into base. It differs from m_old only for a restored version, while
    // m_old remains the content expected on disk before the save.
    Bytes base = m_old;
    if (kind == CrashKind::RESTORED_VERSION) {
        mkchannels::Params other;
        other.seed = 9;
        other.sectionCount = 6;
        base = mkchannels::Generate(other).bytes;
        if (m_db.RestoreImage(base) != DB_OK) {
            m_problem = "cannot load the version";
            return;
        }
    }
    // These two kinds put a complete other file in place, so they need no edit in the database and
    // m_new is that file itself.
    if (kind == CrashKind::RECEIVED_FILE || kind == CrashKind::RESTORED_FILE) {
        mkchannels::Params other;
        other.seed = 10;
        other.sectionCount = 5;
        m_new = mkchannels::Generate(other).bytes;
        if (kind == CrashKind::RESTORED_FILE) {
            const VersionHistory history(m_target, m_history);
            fs::create_directories(history.Folder(), ec);
            m_version = history.Folder() + "/" + VersionFileName(kLongAgoNs);
            // Check accepts only history contents it knows, so the version placed here by hand
            // must be listed too.
            m_versions.push_back(m_new);
            mkchannels::WriteFile(m_version, m_new);
        }
        return;
    }
    // Seven bytes are the six letters and the closing NUL.
    std::memcpy(m_db.m_channels[0].name, "KILLED", 7);
    m_new = base;
    // Patching a copy now gives the exact bytes the save is expected to write, for Check and
    // SaveAgain to compare with.
    if (m_db.PatchImage(m_new) != DB_OK) {
        m_problem = "cannot patch the image";
    }
}

// Runs in a child for counting and killing, but in this process for SaveAgain. The overwrite flag
// matters only to the database's own save; the other two kinds ignore it.
DbResult CrashScene::Replace(FileStepObserver* observer, bool overwrite) {
    KeptContent kept;
    int error = 0;
    if (m_kind == CrashKind::RESTORED_FILE) {
        return RestoreVersionFile(m_path, m_version, m_history, kept, error, observer);
    }
    if (m_kind == CrashKind::RECEIVED_FILE) {
        // As the receiver leaves it: complete and on the disk beside the file.
        std::string temp = FolderOf(m_target) + "/" + TemporaryPrefixFor(m_target) + "XXXXXX";
        // mkstemp writes the chosen name back into temp. The prefix is one Check tolerates, since
        // a kill can leave this file behind.
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) {
            return DB_WRITE_FAILED;
        }
        // A short write counts as a failure, and the content is synced before the file is offered
        // as a replacement.
        const bool written =
            ::write(fd, m_new.data(), m_new.size()) == static_cast<ssize_t>(m_new.size()) &&
            ::fsync(fd) == 0;
        ::close(fd);
        ReplaceOptions options;
        options.historyRoot = m_history;
        options.observer = observer;
        const DbResult placed =
            written ? ReplaceKeepingWithFile(m_path, temp, options, kept, error) : DB_WRITE_FAILED;
        if (placed != DB_OK) {
            ::unlink(temp.c_str());
        }
        return placed;
    }
    // Set on each call, null included, so that a save without an observer can't reach one from an
    // earlier call.
    m_db.m_stepObserver = observer;
    return m_db.Save(overwrite);
}

// The fork protects only this object's memory: the child's save really changes the folder. The
// campaign therefore counts in a scene of its own and sets up a fresh one for each kill.
int CrashScene::CountSteps() {
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        StepScript script;
        Replace(&script, false);
        const int count = static_cast<int>(script.Steps().size());
        (void)!::write(fds[1], &count, sizeof count);
        ::_exit(0);
    }
    ::close(fds[1]);
    int count = -1;
    // A child that ends before writing closes the pipe, and the read returns 0 bytes. The count is
    // then -1, and a loop from step 1 runs no rounds.
    if (::read(fds[0], &count, sizeof count) != sizeof count) {
        count = -1;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return count;
}

// With at above 0 the child kills itself inside BeforeStep; with 0 it saves unobserved and the
// parent kills it after the delay.
bool CrashScene::SaveAndKill(int at, int delayUs) {
    const pid_t child = ::fork();
    if (child == 0) {
        StepScript script;
        script.at = at;
        script.kill = true;
        Replace(at > 0 ? &script : nullptr, false);
        ::_exit(0);
    }
    if (at == 0) {
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False means the save ended first, because the delay was too long or at lies beyond the last
    // step. The folder can still be checked then.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Gathers every problem instead of stopping at the first. The rule behind the checks is an order:
// the old content must be in the backup and the history before the file changes.
std::string CrashScene::Check() const {
    std::string problems;
    auto fail = [&problems](const std::string& text) { problems += text + "; "; };
    const Bytes file = Read(m_target);
    const bool isNew = file == m_new;
    if (file != m_old && !isNew) {
        fail("the file is neither its old nor its new content (" + std::to_string(file.size()) +
             " bytes)");
    }
    if (!IsLink(m_path) && m_path != m_target) {
        fail("the link opened is gone");
    }
    if (!m_elsewhere.empty() && Read(m_elsewhere) != m_elsewhereBytes) {
        fail("the file the backup's link points at was changed");
    }
    // A link never counts as the old content, even if the file it points at holds the same bytes.
    const bool backupIsOld = !IsLink(m_backup) && Read(m_backup) == m_old;
    // A link is accepted only if the scene made one. Otherwise the name may be absent, hold the
    // whole old file, or hold the earlier backup.
    if (IsLink(m_backup) ? m_elsewhere.empty()
                         : Exists(m_backup) && !backupIsOld && Read(m_backup) != m_oldBackup) {
        fail("the backup is neither the old backup nor the whole old file");
    }
    if (!Exists(m_backup) && !m_oldBackup.empty()) {
        fail("the backup is gone");
    }
    if (isNew && !backupIsOld) {
        fail("the file changed before its backup held the old content");
    }
    const VersionHistory history(m_target, m_history);
    bool oldKept = false;
    int versions = 0;
    std::error_code ec;
    // With an error code, a missing history folder simply gives no entries; whether that is wrong
    // is decided by the oldKept test below.
    for (const auto& entry : fs::directory_iterator(history.Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "origin" || name.starts_with(".lumetra-")) {
            continue;
        }
        if (VersionTimeOf(name) < 0) {
            fail("the history holds " + name);
            continue;
        }
        ++versions;
        const Bytes version = Read(entry.path().string());
        oldKept = oldKept || version == m_old;
        if (version != m_old &&
            std::find(m_versions.begin(), m_versions.end(), version) == m_versions.end()) {
            fail("the history version " + name + " is not a whole earlier content");
        }
    }
    // One version too many is allowed, as the kill may fall between adding the new one and
    // removing the oldest: with a limit of 20, 21 pass and 22 fail.
    if (versions > HISTORY_VERSIONS + 1) {
        fail("the history holds " + std::to_string(versions) + " versions");
    }
    if (isNew && !oldKept) {
        fail("the file changed before the history held the old content");
    }
    // Nothing but the scene's own files and the save's temporary files.
    for (const auto& entry : fs::recursive_directory_iterator(m_folder, ec)) {
        const std::string path = entry.path().string();
        const std::string name = entry.path().filename().string();
        const bool known = path == m_path || path == m_target || path == m_backup ||
                           path == m_elsewhere || path.starts_with(m_history) ||
                           path == m_folder + "/links" || path == m_folder + "/store";
        // A killed process can't clean up, so temporaries named for the file or its backup may
        // remain.
        if (!known && !name.starts_with(TemporaryPrefixFor(m_target)) &&
            !name.starts_with(TemporaryPrefixFor(m_backup))) {
            fail("the folder holds " + path);
        }
    }
    return problems;
}

// The killed saves ran in children, so m_db here still holds the edit unsaved and can write it
// again.
std::string CrashScene::SaveAgain() {
    // The killed save may have put its result in place already: the user
    // who saw it end saves the same edits over it knowingly.
    if (const DbResult saved = Replace(nullptr, true); saved != DB_OK) {
        return DbResultText(saved, m_path, m_db.m_lastError);
    }
    return Read(m_target) == m_new ? std::string() : "the save after the kill wrote other bytes";
}

} // namespace dbtest
