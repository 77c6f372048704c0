// SPDX-License-Identifier: GPL-3.0-or-later
// Load and save of a full channel data file, as File > Open and File > Save
// run them (on disk), and their in-memory parts. Each should stay well under
// 5 ms.

#include "db/channel_db.h"
#include "tools/mkchannels/mkchannels.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A folder holding one full file, removed at the end.
class FullFile {
public:
    // mkdtemp replaces the X's in pattern itself, so the string holds the real folder name
    // afterwards. When it fails, m_dir stays empty and ok() ends up false; the constructor does
    // not throw for it, and each benchmark has to ask ok() first.
    FullFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lumetra-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_dir = pattern;
        }
        m_bytes = mkchannels::Generate(mkchannels::FullParams()).bytes;
        m_path = m_dir + "/digital.bin";
        // The folder is tested first: without one, m_path would be "/digital.bin", and && stops
        // before anything is written there.
        m_ok = !m_dir.empty() && !m_bytes.empty() && mkchannels::WriteFile(m_path, m_bytes);
    }
    ~FullFile() {
        // The overload taking an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    FullFile(const FullFile&) = delete;
    FullFile& operator=(const FullFile&) = delete;
    bool ok() const { return m_ok; }
    const std::string& path() const { return m_path; }
    // Where saves keep their versions: beside the file, gone with it.
    std::string historyRoot() const { return m_dir + "/history"; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::string m_dir;
    std::string m_path;
    std::vector<std::uint8_t> m_bytes;
    bool m_ok = false;
};

void BM_OpenFullFile(benchmark::State& state) {
    // Built before the loop, so generating and writing the file is not part of the measured time.
    FullFile file;
    if (!file.ok()) {
        state.SkipWithError("cannot write the full file");
        return;
    }
    ChannelDb db;
    for (auto _ : state) {
        // One database serves all passes. Setting the path and freeing the old tables are timed
        // together with the load.
        db.SetPath(file.path());
        db.FreeAll();
        if (db.Load() != DB_OK) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(db.m_channels.data());
    }
}
BENCHMARK(BM_OpenFullFile)->Unit(benchmark::kMillisecond);

void BM_SaveFullFile(benchmark::State& state) {
    FullFile file;
    if (!file.ok()) {
        state.SkipWithError("cannot write the full file");
        return;
    }
    ChannelDb db;
    // Set before the first Save, so that the versions land in the temporary folder and are removed
    // with it.
    db.m_historyRoot = file.historyRoot();
    db.SetPath(file.path());
    if (db.Load() != DB_OK) {
        state.SkipWithError("load failed");
        return;
    }
    int flip = 0;
    for (auto _ : state) {
        // The letter runs from A to H and starts over: flip 0 gives A, 7 gives H, 8 gives A again.
        // Two passes in a row therefore never write the same name.
        db.m_channels[0].name[0] = static_cast<char>('A' + (flip++ & 7)); // a real edit each time
        // Both calls are timed as one save. The stamping is reached only when Save has succeeded,
        // and a failure of either ends the benchmark.
        if (db.Save() != DB_OK || db.StampSectionCrcs() != DB_OK) {
            state.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveFullFile)->Unit(benchmark::kMillisecond);

void BM_LoadImageFullFile(benchmark::State& state) {
    // Generated once outside the loop. No file is involved, so comparing this with BM_OpenFullFile
    // shows what the disk and the path handling add.
    const auto bytes = mkchannels::Generate(mkchannels::FullParams()).bytes;
    ChannelDb db;
    for (auto _ : state) {
        if (db.LoadImage(bytes) != DB_OK) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(db.m_channels.data());
    }
}
BENCHMARK(BM_LoadImageFullFile)->Unit(benchmark::kMicrosecond);

void BM_PatchImageFullFile(benchmark::State& state) {
    auto bytes = mkchannels::Generate(mkchannels::FullParams()).bytes;
    ChannelDb db;
    if (db.LoadImage(bytes) != DB_OK) {
        state.SkipWithError("load failed");
        return;
    }
    // The buffer is patched in place and not renewed, so each pass after the first works on the
    // outcome of the one before. The loop makes no edit between passes.
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.PatchImage(bytes));
    }
}
BENCHMARK(BM_PatchImageFullFile)->Unit(benchmark::kMicrosecond);

} // namespace
