#pragma once
// A scratch directory that is removed with everything in it at the end.

#include <cstdint>
#include <string>
#include <vector>

namespace testline {

class TempDir {
public:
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
