// SPDX-License-Identifier: GPL-3.0-or-later
// Editing a full channel data file: sorting the channel list by any column
// in either direction (budget 50 ms), "==>" with 200 channels selected
// (budget 20 ms) and moving 100 selected channels down one place (budget
// 20 ms), each through its control as the user clicks it.

#include "app/main_dlg.h"
#include "bench/views/full_window.h"
#include "db/channel_db.h"
#include "platform/types.h"
#include "res/resource_ids.h"
#include "views/main_state.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture : FullWindow {
    Fixture() { Open(); }
    void SelectChannelRows(int first, int count, int step) {
        dlg.m_channelList.SetItemState(-1, 0, plat::LVIS_SELECTED | plat::LVIS_FOCUSED);
        for (int k = 0; k < count; ++k)
            dlg.m_channelList.SetItemState(first + k * step, plat::LVIS_SELECTED,
                                           plat::LVIS_SELECTED);
    }
    // Empties favourite group g (every group of a full file is full).
    void EmptyGroup(int g) {
        dlg.m_favGroupCombo.Choose(g);
        dlg.m_favList.SetItemState(-1, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
        dlg.m_favs.RemoveFavourites();
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

// Arguments: column, 1 ascending / 0 descending.
void BM_SortChannelList(benchmark::State& state) {
    Fixture& f = F();
    const int col = static_cast<int>(state.range(0));
    const bool ascending = state.range(1) != 0;
    f.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
    f.SelectChannelRows(10, 50, 7);
    for (auto _ : state) {
        state.PauseTiming();
        // The stored order again, and the flag set so that the click flips it
        // to the direction measured.
        f.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
        f.dlg.m_state.sortAscending[SORT_CHANNEL_LIST] = ascending ? 0 : ~0;
        state.ResumeTiming();
        f.dlg.m_channelList.ClickHeader(col);
    }
    state.counters["rows"] = f.dlg.m_channelList.GetItemCount();
}
BENCHMARK(BM_SortChannelList)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond);

void BM_AddTwoHundredToFavourites(benchmark::State& state) {
    Fixture& f = F();
    f.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
    for (auto _ : state) {
        state.PauseTiming();
        f.EmptyGroup(3);
        f.SelectChannelRows(100, 200, 13);
        state.ResumeTiming();
        f.dlg.Btn(res::IDC_ADD_TO_FAV).Click();
    }
    state.counters["fav_rows"] = f.dlg.m_favList.GetItemCount();
    state.counters["messages"] = static_cast<double>(f.agent.Messages().size());
}
BENCHMARK(BM_AddTwoHundredToFavourites)->Unit(benchmark::kMillisecond);

void BM_MoveHundredChannelsDown(benchmark::State& state) {
    Fixture& f = F();
    f.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
    for (auto _ : state) {
        state.PauseTiming();
        f.dlg.Btn(res::IDC_ALL_CHANNELS).Click();
        f.SelectChannelRows(500, 100, 23);
        state.ResumeTiming();
        f.dlg.Btn(res::IDC_CH_DOWN).Click();
    }
    state.counters["selected"] = f.dlg.m_channelList.GetSelectedCount();
}
BENCHMARK(BM_MoveHundredChannelsDown)->Unit(benchmark::kMillisecond);

} // namespace
