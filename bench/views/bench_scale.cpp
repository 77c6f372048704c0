// SPDX-License-Identifier: GPL-3.0-or-later
// How the list operations grow with the list: open and fill, moving every
// channel but the last down, deleting every channel, sorting by name and
// "==>" at 60, 800, 1600 and 3271 channels. The items-per-second figure is
// rows handled per second; a flat per-row cost keeps it the same from 60
// rows to 3271.

#include "app/main_dlg.h"
#include "bench/views/full_window.h"
#include "platform/types.h"
#include "res/resource_ids.h"
#include "tools/mkchannels/mkchannels.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using Windows = std::map<int, std::unique_ptr<FullWindow>>;

std::unique_ptr<FullWindow> MakeWindow(int channels) {
    mkchannels::Params p = mkchannels::FullParams(3);
    p.channels = channels;
    p.favourites = {};
    return std::make_unique<FullWindow>(p);
}

// The first window starts the application and Qt's own statics (the font
// database among them); the map is complete only after that, so at exit it
// and its windows go first, while their widgets can still be torn down.
Windows WithFirstWindow(int channels) {
    Windows windows;
    windows[channels] = MakeWindow(channels);
    return windows;
}

FullWindow& WindowOf(int channels) {
    static Windows windows = WithFirstWindow(channels);
    std::unique_ptr<FullWindow>& w = windows[channels];
    if (!w)
        w = MakeWindow(channels);
    return *w;
}

void SelectRows(plat::ListView list, int count) {
    // Row -1 stands for every row, so an earlier selection can't add to the count.
    list.SetItemState(-1, 0, plat::LVIS_SELECTED | plat::LVIS_FOCUSED);
    for (int r = 0; r < count; ++r)
        list.SetItemState(r, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
}

void BM_OpenAndFill(benchmark::State& state) {
    FullWindow& w = WindowOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.Open();
    state.SetItemsProcessed(state.iterations() * w.dlg.m_channelList.GetItemCount());
}

void BM_MoveAllButTheLastDown(benchmark::State& state) {
    FullWindow& w = WindowOf(static_cast<int>(state.range(0)));
    w.Open();
    const int rows = w.dlg.m_channelList.GetItemCount();
    for (auto _ : state) {
        state.PauseTiming();
        w.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
        // The last row stays unselected, leaving the block a place to move down into: 60 channels
        // give 59 moved rows.
        SelectRows(w.dlg.m_channelList, rows - 1);
        state.ResumeTiming();
        w.dlg.Btn(res::IDC_CH_DOWN).Click();
    }
    state.SetItemsProcessed(state.iterations() * (rows - 1));
}

void BM_DeleteAll(benchmark::State& state) {
    FullWindow& w = WindowOf(static_cast<int>(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.Open();
        // Read before the click, since the deletion takes these rows out of the list.
        rows = w.dlg.m_channelList.GetItemCount();
        w.dlg.m_channelList.ClickRow(0);
        SelectRows(w.dlg.m_channelList, rows);
        state.ResumeTiming();
        w.dlg.Btn(res::IDC_CH_DELETE).Click();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_SortByName(benchmark::State& state) {
    FullWindow& w = WindowOf(static_cast<int>(state.range(0)));
    w.Open();
    for (auto _ : state) {
        state.PauseTiming();
        w.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
        state.ResumeTiming();
        w.dlg.m_channelList.ClickHeader(3);
    }
    state.SetItemsProcessed(state.iterations() * w.dlg.m_channelList.GetItemCount());
}

void BM_AddToFavourites(benchmark::State& state) {
    FullWindow& w = WindowOf(static_cast<int>(state.range(0)));
    w.Open();
    // At most 200 rows: 60 channels add 60, while 800, 1600 and 3271 all add 200, so a difference
    // between those three comes from the list's length.
    const int rows = std::min(w.dlg.m_channelList.GetItemCount(), 200);
    for (auto _ : state) {
        state.PauseTiming();
        w.Open(); // the groups as stored: empty
        SelectRows(w.dlg.m_channelList, rows);
        state.ResumeTiming();
        w.dlg.Btn(res::IDC_ADD_TO_FAV).Click();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Each Arg registers a separate run, and its value reaches the benchmark as state.range(0).
#define SCALE(bm)                                                                                  \
    BENCHMARK(bm)->Arg(60)->Arg(800)->Arg(1600)->Arg(3271)->Unit(benchmark::kMillisecond)
SCALE(BM_OpenAndFill);
SCALE(BM_MoveAllButTheLastDown);
SCALE(BM_DeleteAll);
SCALE(BM_SortByName);
SCALE(BM_AddToFavourites);

} // namespace
