// SPDX-License-Identifier: GPL-3.0-or-later
// The ordering tools on a full file (3271 channels, 8 full groups): sorting
// the whole order by each key, applying a full reference (in memory, from a
// channel data file on disk with its groups, from a CSV on disk), selecting
// duplicates and importing a full CSV. Budget: 50 ms each.

#include "db/channel_db.h"
#include "editing/ordering/apply_order.h"
#include "editing/ordering/csv_import.h"
#include "editing/ordering/duplicates.h"
#include "editing/ordering/order_rows.h"
#include "editing/ordering/reference.h"
#include "editing/ordering/sort_order.h"
#include "tools/mkchannels/mkchannels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The data shared by the benchmarks: one generated file, the same channels reversed, and that
// reversed order written out twice, as a channel data file and as a CSV. The members build on each
// other, so the order of the steps in the constructor matters.
struct Full {
    ChannelDb db;
    ChannelDb reversed; // the same channels in the opposite order
    std::string refPath;
    std::string csvPath;
    std::string csv;

    Full() {
        mkchannels::Params p = mkchannels::FullParams(7);
        p.twins = true;
        const mkchannels::Generated g = mkchannels::Generate(p);
        db.LoadImage(g.bytes);
        reversed = db;
        std::vector<int> places = ordering::AllChannelsPlaces(db);
        // The same places read backwards. With places 2, 5 and 9, from is 9, 5 and 2: place 2
        // takes what 9 held, 5 keeps its own and 9 takes what 2 held.
        std::vector<int> from(places.rbegin(), places.rend());
        reversed.m_order = ordering::Rearranged(db.m_order, places, from);

        // The process id in the name keeps two runs at the same time out of each other's files.
        const std::string dir = "/tmp/lumetra-bench-ordering-" + std::to_string(getpid());
        ::mkdir(dir.c_str(), 0700);
        refPath = dir + "/reference.bin";
        // Patching needs an existing image to write into, so it starts from a copy of the
        // generated bytes and g itself stays as it was.
        std::vector<std::uint8_t> image = g.bytes;
        reversed.PatchImage(image);
        mkchannels::WriteFile(refPath, image);

        csv = "No,Sat Name,SID,Ch name,Lock,TP\r\n";
        int no = 1;
        // Walking from over db, not over reversed, lists the channels last to first and numbers
        // them from 1, so the CSV asks for the same order as reference.bin. The name is quoted so
        // that a comma in it does not split the column.
        for (int s : from) {
            const int c = ordering::ListedChannel(db, s);
            const ordering::ChannelFacts f = ordering::FactsOf(db, c);
            csv += std::to_string(no++) + "," + ordering::SatelliteName(db, f.sat) + "," +
                   std::to_string(f.sid) + ",\"" + ordering::ShownName(*db.Channel(c)) + "\"," +
                   (ChannelDb::GetChannelFlag(db.Channel(c)->flags, CHF_LOCKED) ? "O" : " ") + "," +
                   std::to_string(f.tp) + "\r\n";
        }
        csvPath = dir + "/reference.csv";
        std::FILE* out = std::fopen(csvPath.c_str(), "wb");
        std::fwrite(csv.data(), 1, csv.size(), out);
        std::fclose(out);
    }
    ~Full() {
        // The files go first, because rmdir removes only an empty folder.
        std::remove(refPath.c_str());
        std::remove(csvPath.c_str());
        rmdir(refPath.substr(0, refPath.rfind('/')).c_str());
    }
};

// Built at the first call and kept until the program exits. The benchmarks call this before their
// loops, which keeps the building out of the measured time.
Full& F() {
    static Full f;
    return f;
}

// Arguments: key (0 name, 1 sid, 2 sat, 3 type), 1 descending.
void BM_SortWholeOrder(benchmark::State& state) {
    Full& f = F();
    // The first argument is cast straight to SortKey, so the numbers registered below depend on
    // the order of that enumeration.
    ordering::SortBy by{static_cast<ordering::SortKey>(state.range(0)), state.range(1) != 0};
    for (auto _ : state) {
        // Collecting the places is timed along with the sort. The sorted order is not stored back
        // into f.db here.
        auto order = ordering::SortOrder(f.db, ordering::AllChannelsPlaces(f.db), by);
        benchmark::DoNotOptimize(order.data());
    }
    state.counters["channels"] = static_cast<double>(ordering::AllChannelsPlaces(f.db).size());
}
// The product of both lists gives eight runs: four keys, each ascending and descending.
BENCHMARK(BM_SortWholeOrder)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_SortFavGroupByName(benchmark::State& state) {
    Full& f = F();
    for (auto _ : state) {
        auto favs = ordering::SortFavGroup(f.db, 3, {ordering::SortKey::Name, false});
        benchmark::DoNotOptimize(favs->data());
    }
}
BENCHMARK(BM_SortFavGroupByName)->Unit(benchmark::kMillisecond);

void BM_ApplyReferenceInMemory(benchmark::State& state) {
    Full& f = F();
    // Made once before the loop, so only applying it is timed. BM_ApplyReferenceFile times the
    // loading as well.
    const ordering::Reference ref = ordering::ReferenceFromDb(f.reversed);
    ordering::ApplyResult result;
    std::string error;
    for (auto _ : state)
        ordering::ApplyReference(f.db, ref, {false, true}, result, error);
    state.counters["matched"] = result.matched;
}
BENCHMARK(BM_ApplyReferenceInMemory)->Unit(benchmark::kMillisecond);

// Arguments: 0 the channel data file, 1 the CSV; read from disk each time.
void BM_ApplyReferenceFile(benchmark::State& state) {
    Full& f = F();
    const bool csv = state.range(0) != 0;
    ordering::ApplyResult result;
    std::string error;
    for (auto _ : state) {
        // Declared inside the loop, so each pass loads into an empty reference and nothing carries
        // over from the last one.
        ordering::Reference ref;
        ordering::LoadReference(csv ? f.csvPath : f.refPath, ref, error);
        // The second option is on only for the channel data file: the CSV written above has no
        // column for groups.
        ordering::ApplyReference(f.db, ref, {false, !csv}, result, error);
    }
    state.counters["matched"] = result.matched;
}
BENCHMARK(BM_ApplyReferenceFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelectDuplicates(benchmark::State& state) {
    Full& f = F();
    std::size_t found = 0;
    for (auto _ : state)
        found = ordering::DuplicatePlaces(f.db).size();
    state.counters["duplicates"] = static_cast<double>(found);
}
BENCHMARK(BM_SelectDuplicates)->Unit(benchmark::kMillisecond);

void BM_ImportFullCsv(benchmark::State& state) {
    Full& f = F();
    ordering::CsvImportResult result;
    std::string error;
    for (auto _ : state)
        ordering::ImportCsv(f.db, f.csv, true, result, error);
    state.counters["rows"] = result.rows;
}
BENCHMARK(BM_ImportFullCsv)->Unit(benchmark::kMillisecond);

} // namespace
