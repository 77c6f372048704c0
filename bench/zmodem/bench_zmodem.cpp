// Transfer speed and bytes on the wire: our engine against lrzsz, and lrzsz
// against itself, on the same kind of line (two pseudo-terminals joined by a
// relay that counts the bytes). Each run starts its peers afresh.

#include "link/plain_transfer.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/zm_defs.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace testline;

namespace {

std::vector<std::uint8_t> Payload(int kind) {
    if (kind == 0) {
        return mkchannels::Generate(mkchannels::FullParams()).bytes;
    }
    return NoiseBytes(2 * 1024 * 1024, 5);
}

void Label(benchmark::State& state, int kind, std::uint64_t wire, std::size_t size) {
    state.SetLabel(kind == 0 ? "full channel file" : "2 MB random");
    state.counters["wire_bytes"] = static_cast<double>(wire);
    state.counters["overhead_pct"] =
        100.0 * (static_cast<double>(wire) - static_cast<double>(size)) / static_cast<double>(size);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// sz to rz; the time runs until sz has ended (rz may wait on for an "OO"
// that sz lost, with the file already complete).
void BM_LrzszPair(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto bytes = Payload(kind);
    TempDir src;
    WriteBytes(src.File("aci.bin"), bytes);
    std::uint64_t wire = 0;
    for (auto _ : state) {
        TempDir dst;
        PtyPair rzSide, szSide;
        LineRelay relay(rzSide, szSide);
        PeerProcess rz({"rz", "-q", "-y"}, rzSide.slavePath(), dst.path(), dst.File("rz.log"));
        PeerProcess sz({"sz", "-q", "aci.bin"}, szSide.slavePath(), src.path(), dst.File("sz.log"));
        if (sz.Wait(60000) != 0) {
            state.SkipWithError("sz failed");
            break;
        }
        wire = relay.Carried(1);
        state.PauseTiming();
        rz.Wait(50);
        state.ResumeTiming();
    }
    Label(state, kind, wire, bytes.size());
}

// Our sender to rz, until our worker has ended.
void BM_OurSenderToRz(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto bytes = Payload(kind);
    TempDir src;
    WriteBytes(src.File("aci.bin"), bytes);
    std::uint64_t wire = 0;
    for (auto _ : state) {
        TempDir dst;
        PtyPair ours, theirs;
        LineRelay relay(ours, theirs);
        PeerProcess rz({"rz", "-q", "-y"}, theirs.slavePath(), dst.path(), dst.File("rz.log"));
        if (!StartPlainSend(theSerialPort, ours.slavePath(), src.File("aci.bin")) ||
            WaitForTransfer(theSerialPort, 10, 60) != ZM_DONE) {
            state.SkipWithError("send failed");
            break;
        }
        wire = relay.Carried(0);
        state.PauseTiming();
        rz.Wait(2000);
        state.ResumeTiming();
    }
    Label(state, kind, wire, bytes.size());
}

// sz to our receiver, until sz has ended (as for the pair).
void BM_SzToOurReceiver(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto bytes = Payload(kind);
    TempDir src;
    WriteBytes(src.File("aci.bin"), bytes);
    std::uint64_t wire = 0;
    for (auto _ : state) {
        TempDir dst;
        PtyPair ours, theirs;
        LineRelay relay(ours, theirs);
        if (!StartPlainReceive(theSerialPort, ours.slavePath(), dst.path())) {
            state.SkipWithError("receiver did not start");
            break;
        }
        PeerProcess sz({"sz", "-q", "aci.bin"}, theirs.slavePath(), src.path(), dst.File("sz.log"));
        int szExit = sz.Wait(60000);
        int end = WaitForTransfer(theSerialPort, 10, 60);
        if (szExit != 0 || end != ZM_DONE) {
            state.SkipWithError("receive failed");
            break;
        }
        wire = relay.Carried(1);
    }
    Label(state, kind, wire, bytes.size());
}

BENCHMARK(BM_LrzszPair)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurSenderToRz)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzToOurReceiver)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
