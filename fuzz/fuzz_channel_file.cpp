// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: a channel data file of any content goes through the load and
// save round trip (channel_round_trip.h).

#include "db/channel_db.h"
#include "fuzz/channel_round_trip.h"
#include "fuzz/scratch_dir.h"

#include <cstdint>
#include <string>

namespace {

ScratchDir& Scratch() {
    static ScratchDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(IMAGE_MAX) + 16) {
        return -1; // longer files are refused by their length alone
    }
    LoadAndSave({data, size}, Scratch().Path() + "/channels.dat");
    ScratchDir::Empty(Scratch().Path());
    // The save image is the program's one global buffer.
    g_fileImage.clear();
    return 0;
}
