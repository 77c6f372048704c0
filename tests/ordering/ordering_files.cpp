// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ordering/ordering_files.h"

#include "db/file_io.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ordtest {

// Makes channel files on disk, takes them through ChannelDb's load and save, and reads the tables
// back in forms a test can compare. Listed decides whether a place of the order table shows up in
// the list; ListedRecords and UnlistedEntries use it to split all places between them. ShownSid
// and ExportLikeCsv expect records that ListedRecords gave, because they use the TP number as an
// index without checking it.
mkchannels::Params CornerFile(std::uint32_t seed) {
    mkchannels::Params p = mkchannels::CornersParams(seed);
    mkchannels::EnableAllCorners(p);
    p.twins = true;
    p.favouriteEnds = true;
    p.favourites = {12, 5, 0, 0, 0, 0, 0, 3};
    return p;
}

void LoadGenerated(const mkchannels::Params& params, const std::string& path, ChannelDb& db) {
    const mkchannels::Generated g = mkchannels::Generate(params);
    // A failed ASSERT leaves only this helper and the calling test goes on, so callers have to
    // check that they got data.
    ASSERT_FALSE(g.bytes.empty()) << mkchannels::CheckParams(params);
    ASSERT_TRUE(mkchannels::WriteFile(path, g.bytes));
    ASSERT_EQ(db.SetPath(path), 1);
    ASSERT_EQ(db.Load(), DB_OK);
}

void SaveAndReload(ChannelDb& db, ChannelDb& reloaded) {
    ASSERT_EQ(db.Save(), DB_OK);
    // The second database reads the path db was just saved to, so the file first generated there
    // is already overwritten.
    ASSERT_EQ(reloaded.SetPath(db.m_path), 1);
    ASSERT_EQ(reloaded.Load(), DB_OK);
    std::vector<std::uint8_t> bytes;
    // The CRCs are checked on the bytes read straight from disk, not on tables that a load has
    // already interpreted.
    ASSERT_EQ(ReadFileBytes(db.m_path, IMAGE_MAX, bytes), DB_OK);
    for (int k = 0; k < reloaded.SectionCount(); ++k)
        EXPECT_EQ(reloaded.SectionCrcIsRight(bytes, k), 1) << "section " << k;
    EXPECT_EQ(reloaded.m_order, db.m_order);
    EXPECT_EQ(reloaded.m_favs, db.m_favs);
    EXPECT_EQ(reloaded.m_favNames, db.m_favNames);
    // Records are compared as raw memory, so bytes behind a name's terminating zero have to
    // survive the save as well.
    EXPECT_EQ(0, std::memcmp(reloaded.m_channels.data(), db.m_channels.data(),
                             db.m_channels.size() * sizeof(ChannelRecord)));
}

namespace {

// A listed place as the channel list's fills define it.
int Listed(const ChannelDb& db, int s) {
    // Returns the record number, or -1 if the entry names no record within the capacity, the
    // record has no valid TP, or the TP's satellite has no name.
    const int c = ChannelDb::GetOrderField(db.m_order[static_cast<std::size_t>(s)], ORD_CHANNEL);
    if (c >= db.m_capacity)
        return -1;
    // TP numbers count from 1 and are stored in the file's byte order. Setting one to 0 is how the
    // tests take a channel off the list.
    const int tp = ChannelDb::Swap16(db.Channel(c)->tpNumber);
    if (tp < 1 || tp > MAX_TPS)
        return -1;
    const std::uint8_t* sat = db.SatName(db.m_tps[static_cast<std::size_t>(tp - 1)].satIndex);
    return sat && sat[0] ? c : -1;
}

} // namespace

std::vector<int> ListedRecords(const ChannelDb& db) {
    std::vector<int> out;
    // The last place is left out whatever it holds; UnlistedEntries always takes it instead.
    for (int s = 0; s + 1 < db.m_capacity; ++s)
        if (const int c = Listed(db, s); c >= 0)
            out.push_back(c);
    return out;
}

std::vector<std::pair<int, OrderEntry>> UnlistedEntries(const ChannelDb& db) {
    std::vector<std::pair<int, OrderEntry>> out;
    for (int s = 0; s < db.m_capacity; ++s)
        if (s + 1 == db.m_capacity || Listed(db, s) < 0)
            out.emplace_back(s, db.m_order[static_cast<std::size_t>(s)]);
    return out;
}

std::string Name(const ChannelDb& db, int record) {
    const ChannelRecord& r = *db.Channel(record);
    // A name that fills its whole field has no terminating zero, so the length is bounded.
    return std::string(r.name, strnlen(r.name, CHANNEL_NAME_LEN));
}

int ShownSid(const ChannelDb& db, int record) {
    const ChannelRecord& r = *db.Channel(record);
    const int sat = db.m_tps[static_cast<std::size_t>(ChannelDb::Swap16(r.tpNumber) - 1)].satIndex;
    // A stored SID of 100 is shown as 2100 for satellite index 7, as 1100 for 8 and 9, and
    // unchanged for the others.
    const int offset = sat == 7 ? 2000 : (sat == 8 || sat == 9) ? 1000 : 0;
    return ChannelDb::Swap16(r.serviceId) + offset;
}

std::string ExportLikeCsv(const ChannelDb& db, const std::vector<int>& records, char sep) {
    // Quotes a field holding either separator, a quote or a line break, whichever sep is in use.
    // Quotes inside are doubled: A"B becomes "A""B".
    auto cell = [](std::string f) {
        if (f.find_first_of(",;\"\r\n") == std::string::npos)
            return f;
        std::string q = "\"";
        for (char c : f) {
            if (c == '"')
                q += '"';
            q += c;
        }
        return q + "\"";
    };
    const std::string s(1, sep);
    std::string out = "No" + s + "Sat Name" + s + "SID" + s + "Ch name" + s + "Lock" + s + "TP\r\n";
    int no = 1;
    for (int c : records) {
        const ChannelRecord& r = *db.Channel(c);
        const int tp = ChannelDb::Swap16(r.tpNumber);
        const char* sat = reinterpret_cast<const char*>(
            db.SatName(db.m_tps[static_cast<std::size_t>(tp - 1)].satIndex));
        // The list leaves the box's control codes out of a name's first 14 places.
        std::string name = Name(db, c);
        // Erasing moves the next byte into place i, so the inner loop looks at the same place
        // again until the byte there stays.
        for (std::size_t i = 0; i < 14 && i < name.size(); ++i)
            while (i < name.size() && (static_cast<unsigned char>(name[i]) & 0x80))
                name.erase(i, 1);
        out += std::to_string(no++) + s + cell(std::string(sat, strnlen(sat, SAT_NAME_LEN))) + s +
               std::to_string(ShownSid(db, c)) + s + cell(name) + s +
               (ChannelDb::GetChannelFlag(r.flags, CHF_LOCKED) ? "O" : " ") + s +
               std::to_string(tp) + "\r\n";
    }
    return out;
}

} // namespace ordtest
