// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/editing/editing_fixture.h"

namespace edittest {

// Builds a generated file, loads it into a fresh ChannelDb so that nothing of an earlier load
// remains, and reads the tables back as plain lists of slots and records. The free functions take
// any ChannelTables, so a test can apply them to a saved copy as well as to db.
void EditingTest::Load(const mkchannels::Params& params) {
    file = mkchannels::Generate(params);
    ASSERT_FALSE(file.bytes.empty());
    db = ChannelDb();
    ASSERT_EQ(db.LoadImage(file.bytes), DB_OK);
}

void EditingTest::Load() {
    mkchannels::Params p = mkchannels::CornersParams(5);
    p.favouriteEnds = true;
    Load(p);
}

std::vector<std::uint8_t> EditingTest::Image() const {
    // Patching starts from the loaded bytes, so whatever PatchImage does not write keeps its
    // original value.
    std::vector<std::uint8_t> image = file.bytes;
    EXPECT_EQ(db.PatchImage(image), DB_OK);
    return image;
}

std::vector<int> UsedSlotsOf(const ChannelTables& t) {
    std::vector<int> slots;
    // The test for c >= 0 must come first, because Channel(c) is dereferenced right after it.
    for (int s = 0; s < OrderPlaces(t); ++s)
        if (const int c = ChannelOfSlot(t, s); c >= 0 && t.Channel(c)->tpNumber != 0)
            slots.push_back(s);
    return slots;
}

std::vector<int> OrderedRecordsOf(const ChannelTables& t) {
    std::vector<int> records;
    for (int s : UsedSlotsOf(t))
        records.push_back(ChannelOfSlot(t, s));
    return records;
}

std::vector<int> GroupMembersOf(const ChannelTables& t, int g) {
    std::vector<int> members;
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = t.m_favs[TableIdx(s)];
        const int c = ChannelDb::GetFavField(fav, FAV_CHANNEL);
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) == 1 && c != ORD_EMPTY_CHANNEL)
            members.push_back(c);
    }
    return members;
}

int EditingTest::FreeRecords() const {
    int free = 0;
    for (const ChannelRecord& r : db.m_channels)
        free += r.tpNumber == 0;
    return free;
}

} // namespace edittest
