// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dbtest {

// An ASSERT needs a function returning void, so a refusal is only recorded here and the caller
// goes on with empty bytes.
mkchannels::Generated Make(const mkchannels::Params& params) {
    mkchannels::Generated generated = mkchannels::Generate(params);
    EXPECT_FALSE(generated.bytes.empty()) << "generator refused the parameters";
    return generated;
}

// A file that can't be opened gives empty bytes without failing the test.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failed ASSERT leaves only this function; the calling test continues.
void WriteAll(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(mkchannels::WriteFile(path, bytes)) << path;
}

// Entries of 119 bytes start at offset 62: the offset field of entry 2 is at 62 + 238 + 44 = 344.
std::size_t EntryField(int k, std::size_t fieldOffset) {
    return 62 + static_cast<std::size_t>(k) * 119 + fieldOffset;
}

void SetField(Bytes& bytes, int k, std::size_t fieldOffset, const std::string& text) {
    // A field ends where the next begins: 24 bytes for the offset, 17 for the size, and 34 for the
    // CRC length up to the entry's end. Longer text is cut, and text filling the field leaves no
    // NUL.
    const std::size_t end = fieldOffset == OFFSET_FIELD ? SIZE_FIELD
                            : fieldOffset == SIZE_FIELD ? CRC_LENGTH_FIELD
                                                        : 119;
    const std::size_t at = EntryField(k, fieldOffset);
    std::memset(bytes.data() + at, 0, end - fieldOffset);
    std::memcpy(bytes.data() + at, text.data(), std::min(text.size(), end - fieldOffset));
}

std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
    // The high byte comes first. Each byte is widened before the shift, because a promoted signed
    // int could overflow at 24 bits.
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 24);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes[at + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 3] = static_cast<std::uint8_t>(value);
}

std::vector<std::size_t> CrcPositions(const mkchannels::Layout& layout) {
    std::vector<std::size_t> positions;
    for (int k = 0; k < layout.sectionCount; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // A section's CRC is stored directly after the bytes it covers.
        positions.push_back(layout.sectionOffset[kk] + layout.crcLength[kk]);
    }
    return positions;
}

// Zeroes the CRCs in copies of both, so the inputs stay untouched. Sizes are compared first
// because one layout's positions are used on both.
bool EqualOutsideCrcs(const Bytes& a, const Bytes& b, const mkchannels::Layout& layout) {
    if (a.size() != b.size()) {
        return false;
    }
    Bytes x = a;
    Bytes y = b;
    for (std::size_t at : CrcPositions(layout)) {
        Put32(x, at, 0);
        Put32(y, at, 0);
    }
    return x == y;
}

bool CrcsRight(const Bytes& bytes, const mkchannels::Layout& layout) {
    for (int k = 0; k < layout.sectionCount; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const std::uint32_t crc =
            mkchannels::Crc32Jam(bytes.data() + layout.sectionOffset[kk], layout.crcLength[kk]);
        if (Get32(bytes, layout.sectionOffset[kk] + layout.crcLength[kk]) != crc) {
            return false;
        }
    }
    return true;
}

// The table starts in section 2 and continues at the start of section 3. With capacity 1638 it has
// 52416 bytes; if 50000 lie in section 2, 2416 follow from section 3. The first part must not
// exceed the total, or the unsigned difference wraps.
Bytes ChannelTableOf(const Bytes& bytes, const mkchannels::Layout& layout) {
    const std::size_t total = static_cast<std::size_t>(layout.capacity) * 32;
    const std::size_t first = layout.channelBytesInSection2;
    Bytes table(bytes.begin() + layout.channelTable, bytes.begin() + layout.channelTable + first);
    const std::size_t s3 = layout.sectionOffset[3];
    table.insert(table.end(), bytes.begin() + s3, bytes.begin() + s3 + (total - first));
    return table;
}

// Subfolders are not entered, and a folder that can't be opened gives an empty map.
std::map<std::string, std::string> FolderState(const std::string& folder) {
    std::map<std::string, std::string> state;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string path = entry.path().string();
        struct stat st {};
        std::string& what = state[entry.path().filename().string()];
        if (::lstat(path.c_str(), &st) != 0) {
            what = "gone";
        } else if (S_ISLNK(st.st_mode)) {
            what = "link to " + std::filesystem::read_symlink(entry.path(), ec).string();
        } else if (S_ISDIR(st.st_mode)) {
            what = "folder";
        } else {
            const Bytes bytes = ReadAll(path);
            // The mask drops the file type and keeps the permission and special bits. The number
            // is printed in decimal, so 0644 reads as 420.
            what = "mode " + std::to_string(st.st_mode & 07777) + " owner " +
                   std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " bytes " +
                   std::string(bytes.begin(), bytes.end());
        }
    }
    return state;
}

bool RunningAsRoot() {
    return ::geteuid() == 0;
}

// Giving up root can't be undone within a process, so a child does it and the parent stays root.
// Test failures recorded inside fn are lost with the child; fn must report through its result.
std::string AsNobody(const std::function<std::string()>& fn) {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return {};
    }
    if (child == 0) {
        ::close(out[0]);
        // Groups go first: once the user is changed, the process may no longer change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
            ::_exit(100);
        }
        const std::string result = fn();
        std::size_t sent = 0;
        while (sent < result.size()) {
            // A pipe may take only part of the data, so the rest is sent in further rounds.
            const ssize_t n = ::write(out[1], result.data() + sent, result.size() - sent);
            if (n <= 0) {
                ::_exit(101);
            }
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[4096];
    ssize_t n = 0;
    // Reads to the end before waiting for the child: a result larger than the pipe's buffer would
    // otherwise block both processes.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child acting as user " << NOBODY << " failed (" << status << ")";
    return result;
}

} // namespace dbtest
