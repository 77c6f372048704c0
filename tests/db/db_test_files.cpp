#include "tests/db/db_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace dbtest {

mkchannels::Generated Make(const mkchannels::Params& params) {
    mkchannels::Generated generated = mkchannels::Generate(params);
    EXPECT_FALSE(generated.bytes.empty()) << "generator refused the parameters";
    return generated;
}

Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
    ASSERT_TRUE(mkchannels::WriteFile(path, bytes)) << path;
}

std::size_t EntryField(int k, std::size_t fieldOffset) {
    return 62 + static_cast<std::size_t>(k) * 119 + fieldOffset;
}

void SetField(Bytes& bytes, int k, std::size_t fieldOffset, const std::string& text) {
    const std::size_t end = fieldOffset == OFFSET_FIELD ? SIZE_FIELD
                            : fieldOffset == SIZE_FIELD ? CRC_LENGTH_FIELD
                                                        : 119;
    const std::size_t at = EntryField(k, fieldOffset);
    std::memset(bytes.data() + at, 0, end - fieldOffset);
    std::memcpy(bytes.data() + at, text.data(), std::min(text.size(), end - fieldOffset));
}

std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value >> 24);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes[at + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes[at + 3] = static_cast<std::uint8_t>(value);
}

std::vector<std::size_t> CrcPositions(const mkchannels::Layout& layout) {
    std::vector<std::size_t> positions;
    for (int k = 0; k < layout.sectionCount; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        positions.push_back(layout.sectionOffset[kk] + layout.crcLength[kk]);
    }
    return positions;
}

bool EqualOutsideCrcs(const Bytes& a, const Bytes& b, const mkchannels::Layout& layout) {
    if (a.size() != b.size()) {
        return false;
    }
    Bytes x = a;
    Bytes y = b;
    for (std::size_t at : CrcPositions(layout)) {
        Put32(x, at, 0);
        Put32(y, at, 0);
    }
    return x == y;
}

bool CrcsRight(const Bytes& bytes, const mkchannels::Layout& layout) {
    for (int k = 0; k < layout.sectionCount; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const std::uint32_t crc =
            mkchannels::Crc32Jam(bytes.data() + layout.sectionOffset[kk], layout.crcLength[kk]);
        if (Get32(bytes, layout.sectionOffset[kk] + layout.crcLength[kk]) != crc) {
            return false;
        }
    }
    return true;
}

Bytes ChannelTableOf(const Bytes& bytes, const mkchannels::Layout& layout) {
    const std::size_t total = static_cast<std::size_t>(layout.capacity) * 32;
    const std::size_t first = layout.channelBytesInSection2;
    Bytes table(bytes.begin() + layout.channelTable, bytes.begin() + layout.channelTable + first);
    const std::size_t s3 = layout.sectionOffset[3];
    table.insert(table.end(), bytes.begin() + s3, bytes.begin() + s3 + (total - first));
    return table;
}

} // namespace dbtest
