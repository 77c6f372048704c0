// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch directories and small file helpers.

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>

namespace testline {

// Makes and removes a uniquely named scratch folder, and writes, reads and generates raw bytes for
// tests. mkdtemp replaces the X's inside tmpl itself, so tmpl holds the real name afterwards. On
// failure m_path stays empty, which tells the destructor to remove nothing.
TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/lumetra-test-XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) {
        m_path = tmpl;
    } else {
        ADD_FAILURE() << "cannot make a scratch folder under " << tmpl;
    }
}

TempDir::~TempDir() {
    if (!m_path.empty()) {
        // Taking an error code keeps these calls from throwing file errors out of the destructor.
        std::error_code ec;
        // A test that made its folder read-only still gets it removed.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
}

std::vector<std::string> TempDir::List() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list.
    for (const auto& e : std::filesystem::directory_iterator(m_path, ec)) {
        names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare against fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>* bytes) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        return false;
    }
    // Stream buffer iterators keep whitespace bytes; assign replaces what the vector held.
    bytes->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

std::vector<std::uint8_t> NoiseBytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> out(size);
    // The + 1 makes seed 0 start at 1; from 0 the shifts and xors below would yield only zeros.
    std::uint32_t x = seed * 2654435761u + 1;
    static constexpr std::uint8_t kHard[] = {0x18, 0x11, 0x13, 0x91, 0x93, 0x0D, 0x8D, 0x10, 0x90};
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = static_cast<std::uint8_t>(x >> 24);
    }
    // Every value in a row once, then runs of the characters escaping cares about.
    for (std::size_t i = 0; i < 256 && i < size; ++i) {
        out[i] = static_cast<std::uint8_t>(i);
    }
    // Runs of 40 start at 300, 10273, 20246 and so on, past the 0 to 255 sequence. at / 9973
    // counts 0, 1, 2, so each takes the next kHard entry, wrapping after the ninth. The first
    // needs a size of at least 365.
    for (std::size_t at = 300; at + 64 < size; at += 9973) {
        std::uint8_t c = kHard[(at / 9973) % sizeof kHard];
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(at),
                  out.begin() + static_cast<std::ptrdiff_t>(at + 40), c);
    }
    return out;
}

} // namespace testline
