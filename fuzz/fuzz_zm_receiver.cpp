// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the receiver's state machine with the fuzzer's byte stream as
// its whole line, receiving into a folder of its own. It must end in ZM_DONE
// or ZM_FAILED within a number of steps bounded by the stream's length, close
// the file it received into, leave no temporary file, and write nothing
// outside its folder (nothing beside it in the folder above). A transfer
// reported done names a file inside the folder.
//
// Input: one byte giving the size of the chunks in which the stream arrives,
// then the stream.

#include "fuzz/fuzz_line.h"
#include "fuzz/scratch_dir.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_frames.h"
#include "zmodem/zm_receiver.h"
#include "zmodem/zm_session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// Steps beyond one per byte: the recoveries a silent line allows, and the
// finish.
constexpr std::size_t kExtraSteps = 4 * ZM_RX_RECOVERY_LIMIT + 16;

[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "fuzz_zm_receiver: %s %s\n", what, detail.c_str());
    std::abort();
}

struct Folders {
    ScratchDir root;
    std::string into;
    Folders() : into(root.Path() + "/rx") {
        if (::mkdir(into.c_str(), 0755) != 0) {
            Fail("cannot make the receive folder");
        }
    }
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

void CheckFolders(const Folders& f, const ZmSession& session, int state) {
    const auto above = ScratchDir::Entries(f.root.Path());
    if (above.size() != 1 || above[0] != "rx") {
        Fail("something was written beside the receive folder:",
             above.empty() ? std::string("(the folder is gone)") : above[0]);
    }
    const auto inside = ScratchDir::Entries(f.into);
    for (const std::string& name : inside) {
        struct stat st {};
        if (::lstat((f.into + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Fail("the receive folder holds what is not a plain file:", name);
        }
        if (name.rfind(".lumetra-receive-", 0) == 0) {
            Fail("a temporary file was left behind:", name);
        }
    }
    if (!session.m_fileDone && !inside.empty()) {
        Fail("a file is there though none arrived complete:", inside[0]);
    }
    if (state == ZM_DONE) {
        const std::string& got = session.m_receivedPath;
        struct stat st {};
        if (got.rfind(f.into + "/", 0) != 0 || ::stat(got.c_str(), &st) != 0) {
            Fail("the file reported received is not in the folder:", got);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return -1;
    }
    Folders& folders = TheFolders();
    ScriptedLine line({data + 1, size - 1}, std::size_t{data[0]} + 1);
    ZmSession session;
    ZmFrames frames(line, session);
    int recvFile = -1;
    ZmReceiver receiver(frames, recvFile);
    receiver.SetReceiveDir(folders.into);
    if (!receiver.Begin()) {
        Fail("the receiver does not start");
    }
    const std::size_t maxSteps = size + kExtraSteps;
    std::size_t steps = 0;
    int state = session.zmState.load();
    while (state != ZM_DONE && state != ZM_FAILED) {
        if (++steps > maxSteps) {
            Fail("the receiver did not end within its steps; state", std::to_string(state));
        }
        state = receiver.ReceiveStep();
        session.zmState.store(state);
    }
    // As the line's owner does once the transfer is over.
    receiver.DiscardReceivedFile();
    if (recvFile != -1) {
        Fail("the received file is still open");
    }
    CheckFolders(folders, session, state);
    // For looking at how the seeds end: LUMETRA_FUZZ_VERBOSE=1 and the files.
    static const bool verbose = std::getenv("LUMETRA_FUZZ_VERBOSE") != nullptr;
    if (verbose) {
        std::fprintf(stderr, "state %d after %zu steps, %zu of %zu bytes taken, %s\n", state, steps,
                     line.Taken(), size - 1, session.m_receivedPath.c_str());
    }
    ScratchDir::Empty(folders.into);
    return 0;
}
