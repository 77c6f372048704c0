// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/channel_db.h"

#include "db/text_number.h"

#include <cstddef>

// Defines the shared database and save image, and the small operations the rest builds on: naming
// the file, releasing buffers, choosing the capacity, reading the section table and reaching table
// rows. Section numbers stay as text and are parsed at every call, so they follow any change to
// m_sections. Row accessors check their bounds and answer null outside them.
ChannelDb theDb;
std::vector<std::uint8_t> g_fileImage;

namespace {

constexpr std::size_t kMaxPath = 255;

template <typename T> void Release(std::vector<T>& buffer) {
    // clear alone would keep the memory allocated; shrink_to_fit asks for it to be given back.
    buffer.clear();
    buffer.shrink_to_fit();
}

} // namespace

int ChannelDb::SetPath(std::string_view path) {
    // Emptied before the length test, so a refused path leaves no file named. The argument must
    // therefore not be a view of m_path itself.
    m_path.clear();
    m_saved.valid = false;
    if (path.size() > kMaxPath) {
        return 0;
    }
    m_path.assign(path);
    return 1;
}

// Leaves m_path, m_capacity, m_diskImage and m_baseImage as they are. g_fileImage is shared, so
// calling this on any ChannelDb releases it.
int ChannelDb::FreeAll() {
    m_header.reset();
    Release(m_sections);
    Release(m_headWord);
    Release(m_sats);
    Release(m_satNames);
    Release(m_tps);
    Release(m_favNames);
    Release(m_block15);
    Release(m_order);
    Release(m_favs);
    Release(m_channels);
    Release(g_fileImage);
    m_saved.valid = false;
    return 1;
}

int ChannelDb::SelectCapacity() {
    const bool r1a = m_header && m_header->modelCode[0] == 'R' && m_header->modelCode[1] == '1' &&
                     m_header->modelCode[2] == 'A';
    // Without a header the default applies, so call this again once the header is loaded.
    m_capacity = r1a ? CAP_R1A : CAP_DEFAULT;
    return m_capacity;
}

int ChannelDb::SectionCount() const {
    if (!m_header) {
        return 0;
    }
    const char digit = m_header->sectionCountDigit;
    // A single digit, so at most 9. It may exceed the entries actually held in m_sections, which
    // is why callers compare the two.
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

namespace {

// A text number runs from its field to at most the end of its entry.
std::int32_t EntryNumber(const SectionEntry& entry, const char* field) {
    const auto start = static_cast<std::size_t>(field - reinterpret_cast<const char*>(&entry));
    return ParseNumber(std::string_view(field, sizeof(SectionEntry) - start));
}

} // namespace

std::int32_t ChannelDb::SectionOffset(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= m_sections.size()) {
        return 0;
    }
    return EntryNumber(m_sections[k], m_sections[k].offsetText);
}

std::int32_t ChannelDb::SectionSize(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= m_sections.size()) {
        return 0;
    }
    return EntryNumber(m_sections[k], m_sections[k].sizeText);
}

std::int32_t ChannelDb::SectionCrcLength(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= m_sections.size()) {
        return 0;
    }
    return EntryNumber(m_sections[k], m_sections[k].crcLengthText);
}

std::int64_t ChannelDb::SectionCrcPosition(int k) const {
    // Widened before adding, since two large 32-bit numbers could overflow.
    return static_cast<std::int64_t>(SectionOffset(k)) + SectionCrcLength(k);
}

ChannelRecord* ChannelTables::Channel(int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= m_channels.size()) {
        return nullptr;
    }
    // Valid only until m_channels is resized or released.
    return &m_channels[idx];
}

const ChannelRecord* ChannelTables::Channel(int idx) const {
    return const_cast<ChannelTables*>(this)->Channel(idx);
}

std::uint8_t* ChannelTables::SatName(int i) {
    // A buffer too short for the full table counts as not loaded, even if row i would fit.
    if (i < 0 || i >= MAX_SATS || m_satNames.size() < std::size_t{MAX_SATS} * SAT_NAME_LEN) {
        return nullptr;
    }
    return m_satNames.data() + static_cast<std::size_t>(i) * SAT_NAME_LEN;
}

const std::uint8_t* ChannelTables::SatName(int i) const {
    return const_cast<ChannelTables*>(this)->SatName(i);
}

std::uint8_t* ChannelTables::FavName(int g) {
    if (g < 0 || g >= FAV_GROUPS || m_favNames.size() < std::size_t{FAV_GROUPS} * FAV_NAME_LEN) {
        return nullptr;
    }
    return m_favNames.data() + static_cast<std::size_t>(g) * FAV_NAME_LEN;
}

const std::uint8_t* ChannelTables::FavName(int g) const {
    return const_cast<ChannelTables*>(this)->FavName(g);
}
