// SPDX-License-Identifier: GPL-3.0-or-later
// The runs of the campaign. Our engine runs in this process (the port is the
// program's one serial port, so one run at a time); lumetra-cli and stb-sim
// run as the programs a user starts.

#include "bench/reliability/campaign_run.h"

#include "bench/zmodem/message_ui.h"
#include "link/plain_transfer.h"
#include "tests/support/box_line.h"
#include "tests/support/line_relay.h"
#include "tests/support/peer_process.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "zmodem/zm_defs.h"

#include <chrono>

using namespace testline;

namespace campaign {

namespace {

// Whole runs are bounded: a transfer that is still going after this long
// counts as failed.
constexpr int kIdleSeconds = 20;
constexpr int kLimitSeconds = 240;

std::string LastLine(const std::string& text) {
    std::size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) {
        return "";
    }
    std::size_t start = text.find_last_of('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

bool Holds(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> got;
    return ReadBytes(path, &got) && got == bytes;
}

// Our side sent: complete is what our side told the user; the peer's copy
// must then be the file.
Result JudgeSend(bool complete, bool reason, bool peerHasFile, const std::string& detail) {
    if (complete) {
        return {peerHasFile ? Outcome::Identical : Outcome::Wrong, 0,
                peerHasFile ? detail : "reported complete, the peer's file differs; " + detail};
    }
    return {reason ? Outcome::Reported : Outcome::Wrong, 0,
            reason ? detail : "failed without a reason; " + detail};
}

// Our side received into dst, which held files.existing as aci.bin: a
// complete receive leaves the sent file there and the old one in its backup
// aci.bak; a failed one the old file alone (or the sent one, whole, with the
// old one in the backup, when only the end of the session was lost; or the
// old file beside a kept damaged one). Nothing else is ever left.
Result JudgeReceive(bool complete, bool reason, const TempDir& dst, const Files& files,
                    const std::string& detail) {
    const std::vector<std::string> names = dst.List();
    const std::string path = dst.File("aci.bin");
    const bool replaced = names == std::vector<std::string>{"aci.bak", "aci.bin"} &&
                          Holds(dst.File("aci.bak"), files.existing) && Holds(path, files.sent);
    if (complete) {
        if (replaced) {
            return {Outcome::Identical, 0, detail};
        }
        return {Outcome::Wrong, 0, "reported complete, the file differs; " + detail};
    }
    const bool kept = (names == std::vector<std::string>{"aci.bin"} ||
                       names == std::vector<std::string>{"aci.bin", "aci.received-damaged.bin"}) &&
                      Holds(path, files.existing);
    // A cut after the last data leaves the whole file in place, committed,
    // while the session could not end: an honest failure too.
    if (!kept && !replaced) {
        std::string held;
        for (const std::string& name : names) {
            std::vector<std::uint8_t> got;
            ReadBytes(dst.File(name), &got);
            held += " " + name + " (" + std::to_string(got.size()) + " bytes" +
                    (got == files.sent ? ", the sent file" : "") + ")";
        }
        return {Outcome::Wrong, 0,
                "failed, and the folder no longer holds just the old file:" + held + "; " + detail};
    }
    return {reason ? Outcome::Reported : Outcome::Wrong, 0,
            reason ? detail : "failed without a reason; " + detail};
}

// The file a wrong run left, for a look at where it differs.
void Keep(const Result& r, const std::string& path, std::uint64_t seed, const Files& files) {
    std::vector<std::uint8_t> got;
    if (r.outcome == Outcome::Wrong && !files.keepDir.empty() && ReadBytes(path, &got)) {
        WriteBytes(files.keepDir + "/wrong-" + std::to_string(seed) + ".bin", got);
    }
}

LineRelay::Options RelayOptions(LineNoise& noise, const LineSpec& line, bool weSend) {
    LineRelay::Options o = noise.Options();
    o.cutAfter = line.cutAfter;
    // Direction 0 carries what our side writes.
    const int fileDirection = weSend ? 0 : 1;
    o.cutDirection = line.cutReplies ? 1 - fileDirection : fileDirection;
    return o;
}

Result EngineRun(Pair pair, const LineSpec& line, std::uint64_t seed, const Files& files) {
    TempDir src, dst, logs;
    WriteBytes(src.File("aci.bin"), files.sent);
    if (pair == Pair::SzToOurs) {
        WriteBytes(dst.File("aci.bin"), files.existing);
    }
    PtyPair a, b;
    LineNoise noise(line.rates, seed);
    MessageUi ui;
    theSerialPort.SetUi(&ui);
    int state = ZM_FAILED;
    int peerExit = -1;
    {
        LineRelay relay(a, b, RelayOptions(noise, line, pair == Pair::OursToRz));
        if (pair == Pair::OursToRz) {
            PeerProcess rz({"rz", "-q", "-y"}, b.slavePath(), dst.path(), logs.File("rz.log"));
            if (StartPlainSend(theSerialPort, a.slavePath(), src.File("aci.bin"))) {
                state = WaitForTransfer(theSerialPort, kIdleSeconds, kLimitSeconds);
            }
            peerExit = rz.Wait(state == ZM_DONE ? 10000 : 1000);
        } else {
            if (StartPlainReceive(theSerialPort, a.slavePath(), dst.path())) {
                PeerProcess sz({"sz", "-q", "aci.bin"}, b.slavePath(), src.path(),
                               logs.File("sz.log"));
                state = WaitForTransfer(theSerialPort, kIdleSeconds, kLimitSeconds);
                peerExit = sz.Wait(state == ZM_DONE ? 10000 : 1000);
            }
        }
    }
    theSerialPort.SetUi(nullptr);
    const std::string detail =
        "ours " + std::to_string(state) + " " + ui.messages + " " + theSerialPort.FailureText() +
        ", peer " + std::to_string(peerExit) + ", " + std::to_string(noise.flipped()) + " flips " +
        std::to_string(noise.dropped()) + " drops " + std::to_string(noise.repeated()) +
        " repeats " + std::to_string(noise.flowBytes()) + " XON/XOFF";
    const bool complete = state == ZM_DONE;
    const bool reason = !ui.messages.empty() || !theSerialPort.FailureText().empty();
    const Result r =
        pair == Pair::OursToRz
            ? JudgeSend(complete, reason, Holds(dst.File("aci.bin"), files.sent), detail)
            : JudgeReceive(complete, reason, dst, files, detail);
    Keep(r, dst.File("aci.bin"), seed, files);
    return r;
}

std::string CliPath() {
    const std::string sim = StbSimPath();
    return sim.substr(0, sim.rfind('/')) + "/lumetra-cli";
}

Result ProgramRun(Pair pair, const LineSpec& line, std::uint64_t seed, const Files& files) {
    TempDir src, box, dst, logs;
    WriteBytes(src.File("aci.bin"), files.sent);
    const bool weSend = pair == Pair::CliToBox;
    if (weSend) {
        // rz -y in the box's folder writes aci.bin there.
    } else {
        WriteBytes(box.File("aci.bin"), files.sent);
        WriteBytes(dst.File("aci.bin"), files.existing);
    }
    PtyPair a, b;
    LineNoise noise(line.rates, seed);
    int cliExit = -1;
    int boxExit = -1;
    std::string err;
    {
        LineRelay relay(a, b, RelayOptions(noise, line, weSend));
        PeerProcess sim({StbSimPath(), "--port", b.slavePath(), "--dir", box.path(), "--once"}, "",
                        box.path(), logs.File("box.log"), logs.File("box.out"));
        std::vector<std::string> argv = {CliPath()};
        if (weSend) {
            argv.insert(argv.end(), {"send", src.File("aci.bin")});
        } else {
            argv.insert(argv.end(), {"receive", "--dir", dst.path()});
        }
        argv.insert(argv.end(),
                    {"--port", a.slavePath(), "--idle-timeout", std::to_string(kIdleSeconds)});
        PeerProcess cli(argv, "", logs.path(), logs.File("cli.err"), logs.File("cli.out"));
        cliExit = cli.Wait(kLimitSeconds * 1000);
        err = cli.Log();
        boxExit = sim.Wait(cliExit == 0 ? 10000 : 1000);
    }
    const std::string detail = "cli " + std::to_string(cliExit) + " (" + LastLine(err) + "), box " +
                               std::to_string(boxExit) + ", " + std::to_string(noise.flipped()) +
                               " flips " + std::to_string(noise.dropped()) + " drops " +
                               std::to_string(noise.repeated()) + " repeats " +
                               std::to_string(noise.flowBytes()) + " XON/XOFF";
    const bool complete = cliExit == 0;
    const bool reason = !LastLine(err).empty();
    const Result r =
        weSend ? JudgeSend(complete, reason, Holds(box.File("aci.bin"), files.sent), detail)
               : JudgeReceive(complete, reason, dst, files, detail);
    Keep(r, (weSend ? box : dst).File("aci.bin"), seed, files);
    return r;
}

} // namespace

const char* PairName(Pair pair) {
    switch (pair) {
    case Pair::OursToRz:
        return "ours-rz";
    case Pair::SzToOurs:
        return "sz-ours";
    case Pair::CliToBox:
        return "cli-box";
    case Pair::BoxToCli:
        return "box-cli";
    }
    return "?";
}

bool WeSend(Pair pair) {
    return pair == Pair::OursToRz || pair == Pair::CliToBox;
}

Result RunOnce(Pair pair, const LineSpec& line, std::uint64_t seed, const Files& files) {
    const auto start = std::chrono::steady_clock::now();
    Result r = pair == Pair::OursToRz || pair == Pair::SzToOurs
                   ? EngineRun(pair, line, seed, files)
                   : ProgramRun(pair, line, seed, files);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

} // namespace campaign
