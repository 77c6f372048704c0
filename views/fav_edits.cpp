// Changing the favourite groups: "==>", Delete and "Fav Delete", and the
// group's name typed into the combo.

#include "views/fav_list.h"

#include "db/channel_db.h"
#include "views/channel_list.h"
#include "views/channel_text.h"
#include "views/tp_list.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool GroupFitsFavs(const ChannelDb& db, int g) {
    return g >= 0 && g < FAV_GROUPS && db.m_favs.size() >= Idx(FAV_GROUPS * FAV_PER_GROUP) &&
           db.m_favs.size() > Idx(FAV_BLANK_INDEX);
}

// Where a new favourite of group g goes so that it is listed right after
// the entries listed now: the first entry from slot from on that is free or
// ends the group's list (in use, no channel). Entries in use that the list
// does not show are stepped over, never overwritten. -1: no room.
int FavSlotForNew(const ChannelDb& db, int g, int from) {
    for (int s = from; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = db.m_favs[Idx(s)];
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
bool MoveGroupEndOn(ChannelDb& db, int g, int end) {
    const int last = (g + 1) * FAV_PER_GROUP - 1;
    if (end == last)
        return true;
    int free = end + 1;
    while (free <= last && ChannelDb::GetFavField(db.m_favs[Idx(free)], FAV_IN_USE) == 1)
        ++free;
    if (free > last)
        return false;
    for (int k = free; k > end; --k)
        db.m_favs[Idx(k)] = db.m_favs[Idx(k - 1)];
    return true;
}

// Whether channel c is a member of group g: only entries in use count, so a
// free entry that still names a channel from earlier does not.
bool IsInGroup(const ChannelDb& db, int g, int c) {
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = db.m_favs[Idx(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) == 1 &&
            ChannelDb::GetFavField(fav, FAV_CHANNEL) == c)
            return true;
    }
    return false;
}

bool IsGroupNameChar(unsigned char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == ' ';
}

constexpr int FAV_EDIT_LIMIT = 10;

} // namespace

void CFavList::AddSelectedToFavourites() {
    plat::ListView& channels = m_host.ChannelList().Control();
    if (m_db.m_channels.empty() || channels.GetItemCount() == 0)
        return;
    int already = 0;
    const int g = m_state.favGroup;
    if (!GroupFitsFavs(m_db, g))
        return;
    const std::vector<int> listed = FavListingSlots(g);
    int nextFrom = listed.empty() ? g * FAV_PER_GROUP : listed.back() + 1;

    for (int r = channels.GetNextSelected(-1); r >= 0; r = channels.GetNextSelected(r)) {
        if (m_list.GetItemCount() == FAV_PER_GROUP) {
            plat::MessageBox("Favorite Max 200");
            return;
        }
        const int tp = std::atoi(channels.GetItemText(r, 10).c_str());
        const int off = SidDisplayOffset(SatOfTp(m_db, tp));
        int orderSlot = 0;
        const int c = m_host.ChannelList().ChannelOfRow(r, orderSlot);
        if (c < 0)
            continue;
        if (!m_host.ChannelList().IsFiltered()) {
            m_state.chClickedRow = m_state.chClickedNo - 1;
        } else if (const int row = m_host.ChannelList().RowOfNo(m_state.chClickedNo); row >= 0) {
            // Narrowed by Find, rows are not numbered from 1.
            m_state.chClickedRow = row;
        }
        if (m_host.TpList().Control().GetItemCount() == 0)
            continue;
        const int m = m_list.GetItemCount();
        if (IsInGroup(m_db, g, c)) {
            ++already;
            continue;
        }
        const int slot = FavSlotForNew(m_db, g, nextFrom);
        if (slot < 0) {
            // Every entry of the group is taken, some by entries the list
            // does not show: the group is as full as the box allows.
            plat::MessageBox("Favorite Max 200");
            return;
        }
        // The new favourite takes the place of the entry that ended the
        // list, and the end moves one place on, so the group keeps its end
        // as the box wrote it. Entries in use behind the end (which the list
        // does not show) move on with it, into the first free entry.
        if (EndsGroupList(m_db.m_favs[Idx(slot)]) && !MoveGroupEndOn(m_db, g, slot)) {
            plat::MessageBox("Favorite Max 200");
            return;
        }
        const ChannelRecord& rec = *m_db.Channel(c);
        channels.SetItemText(r, 4,
                             ChannelDb::GetChannelFlag(rec.flags, CHF_SCRAMBLED) ? "$ F" : " F");
        const int row = m_list.InsertItem(m, std::to_string(m + 1));
        m_list.SetItemText(row, 1, std::to_string(ChannelDb::Swap16(rec.serviceId) + off));
        m_list.SetItemText(row, 2, FormatChannelName(rec.name));

        OrderEntry& entry = m_db.m_order[Idx(orderSlot)];
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK,
                                         ChannelDb::GetOrderField(entry, ORD_FAV_MASK) | (1 << g));
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 1);
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 1);

        FavEntry& fav = m_db.m_favs[Idx(slot)];
        fav = ChannelDb::SetFavField(fav, FAV_CHANNEL, c);
        fav = ChannelDb::SetFavField(fav, FAV_IN_USE, 1);
        fav = ChannelDb::SetFavField(fav, FAV_BIT18, 1);
        fav = ChannelDb::SetFavField(fav, FAV_MARK, 1);
        nextFrom = slot + 1;
    }
    if (already != 0)
        plat::MessageBox(std::to_string(already) + " things are being added already");
}

void CFavList::RemoveFavourites() {
    BringFavRowsInStep();
    const int g = m_state.favGroup;
    if (!GroupFitsFavs(m_db, g))
        return;
    const int m = m_list.GetItemCount();
    const std::vector<int> listed = FavListingSlots(g);
    // The group closes up over the listed stretch; entries behind it stay.
    int end = listed.empty() ? -1 : listed.back();
    for (int r = m - 1; r >= 0; --r) {
        if (!m_list.GetItemState(r, plat::LVIS_SELECTED) || Idx(r) >= listed.size())
            continue;
        // Rows below r were handled first, so the entries moved so far all
        // lie behind this row's entry.
        const int s = listed[Idx(r)];
        const int c = ChannelDb::GetFavField(m_db.m_favs[Idx(s)], FAV_CHANNEL);
        const int o = OrderSlotOf(c);
        if (o >= 0) {
            OrderEntry& entry = m_db.m_order[Idx(o)];
            const int mask = ChannelDb::GetOrderField(entry, ORD_FAV_MASK) & ~(1 << g);
            entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK, mask);
            if (mask == 0) {
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 0);
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 0);
            }
        }
        for (int k = s; k < end; ++k)
            m_db.m_favs[Idx(k)] = m_db.m_favs[Idx(k + 1)];
        m_db.m_favs[Idx(end)] = m_db.m_favs[Idx(FAV_BLANK_INDEX)];
        --end;
    }
    FillFavList(g);
}

void CFavList::RenameFavGroup() {
    std::string text = m_groupCombo.GetText();
    // The edit field takes FAV_EDIT_LIMIT characters from its first edit on;
    // what it already holds beyond that is cut as further typing arrives.
    if (m_favNameLimit > 0 && text.size() > Idx(m_favNameLimit)) {
        text.resize(Idx(m_favNameLimit));
        m_groupCombo.SetText(text);
    }
    m_favNameLimit = FAV_EDIT_LIMIT;
    if (m_db.m_path.empty())
        return;
    for (char ch : text)
        if (!IsGroupNameChar(static_cast<unsigned char>(ch))) {
            m_groupCombo.SetText("");
            plat::MessageBox("Number or alphabet");
            return;
        }
    // A longer name reaching the first edit at once (pasted) is cut to what
    // the 16-byte slot holds with its NUL.
    if (text.size() > Idx(FAV_NAME_LEN - 1)) {
        text.resize(Idx(FAV_NAME_LEN - 1));
        m_groupCombo.SetText(text);
    }
    const int g = m_state.favGroup;
    std::uint8_t* slot = m_db.FavName(g);
    if (!slot)
        return;
    m_groupCombo.DeleteString(g);
    m_groupCombo.InsertString(g, text);
    std::memcpy(slot, text.c_str(), text.size() + 1);
}
