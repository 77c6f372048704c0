// Fuzz target: a channel data file of any content is loaded, and a file that
// loads is saved over itself (with its backup) and loaded again. The loader
// must refuse or take every file without a sanitizer report; a file it takes
// must save, the backup must hold the file exactly as it was, and the saved
// file must load again.

#include "db/channel_db.h"
#include "db/channel_file_check.h"
#include "db/file_io.h"
#include "fuzz/scratch_dir.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

ScratchDir& Scratch() {
    static ScratchDir dir;
    return dir;
}

[[noreturn]] void Fail(const char* what, int result) {
    std::fprintf(stderr, "fuzz_channel_file: %s (result %d)\n", what, result);
    std::abort();
}

std::vector<std::uint8_t> ReadBack(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (ReadFileBytes(path, IMAGE_MAX + 1, bytes) != DB_OK) {
        Fail("a file just written cannot be read", 0);
    }
    return bytes;
}

void Exercise(std::span<const std::uint8_t> input, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr || std::fwrite(input.data(), 1, input.size(), out) != input.size() ||
        std::fclose(out) != 0) {
        Fail("cannot write the input file", 0);
    }

    ChannelDb db;
    db.SetPath(path);
    const DbResult loaded = db.Load();
    // The in-memory door judges the same bytes the same way.
    ChannelDb fromImage;
    const DbResult built = ChannelDb::BuildFromImage(input, fromImage);
    if (built != loaded) {
        Fail("Load and BuildFromImage disagree", built);
    }
    (void)ChannelFileProblem(path);
    if (loaded != DB_OK) {
        return;
    }

    for (int k = 0; k < db.SectionCount(); ++k) {
        (void)db.SectionCrcIsRight(input, k);
    }
    int tv = 0;
    int radio = 0;
    for (int tp = 0; tp < 8; ++tp) {
        (void)db.CountTpServices(tp, tv, radio);
    }

    const DbResult saved = db.Save();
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
    if (backup.size() != input.size() || !std::equal(backup.begin(), backup.end(), input.begin())) {
        Fail("the backup is not the file as it was", 0);
    }
    const std::vector<std::uint8_t> rewritten = ReadBack(path);
    if (rewritten.size() != input.size()) {
        Fail("the save changed the file's length", static_cast<int>(rewritten.size()));
    }
    if (const DbResult stamped = db.StampSectionCrcs(); stamped != DB_OK) {
        Fail("the CRCs of a file just saved cannot be stamped", stamped);
    }
    ChannelDb again;
    again.SetPath(path);
    if (const DbResult reloaded = again.Load(); reloaded != DB_OK) {
        Fail("the saved file does not load again", reloaded);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(IMAGE_MAX) + 16) {
        return -1; // longer files are refused by their length alone
    }
    const std::string path = Scratch().Path() + "/channels.dat";
    Exercise({data, size}, path);
    ScratchDir::Empty(Scratch().Path());
    // The save image is the program's one global buffer.
    g_fileImage.clear();
    return 0;
}
