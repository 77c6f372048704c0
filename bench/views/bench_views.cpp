// Opening a full channel data file and filling every list (budget 50 ms),
// clicking through every satellite row (budget 200 ms in all), and looking
// up the record of every row of the All Channels view.

#include "app/main_dlg.h"
#include "db/channel_db.h"
#include "platform/application.h"
#include "platform/scripted_agent.h"
#include "res/resource_ids.h"
#include "tools/mkchannels/mkchannels.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Fixture {
    Fixture() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::QuietPlatformWarnings();
        plat::EnsureApplication();
        plat::InstallAgent(&agent);
        char tmpl[] = "/tmp/lumetra-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/full.bin";
        mkchannels::WriteFile(path, mkchannels::Generate(mkchannels::FullParams()).bytes);
        dlg.Create(false);
    }
    ~Fixture() {
        dlg.DestroyWindow();
        plat::InstallAgent(nullptr);
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    void Open() {
        agent.QueueFile(path);
        dlg.ChooseMenuItem(res::ID_FILE_OPEN);
    }
    plat::ScriptedAgent agent;
    CMainDlg dlg;
    std::string dir, path;
};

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
            int sid = std::atoi(f.dlg.m_channelList.GetItemText(r, 2).c_str());
            found += f.dlg.FindChannelForRow(r, sid, slot) >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FindChannelForEveryRow)->Unit(benchmark::kMillisecond);

} // namespace
