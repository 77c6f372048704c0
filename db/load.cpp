// SPDX-License-Identifier: GPL-3.0-or-later
// Loading: the file is read once, checked as a whole, and only then copied
// block by block into the database.

#include "db/channel_db.h"

#include "db/file_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns a channel data image into the in-memory database, and reads single blocks straight from
// the file. Load fetches the bytes and hands them to LoadImage, while RestoreImage gets them from
// its caller; both build a fresh ChannelDb through BuildFromImage and move it over this one only
// on success. A failed load empties the database, but a failed restore leaves it as it was.
// ReadBlock and ReadAt go to the file at m_path, not to the loaded copy.
bool SlotEndsSatelliteList(const std::uint8_t* slot) {
    bool allFF = true;
    for (int i = 0; i < SAT_NAME_LEN; ++i) {
        allFF = allFF && slot[i] == 0xFF;
    }
    // A name without a zero byte ends the list, so each counted name is terminated within its
    // slot. An empty name does not end it.
    return allFF || std::memchr(slot, 0, SAT_NAME_LEN) == nullptr;
}

} // namespace

DbResult ChannelDb::Load() {
    // Temporary files that a killed save left for this file or its backup.
    if (!m_path.empty()) {
        // The link is resolved because a save through it puts its temporary file beside the real
        // file. A backup link is itself replaced, so that path is used as it is.
        RemoveStaleTemporaries(ResolveTarget(m_path));
        RemoveStaleTemporaries(BackupPathFor(m_path));
    }
    std::vector<std::uint8_t> bytes;
    int error = 0;
    DbResult result =
        m_path.empty() ? DB_CANNOT_OPEN : ReadFileBytes(m_path, IMAGE_MAX, bytes, &error);
    if (result == DB_OK) {
        result = LoadImage(bytes);
    }
    // The path goes too, so ReadAt and ReadBlock fail after a failed load.
    if (result != DB_OK) {
        FreeAll();
        m_path.clear();
        m_capacity = CAP_INITIAL;
        m_satCount = 0;
    }
    // Stays 0 when the image was read but rejected for its content.
    m_lastError = error;
    return result;
}

ChannelDb ChannelDb::EmptyLike() const {
    ChannelDb next;
    next.m_path = m_path;
    next.m_listedSatCount = m_listedSatCount;
    // Where this database saves to is not the file's to change.
    next.m_historyRoot = m_historyRoot;
    next.m_stepObserver = m_stepObserver;
    return next;
}

DbResult ChannelDb::LoadImage(std::span<const std::uint8_t> bytes) {
    ChannelDb next = EmptyLike();
    if (const DbResult built = BuildFromImage(bytes, next); built != DB_OK) {
        FreeAll();
        m_path.clear();
        m_capacity = CAP_INITIAL;
        m_satCount = 0;
        return built;
    }
    next.m_diskImage.emplace(bytes.begin(), bytes.end());
    *this = std::move(next);
    return DB_OK;
}

DbResult ChannelDb::RestoreImage(std::span<const std::uint8_t> bytes) {
    ChannelDb next = EmptyLike();
    if (const DbResult built = BuildFromImage(bytes, next); built != DB_OK) {
        return built;
    }
    // Restoring does not touch the file, so the record of what it holds carries over. It is moved
    // only after the build succeeded, since a failure must leave this object whole.
    next.m_diskImage = std::move(m_diskImage);
    next.m_baseImage.assign(bytes.begin(), bytes.end());
    *this = std::move(next);
    return DB_OK;
}

// Checks run from the outside in: total length, header, section table, layout. On failure next may
// be half filled, so callers drop it.
DbResult ChannelDb::BuildFromImage(std::span<const std::uint8_t> bytes, ChannelDb& next) {
    const std::int64_t length = static_cast<std::int64_t>(bytes.size());
    if (length > IMAGE_MAX) {
        return DB_TOO_LONG;
    }
    if (length < HEADER_LEN) {
        return DB_TOO_SHORT;
    }
    next.m_header.emplace();
    std::memcpy(&*next.m_header, bytes.data(), HEADER_LEN);
    const int count = next.SectionCount();
    if (count < MIN_SECTION_COUNT) {
        return DB_FEW_SECTIONS;
    }
    // Computed in 64 bits so a large count cannot overflow, and checked before the count sizes an
    // allocation.
    if (length < HEADER_LEN + std::int64_t{count} * SECTION_ENTRY_LEN) {
        return DB_TOO_SHORT;
    }
    next.m_sections.resize(static_cast<std::size_t>(count));
    std::memcpy(next.m_sections.data(), bytes.data() + HEADER_LEN,
                static_cast<std::size_t>(count) * SECTION_ENTRY_LEN);
    next.SelectCapacity();
    if (const DbResult layout = next.CheckLayout(length); layout != DB_OK) {
        return layout;
    }

    // Every piece lies inside bytes now (CheckLayout).
    auto copy = [&next, &bytes](int block, int idx, void* dst) {
        // An element may lie in two separate pieces; they are joined in dst in order.
        Piece pieces[2];
        const int n = next.BlockPieces(block, idx, pieces);
        auto* out = static_cast<std::uint8_t*>(dst);
        for (int p = 0; p < n; ++p) {
            std::memcpy(out, bytes.data() + pieces[p].offset,
                        static_cast<std::size_t>(pieces[p].length));
            out += pieces[p].length;
        }
    };
    const auto cap = static_cast<std::size_t>(next.m_capacity);
    next.m_satCount = 0;
    next.m_sats.resize(MAX_SATS);
    next.m_satNames.resize(std::size_t{MAX_SATS} * SAT_NAME_LEN);
    next.m_headWord.resize(HEAD_WORD_LEN);
    copy(BLOCK_HEAD_WORD, 0, next.m_headWord.data());
    // The slot that ends the list is read too; the slots after it stay zero.
    for (int i = 0; i < MAX_SATS; ++i) {
        copy(BLOCK_SATS, i, &next.m_sats[static_cast<std::size_t>(i)]);
        copy(BLOCK_SAT_NAMES, i, next.SatName(i));
        if (SlotEndsSatelliteList(next.SatName(i))) {
            break;
        }
        // Counted only after the end test: if slot 3 ends the list, its bytes are loaded but the
        // count stays 3.
        next.m_satCount = static_cast<std::uint8_t>(i + 1);
    }
    next.m_tps.resize(MAX_TPS);
    // Block 13's elements are contiguous: one copy gives the same bytes as
    // reading all 1400 one by one.
    std::memcpy(next.m_tps.data(), bytes.data() + next.BlockOffset(BLOCK_TPS, 0),
                std::size_t{MAX_TPS} * sizeof(TpRecord));
    next.m_order.resize(cap);
    // Index -1 asks for the whole block instead of one element.
    copy(BLOCK_ORDER, -1, next.m_order.data());
    next.m_block15.resize(BLOCK15_LEN);
    copy(BLOCK_15, -1, next.m_block15.data());
    next.m_favNames.resize(std::size_t{FAV_GROUPS} * FAV_NAME_LEN);
    copy(BLOCK_FAV_NAMES, -1, next.m_favNames.data());
    next.m_favs.resize(cap);
    copy(BLOCK_FAVS, -1, next.m_favs.data());
    next.m_channels.resize(cap);
    copy(BLOCK_CHANNELS, -1, next.m_channels.data());
    return DB_OK;
}

// Returns 1 only when all length bytes arrived, else -1, and dst may then be partly written.
int ChannelDb::ReadAt(std::int64_t offset, void* dst, std::int64_t length) const {
    if (offset < 0 || length < 0 || m_path.empty()) {
        return -1;
    }
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    auto* out = static_cast<std::uint8_t*>(dst);
    std::int64_t got = 0;
    while (got < length) {
        // A short read continues where it stopped: with 60 of 100 bytes read, the next call asks
        // for 40 at offset + 60.
        const ssize_t n = ::pread(fd, out + got, static_cast<std::size_t>(length - got),
                                  static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended early, which the final comparison turns into -1.
        if (n <= 0) {
            break;
        }
        got += n;
    }
    ::close(fd);
    return got == length ? 1 : -1;
}

// Fails with -1 when BlockPieces yields no piece; a failure in the second piece leaves the first
// already in dst.
int ChannelDb::ReadBlock(int block, int idx, void* dst) const {
    Piece pieces[2];
    const int n = BlockPieces(block, idx, pieces);
    if (n == 0) {
        return -1;
    }
    auto* out = static_cast<std::uint8_t*>(dst);
    for (int p = 0; p < n; ++p) {
        if (ReadAt(pieces[p].offset, out, pieces[p].length) != 1) {
            return -1;
        }
        out += pieces[p].length;
    }
    return 1;
}
