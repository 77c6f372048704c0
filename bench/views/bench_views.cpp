// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a full channel data file and filling every list (budget 50 ms),
// clicking through every satellite row (budget 200 ms in all), and looking
// up the record of every row of the All Channels view.

#include "app/main_dlg.h"
#include "bench/views/full_window.h"

#include <benchmark/benchmark.h>

namespace {

using Fixture = FullWindow;

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_OpenFullFile(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        f.Open();
        benchmark::DoNotOptimize(f.dlg.m_channelList.GetItemCount());
    }
    state.counters["channel_rows"] = f.dlg.m_channelList.GetItemCount();
    state.counters["fav_rows"] = f.dlg.m_favList.GetItemCount();
}
BENCHMARK(BM_OpenFullFile)->Unit(benchmark::kMillisecond);

void BM_ClickEverySatellite(benchmark::State& state) {
    Fixture& f = F();
    f.Open();
    const int rows = f.dlg.m_satList.GetItemCount();
    long long channelRows = 0;
    for (auto _ : state) {
        channelRows = 0;
        for (int r = 0; r < rows; ++r) {
            f.dlg.m_satList.ClickRow(r);
            channelRows += f.dlg.m_channelList.GetItemCount();
        }
    }
    state.counters["satellite_rows"] = rows;
    state.counters["channel_rows_seen"] = static_cast<double>(channelRows);
}
BENCHMARK(BM_ClickEverySatellite)->Unit(benchmark::kMillisecond);

void BM_FindChannelForEveryRow(benchmark::State& state) {
    Fixture& f = F();
    f.Open();
    const int rows = f.dlg.m_channelList.GetItemCount();
    for (auto _ : state) {
        int found = 0;
        for (int r = 0; r < rows; ++r) {
            int slot = 0;
            found += f.dlg.m_channels.ChannelOfRow(r, slot) >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FindChannelForEveryRow)->Unit(benchmark::kMillisecond);

} // namespace
