// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a generated file to disk.

#include "tools/mkchannels/mkchannels.h"

#include <cstdio>

namespace mkchannels {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A full disk often shows only when the buffered tail is flushed.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

} // namespace mkchannels
