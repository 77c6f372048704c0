// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: hostile headers and section tables on otherwise sound files.
// Mutations of a whole file seldom reach its first thousand bytes, where the
// layout is decided; here the input is those bytes, laid over a file the
// generator made, and the file's length, and the result goes through the
// load and save round trip (channel_round_trip.h).
//
// Input: one byte choosing the generated file, two bytes (big-endian) that
// shorten it by that many bytes when the high bit is clear or lengthen it
// by the rest with zero bytes when it is set, then the bytes laid over the
// file from offset 0.

#include "db/channel_db.h"
#include "fuzz/channel_round_trip.h"
#include "fuzz/scratch_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

ScratchDir& Scratch() {
    static ScratchDir dir;
    return dir;
}

const std::vector<std::vector<std::uint8_t>>& Bases() {
    static const std::vector<std::vector<std::uint8_t>> bases = [] {
        std::vector<std::vector<std::uint8_t>> all;
        for (const mkchannels::Params& p : ChannelTableBases()) {
            all.push_back(mkchannels::Generate(p).bytes);
        }
        return all;
    }();
    return bases;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > 3 + kChannelTableSpan) {
        return -1;
    }
    std::vector<std::uint8_t> file = Bases()[data[0] % Bases().size()];
    const unsigned change = (unsigned{data[1]} << 8) | data[2];
    if ((change & 0x8000) != 0) {
        file.resize(file.size() + (change & 0x7FFF), 0);
    } else {
        file.resize(file.size() - std::min<std::size_t>(change, file.size()));
    }
    std::copy_n(data + 3, std::min(size - 3, file.size()), file.begin());
    LoadAndSave(file, Scratch().Path() + "/channels.dat");
    ScratchDir::Empty(Scratch().Path());
    g_fileImage.clear();
    return 0;
}
