// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: lumetra-cli edit's action scripts, replayed on the offscreen
// window over a small generated channel file in a scratch folder, as the
// command runs them. Whatever the actions, nothing may crash or hang, and
// nothing may be written outside the folder: File > Open (open=) and Export
// as CSV (export-csv=) are pointed into the folder, so that the saves an
// unsaved-changes answer makes stay there, and the version history lives in
// a data folder beside it; afterwards the folder above holds only those two,
// the working folder only plain files. Transfers (send=, receive) are left
// out: they would drive a serial port.
//
// Input: the actions, one per line (at most kMaxActions are taken).

#include "cli/edit_script.h"
#include "cli/offscreen_window.h"
#include "fuzz/scratch_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxActions = 48;

[[noreturn]] void Fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "fuzz_cli_edit: %s %s\n", what, detail.c_str());
    std::abort();
}

struct Place {
    ScratchDir root;
    std::string work;
    std::string file;
    std::vector<std::uint8_t> bytes;
    Place() : work(root.Path() + "/work"), file(work + "/aci.bin") {
        const std::string data = root.Path() + "/data";
        if (::mkdir(work.c_str(), 0755) != 0 || ::mkdir(data.c_str(), 0700) != 0) {
            Fail("cannot make the working folders");
        }
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        mkchannels::Params p;
        p.satellites = 3;
        p.tps = 6;
        p.channels = 14;
        p.favourites = {4, 2, 0, 0, 0, 0, 0, 1};
        p.favouriteGaps = true;
        p.emptyNames = true;
        bytes = mkchannels::Generate(p).bytes;
    }
};

Place& ThePlace() {
    static Place place;
    return place;
}

bool IsTransfer(const std::string& action) {
    return action.rfind("send=", 0) == 0 || action == "receive" ||
           action.rfind("cancel-after=", 0) == 0;
}

// open=ANY and export-csv=ANY name a file inside the working folder: its
// last path part with every separator made a '_'.
std::string IntoFolder(const std::string& action, const std::string& work) {
    std::string key;
    for (const char* k : {"open=", "export-csv="}) {
        if (action.rfind(k, 0) == 0) {
            key = k;
        }
    }
    if (key.empty()) {
        return action;
    }
    std::string name = action.substr(key.size());
    for (char& c : name) {
        if (c == '/' || c == '\0') {
            c = '_';
        }
    }
    if (name.empty() || name == "." || name == "..") {
        name = "none.bin";
    }
    return key + work + "/" + name;
}

std::vector<std::string> Actions(const std::uint8_t* data, std::size_t size,
                                 const std::string& work) {
    std::vector<std::string> actions(1);
    for (std::size_t i = 0; i < size && actions.size() <= kMaxActions; ++i) {
        if (data[i] == '\n') {
            actions.emplace_back();
        } else {
            actions.back() += static_cast<char>(data[i]);
        }
    }
    if (actions.size() > kMaxActions) {
        actions.resize(kMaxActions);
    }
    std::vector<std::string> kept;
    for (const std::string& a : actions) {
        if (!IsTransfer(a)) {
            kept.push_back(IntoFolder(a, work));
        }
    }
    return kept;
}

void CheckFolders(const Place& p) {
    for (const std::string& name : ScratchDir::Entries(p.root.Path())) {
        if (name != "work" && name != "data") {
            Fail("something was written beside the working folder:", name);
        }
    }
    for (const std::string& name : ScratchDir::Entries(p.work)) {
        struct stat st {};
        if (::lstat((p.work + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            Fail("the working folder holds what is not a plain file:", name);
        }
    }
}

} // namespace

// The font library keeps its cache for the life of the process; the leak
// checker at exit is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Place& place = ThePlace();
    if (!mkchannels::WriteFile(place.file, place.bytes)) {
        Fail("cannot write the channel file");
    }
    const std::vector<std::string> actions = Actions(data, size, place.work);
    {
        cli::OffscreenWindow w;
        std::string error;
        if (!w.Open(place.file, error)) {
            Fail("the generated file does not open:", error);
        }
        std::string out;
        cli::RunEditScript(w, actions, out, error, {});
    }
    CheckFolders(place);
    ScratchDir::Empty(place.work);
    return 0;
}
