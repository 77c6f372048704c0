// SPDX-License-Identifier: GPL-3.0-or-later
// The history store: plain files in one folder per channel data file, made
// with the same crash-safe replacement as the file itself.

#include "db/version_history.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/records.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// With a possible leading underscore, the dash and 16 digits, a folder name is at most 82 bytes
// long.
constexpr std::size_t kNameBytes = 64;
// VersionTimeOf gives -1 for this name, so List leaves the file out and Keep never removes it as
// an old version.
constexpr const char* kOriginFile = "origin";

bool IsPlainByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// Makes folder and the folders above it that are missing, each private to
// the user, and flushes the folder that got the new entry. 0 or an errno.
int MakeFolders(const std::string& folder, FileStepObserver* observer) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    }
    const std::string parent = FolderOf(folder);
    // The recursion ends at a folder that exists or at one that is its own parent, so folders are
    // made from the top down.
    if (parent != folder) {
        if (const int error = MakeFolders(parent, observer); error != 0) {
            return error;
        }
    }
    if (observer != nullptr) {
        // A nonzero answer from the observer is returned as this step's error, before anything is
        // made.
        if (const int injected = observer->BeforeStep(FileStep::MAKE_FOLDER, folder);
            injected != 0) {
            return injected;
        }
    }
    // EEXIST is accepted because another process may make the folder between the stat above and
    // this call.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    (void)SyncFolder(parent, observer);
    return 0;
}

// A version that cannot be read counts as different, so Keep stores a new copy instead of relying
// on it.
bool SameBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> kept;
    return ReadFileBytes(path, IMAGE_MAX, kept) == DB_OK && kept.size() == bytes.size() &&
           std::equal(kept.begin(), kept.end(), bytes.begin());
}

bool IsFolder(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The history's own folders are never followed through a link: a link put
// in their place could make a save write, and its trimming delete, in a
// folder that is not the history's.
bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::int64_t NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

std::string HistoryRootFromEnvironment() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME");
               home != nullptr && home[0] == '/' && IsFolder(home)) {
        // A home that is not there (HOME=/nonexistent) is no place to
        // create one: there is no history then.
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + "/lumetra/history";
}

std::string CanonicalPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath succeeds only when the whole path exists, hence the second attempt below with the
    // folder alone.
    if (::realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    // A file that has gone keeps its history: its folder may still be found.
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (::realpath(FolderOf(path).c_str(), resolved) != nullptr) {
        const std::string folder = resolved;
        // The root folder already ends in a slash; adding another would give "//name", which
        // hashes to a different history folder.
        return (folder == "/" ? folder : folder + "/") + name;
    }
    return path;
}

std::string HistoryFolderName(const std::string& canonical) {
    // The hash runs over the full path before the name is shortened or altered, so two names that
    // end up alike still get different digits. Existing histories are found again only through
    // this result: changing the constants or the input would leave them behind under their old
    // folder names.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : canonical) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    const auto slash = canonical.rfind('/');
    std::string name = slash == std::string::npos ? canonical : canonical.substr(slash + 1);
    name = name.substr(0, kNameBytes);
    for (char& c : name) {
        c = IsPlainByte(c) ? c : '_';
    }
    // No hidden folder, and never "." or "..".
    // (Built by appending: GCC 12 at -O3 takes an insert at the front for
    // an overlapping copy, a false -Wrestrict.)
    if (name.empty() || name[0] == '.') {
        std::string hidden = "_";
        hidden.append(name);
        name.swap(hidden);
    }
    // Sixteen digits and the closing NUL.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return name + "-" + digits;
}

std::string VersionFileName(std::int64_t timeNs) {
    const time_t seconds = static_cast<time_t>(timeNs / 1000000000LL);
    tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[64];
    // Zero padding gives the fields fixed widths, so comparing names as text orders them by time,
    // which List relies on. For example, 1000000005 becomes "19700101-000001.000000005.bin".
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d.%09lld.bin", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(timeNs % 1000000000LL));
    return text;
}

std::int64_t VersionTimeOf(const std::string& name) {
    // YYYYMMDD-HHMMSS.NNNNNNNNN.bin
    if (name.size() != 29 || name[8] != '-' || name[15] != '.' || !name.ends_with(".bin")) {
        return -1;
    }
    for (std::size_t i = 0; i < 25; ++i) {
        // Once this loop has passed, the substrings given to stoll hold digits only, so it cannot
        // throw.
        if (i != 8 && i != 15 && (name[i] < '0' || name[i] > '9')) {
            return -1;
        }
    }
    auto number = [&name](std::size_t at, std::size_t length) {
        return std::stoll(name.substr(at, length));
    };
    tm utc{};
    utc.tm_year = static_cast<int>(number(0, 4)) - 1900;
    utc.tm_mon = static_cast<int>(number(4, 2)) - 1;
    utc.tm_mday = static_cast<int>(number(6, 2));
    utc.tm_hour = static_cast<int>(number(9, 2));
    utc.tm_min = static_cast<int>(number(11, 2));
    utc.tm_sec = static_cast<int>(number(13, 2));
    // timegm reads the fields as UTC, the reverse of gmtime_r in VersionFileName; mktime would
    // shift the result by the local offset.
    const time_t seconds = ::timegm(&utc);
    // Covers timegm's failure value as well as dates before 1970, since callers take a negative
    // time to mean no version.
    if (seconds < 0) {
        return -1;
    }
    return static_cast<std::int64_t>(seconds) * 1000000000LL + number(16, 9);
}

// Local time can repeat an hour when clocks are set back, so this text does not identify a
// version; the UTC name does.
std::string VersionTimeText(std::int64_t timeNs) {
    const time_t seconds = static_cast<time_t>(timeNs / 1000000000LL);
    tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The path is made canonical before it is hashed, so a file opened through a link and the file
// itself share one history. Without a root m_folder stays empty, and then List returns nothing and
// Keep fails with ENOENT.
VersionHistory::VersionHistory(const std::string& path, std::string root)
    : m_canonical(CanonicalPathOf(path)) {
    if (root.empty()) {
        root = HistoryRootFromEnvironment();
    }
    if (!root.empty()) {
        m_folder = root + "/" + HistoryFolderName(m_canonical);
    }
}

std::vector<StoredVersion> VersionHistory::List() const {
    std::vector<StoredVersion> versions;
    if (m_folder.empty()) {
        return versions;
    }
    if (IsLink(m_folder) || IsLink(FolderOf(m_folder))) {
        return versions;
    }
    DIR* dir = ::opendir(m_folder.c_str());
    if (dir == nullptr) {
        return versions;
    }
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::int64_t time = VersionTimeOf(name);
        struct stat st {};
        // Only plain files of the history's own names, and the user's own:
        // what the history wrote, and so may trim.
        if (time >= 0 && ::fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == me) {
            versions.push_back({m_folder + "/" + name, name, time});
        }
    }
    ::closedir(dir);
    // The names sort as their times do.
    std::sort(versions.begin(), versions.end(),
              [](const StoredVersion& a, const StoredVersion& b) { return a.name > b.name; });
    return versions;
}

int VersionHistory::Keep(std::span<const std::uint8_t> bytes, FileStepObserver* observer) {
    if (m_folder.empty()) {
        return ENOENT;
    }
    if (const int error = MakeFolders(m_folder, observer); error != 0) {
        return error;
    }
    if (IsLink(m_folder) || IsLink(FolderOf(m_folder))) {
        return ELOOP;
    }
    ReplaceChecks checks;
    checks.observer = observer;
    FileNature nature;
    nature.mode = 0600;
    // Which file the folder belongs to, for a person looking into it.
    const std::string origin = m_folder + "/" + kOriginFile;
    if (::access(origin.c_str(), F_OK) != 0) {
        const std::string text = m_canonical + "\n";
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
        if (const int error =
                ReplaceFileContent(origin, {data, text.size()}, nature, LinkRule::REPLACE, &checks);
            error != 0) {
            return error;
        }
    }
    std::vector<StoredVersion> versions = List();
    if (!versions.empty() && SameBytes(versions.front().path, bytes)) {
        return 0;
    }
    // A new name after the newest one, even when the clock went back.
    std::int64_t time = NowNs();
    if (!versions.empty() && time <= versions.front().timeNs) {
        time = versions.front().timeNs + 1;
    }
    std::string path = m_folder + "/" + VersionFileName(time);
    while (::access(path.c_str(), F_OK) == 0) {
        path = m_folder + "/" + VersionFileName(++time);
    }
    if (const int error = ReplaceFileContent(path, bytes, nature, LinkRule::REPLACE, &checks);
        error != 0) {
        return error;
    }
    versions = List();
    bool removed = false;
    for (std::size_t i = HISTORY_VERSIONS; i < versions.size(); ++i) {
        if (observer != nullptr && observer->BeforeStep(FileStep::REMOVE, versions[i].path) != 0) {
            break;
        }
        removed = ::unlink(versions[i].path.c_str()) == 0 || removed;
    }
    if (removed) {
        (void)SyncFolder(m_folder, observer);
    }
    return 0;
}

// Loads the version into a temporary ChannelDb through BuildFromImage, the same load that Save
// uses to check what it wrote.
int ChannelsInVersion(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    ChannelDb db;
    if (ReadFileBytes(path, IMAGE_MAX, bytes) != DB_OK ||
        ChannelDb::BuildFromImage(bytes, db) != DB_OK) {
        return -1;
    }
    int channels = 0;
    for (const ChannelRecord& record : db.m_channels) {
        // Adds 1 for each record in use. Zero is the same in either byte order, so the stored
        // big-endian number needs no swap.
        channels += record.tpNumber != 0;
    }
    return channels;
}

std::string HistoryFailureText(const std::string& path, const std::string& folder, int error,
                               const std::string& done) {
    std::string text = "The file \"" + path + "\" was " + done +
                       ", but its previous content could not be kept in the version history";
    if (!folder.empty()) {
        text += " \"" + folder + "\"";
    }
    text += ".";
    if (error != 0) {
        text += " Reason: " + std::generic_category().message(error) + ".";
    }
    return text;
}
