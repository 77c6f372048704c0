// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting and moving on a full channel data file, each through its control
// as the user does it: "Ch Delete" with every row of the All Channels view
// selected (budget 100 ms) and its Undo with the lists filled again (budget
// 50 ms), "move to" of 500 selected channels (budget 20 ms) and its Undo and
// Redo (budget 20 ms each).

#include "app/main_dlg.h"
#include "bench/views/full_window.h"
#include "platform/types.h"
#include "res/resource_ids.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture : FullWindow {
    Fixture() { Open(); }
    // Rows first, first + step, ... selected by clicks (the last one clicked).
    void SelectRows(int first, int count, int step) {
        dlg.m_channelList.SetItemState(-1, 0, plat::LVIS_SELECTED | plat::LVIS_FOCUSED);
        for (int k = 0; k < count; ++k)
            dlg.m_channelList.SetItemState(first + k * step, plat::LVIS_SELECTED,
                                           plat::LVIS_SELECTED);
        dlg.m_channelList.ClickRow(first + (count - 1) * step, plat::MOD_CONTROL);
        dlg.m_channelList.ClickRow(first + (count - 1) * step, plat::MOD_CONTROL);
    }
    void MoveTo(int row) {
        dlg.m_moveToEdit.Type(std::to_string(row));
        dlg.Btn(res::IDC_GO).Click();
    }
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_DeleteEveryChannel(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        state.PauseTiming();
        f.Open();
        const int rows = f.dlg.m_channelList.GetItemCount();
        f.dlg.m_channelList.ClickRow(0);
        f.dlg.m_channelList.SetItemState(-1, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
        state.counters["rows"] = rows;
        state.ResumeTiming();
        f.dlg.Btn(res::IDC_CH_DELETE).Click();
    }
    state.counters["left"] = F().dlg.m_channelList.GetItemCount();
}
BENCHMARK(BM_DeleteEveryChannel)->Unit(benchmark::kMillisecond);

void BM_MoveFiveHundredTo(benchmark::State& state) {
    Fixture& f = F();
    f.Open();
    for (auto _ : state) {
        state.PauseTiming();
        f.SelectRows(1000, 500, 3);
        state.ResumeTiming();
        f.MoveTo(100);
    }
    state.counters["selected"] = f.dlg.m_channelList.GetSelectedCount();
}
BENCHMARK(BM_MoveFiveHundredTo)->Unit(benchmark::kMillisecond);

void BM_UndoMoveOfFiveHundred(benchmark::State& state) {
    Fixture& f = F();
    f.Open();
    f.SelectRows(1000, 500, 3);
    f.MoveTo(100);
    // Undo and Redo by turns: each is one press, with its refill.
    for (auto _ : state)
        if (!f.dlg.ChooseMenuItem(res::ID_EDIT_UNDO))
            f.dlg.ChooseMenuItem(res::ID_EDIT_REDO);
    state.counters["selected"] = f.dlg.m_channelList.GetSelectedCount();
}
BENCHMARK(BM_UndoMoveOfFiveHundred)->Unit(benchmark::kMillisecond);

void BM_UndoDeleteEveryChannel(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) {
        state.PauseTiming();
        f.Open();
        f.dlg.m_channelList.ClickRow(0);
        f.dlg.m_channelList.SetItemState(-1, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
        f.dlg.Btn(res::IDC_CH_DELETE).Click();
        state.ResumeTiming();
        f.dlg.ChooseMenuItem(res::ID_EDIT_UNDO);
    }
    state.counters["rows"] = F().dlg.m_channelList.GetItemCount();
    state.counters["selected"] = F().dlg.m_channelList.GetSelectedCount();
}
BENCHMARK(BM_UndoDeleteEveryChannel)->Unit(benchmark::kMillisecond);

} // namespace
