// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The in-memory channel database: one buffer per block of the channel data
// file, kept exactly as stored, with loading, saving and the field codecs.

#include "db/channel_tables.h"
#include "db/codecs.h"
#include "db/db_result.h"
#include "db/file_steps.h"
#include "db/records.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Block numbers of the file, as BlockOffset, ReadBlock and WriteBlock take them.
enum BlockNumber {
    BLOCK_HEADER = 0,
    BLOCK_SECTIONS = 1,
    BLOCK_HEAD_WORD = 2,
    BLOCK_RESERVED9 = 9,
    BLOCK_SATS = 10,
    BLOCK_RESERVED11 = 11,
    BLOCK_SAT_NAMES = 12,
    BLOCK_TPS = 13,
    BLOCK_FAV_NAMES = 14,
    BLOCK_15 = 15,
    BLOCK_ORDER = 16,
    BLOCK_FAVS = 17,
    BLOCK_CHANNELS = 20,
};

class ChannelDb : public ChannelTables {
public:
    // The file's layout blocks; the edited tables are the base class's.
    std::optional<ChannelFileHeader> m_header; // block 0
    std::vector<SectionEntry> m_sections;      // block 1
    std::vector<std::uint8_t> m_block15;       // block 15, 40 bytes, never written
    std::uint8_t m_listedSatCount = 0;         // rows of the satellite list
    std::string m_path;                        // empty: no data loaded
    // The tables alone, without the path, the layout and the saved image.
    ChannelTables& Tables() { return *this; }
    const ChannelTables& Tables() const { return *this; }
    // The errno behind the last result of Load, Save or StampSectionCrcs, 0
    // when that result had no system cause (DbResultText takes it).
    int m_lastError = 0;

    // --- Loading ---------------------------------------------------------

    // Names the current file. A path longer than 255 characters is refused
    // (returns 0 and leaves m_path empty) rather than cut.
    int SetPath(std::string_view path);
    // Releases every buffer and the save image. Returns 1.
    int FreeAll();
    // Reads the file m_path once and loads it. A refused file leaves the
    // database empty (m_path too) and tells why.
    DbResult Load();
    // The same from the file's bytes in memory; m_path is kept on success.
    DbResult LoadImage(std::span<const std::uint8_t> bytes);
    // A version restored from the history (any layout) in place of the
    // loaded tables: it becomes m_baseImage, while m_diskImage still tells
    // what the file held when it was read. The database is unchanged when
    // the version is refused.
    DbResult RestoreImage(std::span<const std::uint8_t> bytes);
    // LoadImage's checks and copies into `into` (a fresh database), touching
    // nothing else, so that any thread may judge a file with it. DB_OK, or
    // the reason LoadImage refuses the bytes (`into` is then half filled).
    static DbResult BuildFromImage(std::span<const std::uint8_t> bytes, ChannelDb& into);
    // m_capacity from the model code of m_header.
    int SelectCapacity();

    // File offset of element idx of block (idx -1: the start of a whole
    // block), or -1 for an unknown block or missing sections.
    std::int64_t BlockOffset(int block, int idx) const;
    // Reads block or element from the file m_path into dst (sized for it).
    // Returns 1, or -1 for an unknown block, an unreadable file or bytes
    // beyond its end.
    int ReadBlock(int block, int idx, void* dst) const;
    // Reads length bytes at offset of the file m_path. Returns 1 or -1.
    int ReadAt(std::int64_t offset, void* dst, std::int64_t length) const;

    // --- Saving ----------------------------------------------------------

    // Rewrites the file m_path with the edited blocks and fresh section CRCs,
    // after writing its previous content to the backup file (BackupPathFor)
    // and keeping it in the version history (VersionHistory). The file is
    // replaced as a whole, keeping its owner, group and permissions, and
    // only by a written file that reads back sound; a link is written
    // through. A read-only file, or one in a folder that may not be written
    // into, is refused before the backup is made. On any failure the file
    // keeps its previous content. A history that cannot be written does not
    // stop the save: m_historyError tells it.
    // The file is saved only as it was when it was loaded (or last saved):
    // a file changed on the disk since is refused with DB_CHANGED_ON_DISK
    // unless overwriteChanges, and then what it holds goes to the backup
    // and the history. Saves of one file by several programs take turns.
    DbResult Save(bool overwriteChanges = false);
    // Save As: the same content written to path (created, or replaced with
    // its previous content kept in its own backup and history), which then
    // is m_path. On failure m_path stays as it was.
    DbResult SaveAs(const std::string& path);
    // Whether the file on the disk no longer holds what was loaded or last
    // saved (false for a file that is not there: Save says so itself).
    bool ChangedOnDisk() const;
    // The bytes the file held when this database was loaded from it or
    // last saved it; none when that is not known (the file is then taken as
    // it is).
    std::optional<std::vector<std::uint8_t>> m_diskImage;
    // The content Save writes the edited blocks into instead of the file's
    // own, when not empty: a version restored from the history, whose layout
    // may differ from the file's. Emptied by a successful Save.
    std::vector<std::uint8_t> m_baseImage;
    // The history folder (empty: from the environment) and what the last
    // Save could not do there: the errno, 0 when the history has the
    // previous content, and the folder of this file's versions.
    std::string m_historyRoot;
    int m_historyError = 0;
    std::string m_historyFolder;
    // Sees every step of Save on the disk; for tests only.
    FileStepObserver* m_stepObserver = nullptr;
    // The in-memory form of Save: patches the blocks into image (the whole
    // file) and stamps every section CRC.
    DbResult PatchImage(std::span<std::uint8_t> image) const;
    // Copies block or element from src into g_fileImage. Returns the offset,
    // or -1 for an unknown block or a position outside the image.
    std::int64_t WriteBlock(int block, int idx, const void* src) const;
    // Copies length bytes from src into g_fileImage at offset. Returns 1, or
    // -1 (copying nothing) when they would not lie inside the image.
    int PutAt(std::int64_t offset, const void* src, std::int64_t length) const;
    // Recomputes the CRC behind every section of the file m_path. Right after
    // a successful Save the file already has them and is not rewritten.
    DbResult StampSectionCrcs();

    // --- Sections --------------------------------------------------------

    // Section entries announced by the header (its digit at byte 60).
    int SectionCount() const;
    // The text numbers of entry k (0 when there is no such entry).
    std::int32_t SectionOffset(int k) const;
    std::int32_t SectionSize(int k) const;
    std::int32_t SectionCrcLength(int k) const;
    // File offset of section k's stored CRC.
    std::int64_t SectionCrcPosition(int k) const;
    // 1 when section k's stored CRC in image is right, 0 when it is wrong,
    // -1 when the section does not lie inside image.
    int SectionCrcIsRight(std::span<const std::uint8_t> image, int k) const;
    // DB_OK when every block and CRC position lies inside a file of
    // fileLength bytes, else the reason the file cannot be used.
    DbResult CheckLayout(std::int64_t fileLength) const;

    // --- Field codecs (stored form in, stored form out) -----------------

    static std::uint16_t Swap16(std::uint16_t value);
    static std::uint32_t Swap32(std::uint32_t value);
    // Bytes 6 and 7 of a TpRecord in memory order (TpRecord::ModeWord).
    static int GetTpPolarization(std::uint16_t modeWord);
    static std::uint16_t SetTpMode(std::uint16_t modeWord, int sel);
    static int GetChannelFlag(std::uint8_t flags, ChannelFlagField field);
    static std::uint8_t SetChannelFlag(std::uint8_t flags, ChannelFlagField field, int value);
    static int GetSatLnbField(std::uint32_t stored, SatLnbField field);
    static std::uint32_t SetSatLnbField(std::uint32_t stored, SatLnbField field, int value);
    static int GetOrderField(OrderEntry stored, OrderField field);
    static OrderEntry SetOrderField(OrderEntry stored, OrderField field, int value);
    static int GetFavField(FavEntry stored, FavField field);
    static FavEntry SetFavField(FavEntry stored, FavField field, int value);

private:
    // One contiguous piece of a block in the file; block 20 may need two.
    struct Piece {
        std::int64_t offset;
        std::int64_t length;
    };
    // The pieces of block/idx, or 0 for an unknown block.
    int BlockPieces(int block, int idx, Piece pieces[2]) const;
    std::int64_t WriteBlockInto(std::span<std::uint8_t> image, int block, int idx,
                                const void* src) const;
    void StampCrcsInto(std::span<std::uint8_t> image) const;
    DbResult CheckCrcPositions(std::int64_t fileLength) const;

    DbResult Write(bool overwriteChanges, bool mayCreate, unsigned newMode);
    // A database with no file loaded that saves where this one does.
    ChannelDb EmptyLike() const;

    // The file as the last successful Save left it, so that the
    // StampSectionCrcs that follows need not rewrite it.
    struct SavedFile {
        bool valid = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long mtimeNs = 0;
    };
    SavedFile m_saved;
};

// The one database of the program.
extern ChannelDb theDb;

// The whole file while Save patches it: allocated (IMAGE_MAX bytes reserved)
// by the first Save, holding the file's length; released by FreeAll.
extern std::vector<std::uint8_t> g_fileImage;
