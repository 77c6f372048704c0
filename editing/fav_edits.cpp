// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/fav_edits.h"

#include "editing/table_access.h"

#include <cstring>
#include <utility>

namespace {

std::size_t Ix(int i) {
    return TableIdx(i);
}

// Where a new favourite of group g goes so that it is listed right after
// the entries listed now: the first entry from slot from on that is free or
// ends the group's list (in use, no channel). Entries in use that the list
// does not show are stepped over, never overwritten. -1: no room.
int FavSlotForNew(const ChannelTables& t, int g, int from) {
    for (int s = from; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = t.m_favs[Ix(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1 ||
            ChannelDb::GetFavField(fav, FAV_CHANNEL) == ORD_EMPTY_CHANNEL)
            return s;
    }
    return -1;
}

bool EndsGroupList(FavEntry fav) {
    return ChannelDb::GetFavField(fav, FAV_IN_USE) == 1 &&
           ChannelDb::GetFavField(fav, FAV_CHANNEL) == ORD_EMPTY_CHANNEL;
}

// Moves the entries of group g from place end (the entry that ends its list)
// up to the first free entry one place on. The group's last entry is dropped
// only when it is the end itself. false: no free entry behind the end, so
// nothing moved.
bool MoveGroupEndOn(ChannelTables& t, int g, int end) {
    const int last = (g + 1) * FAV_PER_GROUP - 1;
    if (end == last)
        return true;
    int free = end + 1;
    while (free <= last && ChannelDb::GetFavField(t.m_favs[Ix(free)], FAV_IN_USE) == 1)
        ++free;
    if (free > last)
        return false;
    for (int k = free; k > end; --k)
        t.m_favs[Ix(k)] = t.m_favs[Ix(k - 1)];
    return true;
}

// Whether channel c is a member of group g: only entries in use count, so a
// free entry that still names a channel from earlier does not.
bool IsInGroup(const ChannelTables& t, int g, int c) {
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = t.m_favs[Ix(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) == 1 &&
            ChannelDb::GetFavField(fav, FAV_CHANNEL) == c)
            return true;
    }
    return false;
}

constexpr const char* kGroupFull = "Favorite Max 200";

} // namespace

bool GroupFitsFavs(const ChannelTables& t, int g) {
    return g >= 0 && g < FAV_GROUPS && t.m_favs.size() >= Ix(FAV_GROUPS * FAV_PER_GROUP) &&
           t.m_favs.size() > Ix(FAV_BLANK_INDEX);
}

std::vector<int> FavListingSlots(const ChannelTables& t, int g) {
    std::vector<int> slots;
    if (t.m_channels.empty() || g < 0 || g >= FAV_GROUPS)
        return slots;
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        if (Ix(s) >= t.m_favs.size())
            break;
        const FavEntry fav = t.m_favs[Ix(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1)
            continue;
        const int c = ChannelDb::GetFavField(fav, FAV_CHANNEL);
        if (c == ORD_EMPTY_CHANNEL)
            break;
        const int o = OrderSlotOf(t, c);
        if (o < 0 || !t.Channel(c) ||
            !(ChannelDb::GetOrderField(t.m_order[Ix(o)], ORD_FAV_MASK) & (1 << g)))
            continue;
        slots.push_back(s);
    }
    return slots;
}

EditResult AddToFavourites(ChannelTables& t, int g, const std::vector<OfferedChannel>& channels) {
    EditResult result;
    if (!GroupFitsFavs(t, g))
        return result;
    const std::vector<int> listed = FavListingSlots(t, g);
    int shown = static_cast<int>(listed.size());
    int nextFrom = listed.empty() ? g * FAV_PER_GROUP : listed.back() + 1;
    int already = 0;
    result.touched.favGroup = g;
    auto finish = [&] {
        result.step = "Add " + CountText(result.touched.channels.size(), "channel", "channels") +
                      " to favourites";
        return result;
    };
    for (const OfferedChannel& offered : channels) {
        if (shown == FAV_PER_GROUP) {
            result.messages.push_back(kGroupFull);
            return finish();
        }
        const int c = offered.record;
        if (!t.Channel(c))
            continue;
        if (IsInGroup(t, g, c)) {
            ++already;
            continue;
        }
        const int slot = FavSlotForNew(t, g, nextFrom);
        // Every entry of the group is taken, some by entries the list does
        // not show: the group is as full as the box allows.
        if (slot < 0) {
            result.messages.push_back(kGroupFull);
            return finish();
        }
        // The new favourite takes the place of the entry that ended the
        // list, and the end moves one place on, so the group keeps its end
        // as the box wrote it. Entries in use behind the end (which the list
        // does not show) move on with it, into the first free entry.
        if (EndsGroupList(t.m_favs[Ix(slot)]) && !MoveGroupEndOn(t, g, slot)) {
            result.messages.push_back(kGroupFull);
            return finish();
        }
        OrderEntry& entry = t.m_order[Ix(offered.orderSlot)];
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK,
                                         ChannelDb::GetOrderField(entry, ORD_FAV_MASK) | (1 << g));
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 1);
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 1);

        FavEntry& fav = t.m_favs[Ix(slot)];
        fav = ChannelDb::SetFavField(fav, FAV_CHANNEL, c);
        fav = ChannelDb::SetFavField(fav, FAV_IN_USE, 1);
        fav = ChannelDb::SetFavField(fav, FAV_BIT18, 1);
        fav = ChannelDb::SetFavField(fav, FAV_MARK, 1);
        result.touched.channels.push_back(c);
        result.touched.favSlots.push_back(slot);
        nextFrom = slot + 1;
        ++shown;
    }
    if (already != 0)
        result.messages.push_back(std::to_string(already) + " things are being added already");
    return finish();
}

EditResult RemoveFavourites(ChannelTables& t, int g, const std::vector<int>& rows) {
    EditResult result;
    result.touched.favGroup = g;
    if (!GroupFitsFavs(t, g))
        return result;
    const std::vector<int> listed = FavListingSlots(t, g);
    // The group closes up over the listed stretch; entries behind it stay.
    int end = listed.empty() ? -1 : listed.back();
    std::size_t removed = 0;
    // From the last row up, so the entries moved so far all lie behind the
    // entry of the row handled.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int r = *it;
        if (r < 0 || Ix(r) >= listed.size())
            continue;
        const int s = listed[Ix(r)];
        const int c = ChannelDb::GetFavField(t.m_favs[Ix(s)], FAV_CHANNEL);
        const int o = OrderSlotOf(t, c);
        if (o >= 0) {
            OrderEntry& entry = t.m_order[Ix(o)];
            const int mask = ChannelDb::GetOrderField(entry, ORD_FAV_MASK) & ~(1 << g);
            entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK, mask);
            if (mask == 0) {
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 0);
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 0);
            }
        }
        for (int k = s; k < end; ++k)
            t.m_favs[Ix(k)] = t.m_favs[Ix(k + 1)];
        t.m_favs[Ix(end)] = t.m_favs[Ix(FAV_BLANK_INDEX)];
        --end;
        ++removed;
        result.touched.channels.push_back(c);
    }
    result.step = "Delete " + CountText(removed, "favourite", "favourites");
    return result;
}

EditResult SwapFavEntries(ChannelTables& t, int a, int b) {
    EditResult result;
    result.step = "Move favourite";
    if (a < 0 || b < 0 || Ix(a) >= t.m_favs.size() || Ix(b) >= t.m_favs.size())
        return result;
    std::swap(t.m_favs[Ix(a)], t.m_favs[Ix(b)]);
    result.touched.favSlots = {a, b};
    return result;
}

bool IsGroupNameText(const std::string& name) {
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == ' '))
            return false;
    }
    return true;
}

EditResult RenameFavGroup(ChannelTables& t, int g, std::string name) {
    if (!IsGroupNameText(name))
        return EditResult::Refusal("Number or alphabet");
    EditResult result;
    result.step = "Rename group " + std::to_string(g + 1);
    result.mergeKey = result.step;
    result.touched.favGroup = g;
    std::uint8_t* slot = t.FavName(g);
    if (!slot)
        return result;
    if (name.size() > Ix(FAV_NAME_LEN - 1))
        name.resize(Ix(FAV_NAME_LEN - 1));
    std::memcpy(slot, name.c_str(), name.size() + 1);
    return result;
}
