// SPDX-License-Identifier: GPL-3.0-or-later
// The channel file round trip of the fuzz targets.

#include "fuzz/channel_round_trip.h"

#include "db/channel_db.h"
#include "db/channel_file_check.h"
#include "db/file_io.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Writes the input to a file, loads it, saves it and loads it again, checking after each stage
// what must hold. Fail prints the broken rule and aborts; a file the loader refuses, or one too
// short to save, ends the run early without an error.
[[noreturn]] void Fail(const char* what, int result) {
    std::fprintf(stderr, "channel round trip: %s (result %d)\n", what, result);
    std::abort();
}

std::vector<std::uint8_t> ReadBack(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (ReadFileBytes(path, IMAGE_MAX + 1, bytes) != DB_OK) {
        Fail("a file just written cannot be read", 0);
    }
    return bytes;
}

} // namespace

void LoadAndSave(std::span<const std::uint8_t> input, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    // fclose is checked too, since buffered bytes may reach the disk only then.
    if (out == nullptr || std::fwrite(input.data(), 1, input.size(), out) != input.size() ||
        std::fclose(out) != 0) {
        Fail("cannot write the input file", 0);
    }

    ChannelDb db;
    // The versions a save keeps stay in the scratch folder.
    db.m_historyRoot = FolderOf(path) + "/history";
    db.SetPath(path);
    const DbResult loaded = db.Load();
    // The in-memory door judges the same bytes the same way.
    ChannelDb fromImage;
    // The result codes must match exactly, so two refusals for different reasons also count as a
    // disagreement.
    const DbResult built = ChannelDb::BuildFromImage(input, fromImage);
    if (built != loaded) {
        Fail("Load and BuildFromImage disagree", built);
    }
    (void)ChannelFileProblem(path);
    if (loaded != DB_OK) {
        return;
    }

    // The answers are dropped; these calls run only so that a crash or sanitizer report in them
    // shows up.
    for (int k = 0; k < db.SectionCount(); ++k) {
        (void)db.SectionCrcIsRight(input, k);
    }
    int tv = 0;
    int radio = 0;
    for (int tp = 0; tp < 8; ++tp) {
        (void)db.CountTpServices(tp, tv, radio);
    }

    const DbResult saved = db.Save();
    // Below the minimum the save has to fail, and nothing further is checked.
    if (input.size() < static_cast<std::size_t>(MIN_SAVE_LEN)) {
        if (saved == DB_OK) {
            Fail("a file shorter than the save minimum was rewritten", saved);
        }
        return;
    }
    if (saved != DB_OK) {
        Fail("a file that loads does not save", saved);
    }
    const std::vector<std::uint8_t> backup = ReadBack(BackupPathFor(path));
    // Sizes are compared first because std::equal reads as many bytes from input as the backup
    // holds.
    if (backup.size() != input.size() || !std::equal(backup.begin(), backup.end(), input.begin())) {
        Fail("the backup is not the file as it was", 0);
    }
    const std::vector<std::uint8_t> rewritten = ReadBack(path);
    // Only the length is compared with the input; the content may differ after a save.
    if (rewritten.size() != input.size()) {
        Fail("the save changed the file's length", static_cast<int>(rewritten.size()));
    }
    if (const DbResult stamped = db.StampSectionCrcs(); stamped != DB_OK) {
        Fail("the CRCs of a file just saved cannot be stamped", stamped);
    }
    // A fresh object, so the reload cannot lean on anything db still holds.
    ChannelDb again;
    again.SetPath(path);
    if (const DbResult reloaded = again.Load(); reloaded != DB_OK) {
        Fail("the saved file does not load again", reloaded);
    }
}
