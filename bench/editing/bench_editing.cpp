// SPDX-License-Identifier: GPL-3.0-or-later
// What the undo history costs each step on a full channel data file (every
// capacity used): the tables kept before the step, compared after it, and
// the changed ones stored (budget 1 ms a step); the tables of a step
// that changed everything put back by Undo; and the sort of every channel
// by name as the window makes it, a step of the history (budget 50 ms).

#include "editing/channel_edits.h"
#include "editing/edit_session.h"
#include "editing/order_edits.h"
#include "editing/table_access.h"
#include "tools/mkchannels/mkchannels.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Full {
    Full() {
        const mkchannels::Generated file = mkchannels::Generate(mkchannels::FullParams(3));
        db.LoadImage(file.bytes);
        for (int s = 0; s < OrderPlaces(db); ++s)
            if (ChannelOfSlot(db, s) >= 0)
                slots.push_back(s);
    }
    ChannelDb db;
    std::vector<int> slots;
};

Full& F() {
    static Full f;
    return f;
}

// An Up click on one channel: one step, as small as steps come, so that the
// figure is the history's own cost.
void BM_OneStepBookkeeping(benchmark::State& state) {
    Full& f = F();
    EditSession session(f.db);
    std::size_t k = 0;
    for (auto _ : state) {
        EditScope step(session, "Move 1 channel up");
        session.Apply(SwapOrderEntries, f.slots[k % 100 + 1], f.slots[k % 100]);
        ++k;
    }
    state.counters["steps_kept"] = static_cast<double>(session.History().Size());
}
BENCHMARK(BM_OneStepBookkeeping)->Unit(benchmark::kMicrosecond);

// "Delete" of every channel taken back and done again, the tables only.
void BM_UndoRedoDeleteEveryChannel(benchmark::State& state) {
    Full& f = F();
    // A copy of its own: the benchmark runs this function more than once.
    ChannelDb db = f.db;
    EditSession session(db);
    std::vector<int> records;
    for (int s : f.slots)
        records.push_back(ChannelOfSlot(db, s));
    session.Apply(DeleteChannels, records);
    for (auto _ : state) {
        session.Undo();
        session.Redo();
    }
    state.counters["channels"] = static_cast<double>(records.size());
    state.counters["steps"] = static_cast<double>(session.History().Size());
}
BENCHMARK(BM_UndoRedoDeleteEveryChannel)->Unit(benchmark::kMicrosecond);

// Edit > Sort Channels... by name on All Channels of the full file, either
// way round in turn so that every step moves every channel.
void BM_SortEveryChannelByNameAsAStep(benchmark::State& state) {
    Full& f = F();
    ChannelDb db = f.db;
    EditSession session(db);
    bool descending = false;
    for (auto _ : state) {
        session.Apply(SortChannels, f.slots, ordering::SortBy{ordering::SortKey::Name, descending});
        descending = !descending;
    }
    state.counters["channels"] = static_cast<double>(f.slots.size());
}
BENCHMARK(BM_SortEveryChannelByNameAsAStep)->Unit(benchmark::kMillisecond);

} // namespace
