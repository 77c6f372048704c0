// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program transfers for the benchmarks.

#include "bench/zmodem/whole_transfer.h"

#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Times whole programs from the outside, either as a pair exchanging a file or each on its own.
// For a pair, RunTransfer joins two pseudo-terminals with a relay, starts the receiver and then
// the sender, waits for the sender and then the receiver, and works out a Transfer from its own
// clock readings and the relay's figures for each direction. MedianRunsMs needs no line: it spawns
// each program directly, once per round, and reduces the samples with Median. Both read the time
// from LineRelay::NowNs, so their stamps can be subtracted from the relay's.
extern char** environ;

using namespace testline;

namespace benchline {

namespace {

// sz and rz talk on their terminal; lumetra-cli opens the port it is given.
std::unique_ptr<PeerProcess> Start(End end, const std::string& tty, const std::string& srcDir,
                                   const std::string& name, const std::string& dstDir,
                                   const std::string& log) {
    // The sending ends are given the bare file name, so they are started in srcDir, where it
    // resolves; the receiving ends are started in dstDir.
    switch (end) {
    case End::Sz:
        return std::make_unique<PeerProcess>(std::vector<std::string>{"sz", "-q", name}, tty,
                                             srcDir, log);
    case End::Rz:
        return std::make_unique<PeerProcess>(std::vector<std::string>{"rz", "-q", "-y"}, tty,
                                             dstDir, log);
    case End::OurSend:
        return std::make_unique<PeerProcess>(
            std::vector<std::string>{OurCli(), "send", "--no-handshake", "--port", tty, name}, "",
            srcDir, log);
    case End::OurReceive:
        return std::make_unique<PeerProcess>(std::vector<std::string>{OurCli(), "receive",
                                                                      "--no-handshake", "--port",
                                                                      tty, "--dir", dstDir},
                                             "", dstDir, log);
    }
    return nullptr;
}

double SecondsBetween(std::int64_t fromNs, std::int64_t toNs) {
    // The difference is taken in whole nanoseconds before the conversion, so large clock values
    // lose no precision: stamps 2 500 000 000 apart give 2.5.
    return static_cast<double>(toNs - fromNs) / 1e9;
}

} // namespace

std::string OurCli() {
    // LUMETRA_CLI names another build (or a wrapper) to compare.
    const char* other = std::getenv("LUMETRA_CLI");
    // A variable that is set but empty counts as not set.
    return other != nullptr && *other != '\0' ? other : LUMETRA_CLI_PATH;
}

Transfer RunTransfer(const Pair& pair, const std::string& srcDir, const std::string& name,
                     const std::vector<std::uint8_t>& bytes, int bytesPerSecond) {
    Transfer t;
    // Locals are destroyed in reverse order: the two processes go first, then the relay, the
    // terminals, and last this folder, which holds their logs.
    TempDir dst;
    PtyPair receiverSide, senderSide;
    LineRelay::Options options;
    options.bytesPerSecond = bytesPerSecond;
    // Direction 0: receiver to sender; 1: sender to receiver.
    LineRelay relay(receiverSide, senderSide, options);
    // Zero point for most of the times below, taken before the spawn so that the receiver's
    // startup is included.
    const std::int64_t receiverStart = LineRelay::NowNs();
    auto receiver = Start(pair.receiver, receiverSide.slavePath(), srcDir, name, dst.path(),
                          dst.File("receiver.log"));
    const std::int64_t senderStart = LineRelay::NowNs();
    auto sender = Start(pair.sender, senderSide.slavePath(), srcDir, name, dst.path(),
                        dst.File("sender.log"));
    // The sender is waited for first because its end closes t.seconds; a receiver that lingers
    // then adds to t.bothSeconds only.
    const int senderExit = sender->Wait(600000);
    const std::int64_t senderEnd = LineRelay::NowNs();
    const int receiverExit = receiver->Wait(15000);
    const std::int64_t bothEnd = LineRelay::NowNs();
    relay.Stop();
    std::vector<std::uint8_t> got;
    const bool same = ReadBytes(dst.File(name), &got) && got == bytes;
    // The receiver's exit code is left to t.detail: a late or failing receiver does not spoil a
    // run whose file arrived whole.
    t.ok = senderExit == 0 && same;
    t.seconds = SecondsBetween(receiverStart, senderEnd);
    t.bothSeconds = SecondsBetween(receiverStart, bothEnd);
    // -1 marks a direction in which no byte was seen; each end is measured from its own start.
    t.senderFirstByteMs =
        relay.FirstByteNs(1) > 0 ? 1000.0 * SecondsBetween(senderStart, relay.FirstByteNs(1)) : -1;
    t.receiverFirstByteMs = relay.FirstByteNs(0) > 0
                                ? 1000.0 * SecondsBetween(receiverStart, relay.FirstByteNs(0))
                                : -1;
    // The three parts add up to t.seconds. With the first byte at 40 ms, the last at 900 and the
    // sender's end at 950, they are 40, 860 and 50. Without a first byte they stay 0.
    if (relay.FirstByteNs(1) > 0) {
        t.openingMs = 1000.0 * SecondsBetween(receiverStart, relay.FirstByteNs(1));
        t.streamMs = 1000.0 * SecondsBetween(relay.FirstByteNs(1), relay.LastByteNs(1));
        t.closingMs = 1000.0 * SecondsBetween(relay.LastByteNs(1), senderEnd);
    }
    t.cpuMs = 1000.0 * (sender->CpuSeconds() + receiver->CpuSeconds());
    t.senderBytes = relay.Carried(1);
    t.receiverBytes = relay.Carried(0);
    t.detail = "sender exit " + std::to_string(senderExit) + ", receiver exit " +
               std::to_string(receiverExit) + (same ? "" : ", file differs") + "; " +
               sender->Log() + receiver->Log();
    return t;
}

double Median(std::vector<double> values) {
    // Without this, an empty list would be indexed at n / 2 - 1, which wraps round.
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An odd count has one middle value: 1, 3, 5 gives 3. An even count takes the mean of the
    // middle two: 1, 2, 3, 10 gives 2.5.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> MedianRunsMs(const std::vector<std::vector<std::string>>& programs, int runs) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::vector<double>> ms(programs.size());
    // One run of each in turn, so that the machine's changing load falls on
    // all alike.
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            // The pointers refer to the strings in programs, which outlive the spawn; argv must
            // end with a null pointer.
            std::vector<char*> args;
            for (const auto& a : programs[k]) {
                args.push_back(const_cast<char*>(a.c_str()));
            }
            args.push_back(nullptr);
            const std::int64_t start = LineRelay::NowNs();
            pid_t pid = -1;
            // A program that cannot be spawned adds no sample, and with none at all its median is
            // 0. The results keep the order of programs.
            if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
                continue;
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            ms[k].push_back(1000.0 * SecondsBetween(start, LineRelay::NowNs()));
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    std::vector<double> medians;
    for (const auto& m : ms) {
        medians.push_back(Median(m));
    }
    return medians;
}

} // namespace benchline
