// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' one scratch folder: made fresh for a test, removed with
// everything in it at the end (also when the test took its rights away);
// and small file helpers.

#include <cstdint>
#include <string>
#include <vector>

namespace testline {

class TempDir {
public:
    // Fails the running test when no folder can be made.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // Names of the entries, sorted, "." and ".." left out.
    std::vector<std::string> List() const;

private:
    std::string m_path;
};

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// False when the file cannot be read.
bool ReadBytes(const std::string& path, std::vector<std::uint8_t>* bytes);
// Deterministic bytes of every value, with runs of ZDLE, XON, XOFF, 0x91, 0x93.
std::vector<std::uint8_t> NoiseBytes(std::size_t size, std::uint32_t seed);

} // namespace testline
