// SPDX-License-Identifier: GPL-3.0-or-later
// Saving: the file is read whole, backed up, patched with the edited blocks,
// given fresh section CRCs and then replaced as a whole.

#include "db/channel_db.h"

#include "db/crc32.h"
#include "db/file_io.h"
#include "db/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

bool Inside(std::int64_t offset, std::int64_t length, std::size_t size) {
    const auto total = static_cast<std::int64_t>(size);
    return offset >= 0 && length >= 0 && offset <= total && length <= total - offset;
}

// The source of a block, or nullptr when the buffer is missing or too small
// (a missing source copies nothing).
template <typename T> const void* Source(const std::vector<T>& buffer, std::size_t bytes) {
    return buffer.size() * sizeof(T) >= bytes ? buffer.data() : nullptr;
}

std::size_t Capacity(const ChannelTables& t) {
    return static_cast<std::size_t>(t.m_capacity);
}

// Every table an edit can change, as the block Save writes it into: whole,
// or element by element where only some elements belong to the file.
struct TableBlock {
    int block;
    // How many elements are written one by one; nullptr: the block at once.
    int (*elements)(const ChannelTables&);
    // The bytes of element idx (-1: of the whole block); nullptr copies nothing.
    const void* (*source)(const ChannelTables&, int idx);
};

const TableBlock kTableBlocks[] = {
    {BLOCK_HEAD_WORD, nullptr,
     [](const ChannelTables& t, int) { return Source(t.m_headWord, HEAD_WORD_LEN); }},
    {BLOCK_SATS, [](const ChannelTables& t) { return std::min<int>(t.m_satCount, MAX_SATS); },
     [](const ChannelTables& t, int i) -> const void* {
         return i < static_cast<int>(t.m_sats.size()) ? &t.m_sats[static_cast<std::size_t>(i)]
                                                      : nullptr;
     }},
    // One slot more than the satellites: the one that ended the list.
    {BLOCK_SAT_NAMES,
     [](const ChannelTables& t) { return std::min<int>(t.m_satCount + 1, MAX_SATS); },
     [](const ChannelTables& t, int i) -> const void* { return t.SatName(i); }},
    {BLOCK_TPS, [](const ChannelTables&) { return MAX_TPS; },
     [](const ChannelTables& t, int s) -> const void* {
         return s < static_cast<int>(t.m_tps.size()) ? &t.m_tps[static_cast<std::size_t>(s)]
                                                     : nullptr;
     }},
    {BLOCK_ORDER, nullptr,
     [](const ChannelTables& t, int) { return Source(t.m_order, Capacity(t) * 4); }},
    {BLOCK_FAV_NAMES, nullptr,
     [](const ChannelTables& t, int) { return Source(t.m_favNames, FAV_GROUPS * FAV_NAME_LEN); }},
    {BLOCK_FAVS, nullptr,
     [](const ChannelTables& t, int) { return Source(t.m_favs, Capacity(t) * 4); }},
    {BLOCK_CHANNELS, nullptr,
     [](const ChannelTables& t, int) {
         return Source(t.m_channels, Capacity(t) * sizeof(ChannelRecord));
     }},
};

bool SameFile(const struct stat& st, unsigned long long device, unsigned long long inode,
              long long size, long long mtimeNs) {
    const long long ns =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return st.st_dev == device && st.st_ino == inode && st.st_size == size && ns == mtimeNs;
}

} // namespace

std::int64_t ChannelDb::WriteBlockInto(std::span<std::uint8_t> image, int block, int idx,
                                       const void* src) const {
    Piece pieces[2];
    const int n = BlockPieces(block, idx, pieces);
    if (n == 0) {
        return -1;
    }
    for (int p = 0; p < n; ++p) {
        if (!Inside(pieces[p].offset, pieces[p].length, image.size())) {
            return -1;
        }
    }
    if (src != nullptr) {
        const auto* in = static_cast<const std::uint8_t*>(src);
        for (int p = 0; p < n; ++p) {
            std::memcpy(image.data() + pieces[p].offset, in,
                        static_cast<std::size_t>(pieces[p].length));
            in += pieces[p].length;
        }
    }
    return BlockOffset(block, idx);
}

std::int64_t ChannelDb::WriteBlock(int block, int idx, const void* src) const {
    return WriteBlockInto(g_fileImage, block, idx, src);
}

int ChannelDb::PutAt(std::int64_t offset, const void* src, std::int64_t length) const {
    if (!Inside(offset, length, g_fileImage.size())) {
        return -1;
    }
    if (src != nullptr && length > 0) {
        std::memcpy(g_fileImage.data() + offset, src, static_cast<std::size_t>(length));
    }
    return 1;
}

void ChannelDb::StampCrcsInto(std::span<std::uint8_t> image) const {
    // Every CRC is computed before any is stored, so a CRC lying inside
    // another section's covered bytes does not change that section's CRC.
    const int count = std::min<int>(SectionCount(), static_cast<int>(m_sections.size()));
    std::vector<std::uint32_t> crcs(static_cast<std::size_t>(count), 0xFFFFFFFFu);
    for (int k = 0; k < count; ++k) {
        const std::int64_t offset = SectionOffset(k);
        const std::int64_t length = SectionCrcLength(k);
        if (length > 0 && Inside(offset, length, image.size())) {
            crcs[k] = Crc32Jam(image.data() + offset, static_cast<std::size_t>(length));
        }
    }
    for (int k = 0; k < count; ++k) {
        const std::int64_t at = SectionCrcPosition(k);
        if (!Inside(at, 4, image.size())) {
            continue;
        }
        image[at] = static_cast<std::uint8_t>(crcs[k] >> 24);
        image[at + 1] = static_cast<std::uint8_t>(crcs[k] >> 16);
        image[at + 2] = static_cast<std::uint8_t>(crcs[k] >> 8);
        image[at + 3] = static_cast<std::uint8_t>(crcs[k]);
    }
}

DbResult ChannelDb::PatchImage(std::span<std::uint8_t> image) const {
    if (!m_header) {
        return DB_NOT_LOADED;
    }
    if (const DbResult layout = CheckLayout(static_cast<std::int64_t>(image.size()));
        layout != DB_OK) {
        return layout;
    }
    for (const TableBlock& b : kTableBlocks) {
        const int elements = b.elements ? b.elements(*this) : 0;
        if (!b.elements)
            WriteBlockInto(image, b.block, -1, b.source(*this, -1));
        for (int i = 0; i < elements; ++i)
            WriteBlockInto(image, b.block, i, b.source(*this, i));
    }
    StampCrcsInto(image);
    return DB_OK;
}

bool ChannelDb::ChangedOnDisk() const {
    if (m_path.empty() || !m_diskImage) {
        return false;
    }
    std::vector<std::uint8_t> now;
    bool existed = false;
    int error = 0;
    const std::string target = ResolveTarget(m_path, &error);
    // A file that went is no change to ask about: Save says it is missing.
    return !target.empty() && ReadPrevious(target, now, existed, error) == DB_OK && existed &&
           now != *m_diskImage;
}

DbResult ChannelDb::Save(bool overwriteChanges) {
    return Write(overwriteChanges, false, 0644);
}

DbResult ChannelDb::SaveAs(const std::string& path) {
    m_lastError = 0;
    if (m_path.empty() || !m_header) {
        return DB_NOT_LOADED;
    }
    if (path.size() > 255) {
        return DB_PATH_TOO_LONG;
    }
    // The new file gets the permission bits of the one it was loaded from.
    const unsigned mode = NatureOf(m_path, 0644).mode;
    const std::string from = m_path;
    m_path = path;
    // The user chose to replace whatever the other name holds; it goes to
    // that file's own backup and history.
    const DbResult written = Write(true, true, mode);
    if (written != DB_OK) {
        m_path = from;
    }
    return written;
}

DbResult ChannelDb::Write(bool overwriteChanges, bool mayCreate, unsigned newMode) {
    m_saved.valid = false;
    m_lastError = 0;
    m_historyError = 0;
    m_historyFolder.clear();
    if (m_path.empty() || !m_header) {
        return DB_NOT_LOADED;
    }
    // Temporary files that a killed save left for this file or its backup.
    RemoveStaleTemporaries(ResolveTarget(m_path));
    RemoveStaleTemporaries(BackupPathFor(m_path));
    // Before anything is read: a file that cannot be replaced afterwards
    // must leave everything as it was.
    const std::string target = ResolveTarget(m_path, &m_lastError);
    if (target.empty()) {
        return DB_CANNOT_OPEN;
    }
    if (const DbResult refusal = CheckReplaceable(target, &m_lastError); refusal != DB_OK) {
        return refusal;
    }
    // Another program saving the same file waits here, and then sees this
    // save's result as a change on the disk.
    FolderLock lock(target);
    std::vector<std::uint8_t> now;
    bool existed = false;
    if (ReadPrevious(target, now, existed, m_lastError) != DB_OK) {
        return DB_CANNOT_OPEN;
    }
    if (!existed && !mayCreate) {
        m_lastError = ENOENT;
        return DB_CANNOT_OPEN;
    }
    // What another program wrote since the file was read is never laid
    // over unseen: only an explicit overwrite goes on, and its content then
    // lands in the backup and the history.
    if (m_diskImage && existed && now != *m_diskImage && !overwriteChanges) {
        return DB_CHANGED_ON_DISK;
    }
    if (g_fileImage.capacity() == 0) {
        g_fileImage.reserve(IMAGE_MAX + 1);
    }
    // The edits go into the bytes this database was made from, never into
    // a file it did not load.
    const std::vector<std::uint8_t>& base = !m_baseImage.empty() ? m_baseImage
                                            : m_diskImage        ? *m_diskImage
                                                                 : now;
    g_fileImage.assign(base.begin(), base.end());
    if (g_fileImage.size() < static_cast<std::size_t>(MIN_SAVE_LEN)) {
        return DB_TOO_SHORT;
    }
    if (const DbResult layout = CheckLayout(static_cast<std::int64_t>(g_fileImage.size()));
        layout != DB_OK) {
        return layout;
    }
    PatchImage(g_fileImage);
    // Sections whose CRC the layout itself spoils (a CRC stored inside
    // another section's covered bytes) are wrong in what is meant, too.
    const int sections = SectionCount();
    std::vector<bool> meantRight(static_cast<std::size_t>(std::max(sections, 0)));
    for (int k = 0; k < sections; ++k) {
        meantRight[static_cast<std::size_t>(k)] = SectionCrcIsRight(g_fileImage, k) == 1;
    }
    ReplaceOptions options;
    options.historyRoot = m_historyRoot;
    options.observer = m_stepObserver;
    options.newMode = newMode;
    options.sound = [&meantRight](std::span<const std::uint8_t> back) {
        ChannelDb loaded;
        if (BuildFromImage(back, loaded) != DB_OK) {
            return false;
        }
        for (int k = 0; k < static_cast<int>(meantRight.size()); ++k) {
            if (meantRight[static_cast<std::size_t>(k)] && loaded.SectionCrcIsRight(back, k) != 1) {
                return false;
            }
        }
        return true;
    };
    KeptContent kept;
    const DbResult replaced = ReplaceKeeping(m_path, g_fileImage, options, kept, m_lastError);
    m_historyFolder = kept.historyFolder;
    m_historyError = kept.historyError;
    if (replaced != DB_OK) {
        return replaced;
    }
    m_diskImage = g_fileImage;
    m_baseImage.clear();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        m_saved = {true, static_cast<unsigned long long>(st.st_dev),
                   static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return DB_OK;
}

DbResult ChannelDb::StampSectionCrcs() {
    m_lastError = 0;
    if (m_path.empty() || !m_header) {
        m_saved.valid = false;
        return DB_NOT_LOADED;
    }
    if (m_saved.valid) {
        m_saved.valid = false;
        struct stat st {};
        if (::stat(m_path.c_str(), &st) == 0 &&
            SameFile(st, m_saved.device, m_saved.inode, m_saved.size, m_saved.mtimeNs)) {
            return DB_OK; // Save has just stamped exactly these CRCs
        }
    }
    std::vector<std::uint8_t> image;
    if (const DbResult read = ReadFileBytes(m_path, IMAGE_MAX, image, &m_lastError);
        read != DB_OK) {
        return read;
    }
    if (image.size() < static_cast<std::size_t>(MIN_SAVE_LEN)) {
        return DB_TOO_SHORT;
    }
    if (const DbResult crcs = CheckCrcPositions(static_cast<std::int64_t>(image.size()));
        crcs != DB_OK) {
        return crcs;
    }
    const std::vector<std::uint8_t> before = image;
    StampCrcsInto(image);
    if (image == before) {
        return DB_OK;
    }
    const std::string target = ResolveTarget(m_path, &m_lastError);
    if (target.empty()) {
        return DB_CANNOT_OPEN;
    }
    if (const DbResult refusal = CheckReplaceable(target, &m_lastError); refusal != DB_OK) {
        return refusal;
    }
    if ((m_lastError = ReplaceFileContent(target, image, NatureOf(target, 0644))) != 0) {
        return DB_WRITE_FAILED;
    }
    return DB_OK;
}
