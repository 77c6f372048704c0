// Favourite groups: "==>" adds the selected channels to the current group,
// Delete and "Fav Delete" remove the selected favourites, typing in the
// group combo renames the group.
//
// Rows of the favourites list stand for the group's entries in the order
// FillFavList lists them. The entries are found through that listing, not
// by counting from the group's first entry, so that a group whose file has
// free entries between used ones is still changed only where the user sees.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "views/main_state.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}

// The first order slot listing channel c, -1 when none does.
int OrderSlotOf(int c) {
    const int slots = std::min<int>(theDb.m_capacity, static_cast<int>(theDb.m_order.size()));
    for (int o = 0; o < slots; ++o)
        if (ChannelDb::GetOrderField(theDb.m_order[Idx(o)], ORD_CHANNEL) == c)
            return o;
    return -1;
}

bool GroupFitsFavs(int g) {
    return g >= 0 && g < FAV_GROUPS && theDb.m_favs.size() >= Idx(FAV_GROUPS * FAV_PER_GROUP) &&
           theDb.m_favs.size() > Idx(FAV_BLANK_INDEX);
}

// Where a new favourite of group g goes so that it is listed right after
// the entries listed now: the first free entry from slot from on. Entries
// in use that the list does not show are stepped over, never overwritten;
// an entry that ends the group's list (in use, no channel) ends the search,
// since an entry behind it would not be listed. -1: no such entry.
int FreeFavSlot(int g, int from) {
    for (int s = from; s < (g + 1) * FAV_PER_GROUP; ++s) {
        const FavEntry fav = theDb.m_favs[Idx(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1)
            return s;
        if (ChannelDb::GetFavField(fav, FAV_CHANNEL) == ORD_EMPTY_CHANNEL)
            return -1;
    }
    return -1;
}

bool IsGroupNameChar(unsigned char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
           ch == ' ';
}

constexpr int FAV_EDIT_LIMIT = 10;

} // namespace

std::vector<int> CMainDlg::FavListingSlots(int g) const {
    std::vector<int> slots;
    if (theDb.m_channels.empty() || g < 0 || g >= FAV_GROUPS)
        return slots;
    for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP; ++s) {
        if (Idx(s) >= theDb.m_favs.size())
            break;
        const FavEntry fav = theDb.m_favs[Idx(s)];
        if (ChannelDb::GetFavField(fav, FAV_IN_USE) != 1)
            continue;
        const int c = ChannelDb::GetFavField(fav, FAV_CHANNEL);
        if (c == ORD_EMPTY_CHANNEL)
            break;
        const int o = OrderSlotOf(c);
        if (o < 0 || !theDb.Channel(c) ||
            !(ChannelDb::GetOrderField(theDb.m_order[Idx(o)], ORD_FAV_MASK) & (1 << g)))
            continue;
        slots.push_back(s);
    }
    return slots;
}

void CMainDlg::BringFavRowsInStep() {
    // A row's "No" is its place in the group's listing; rows out of that
    // order mean the list was sorted since it was filled.
    const int rows = m_favList.GetItemCount();
    bool inStep = true;
    for (int r = 0; r < rows && inStep; ++r)
        inStep = std::atoi(m_favList.GetItemText(r, 0).c_str()) == r + 1;
    if (inStep)
        return;
    const std::uint32_t mask = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
    std::vector<std::pair<int, std::uint32_t>> marked;
    for (int r = 0; r < rows; ++r)
        if (std::uint32_t state = m_favList.GetItemState(r, mask))
            marked.emplace_back(std::atoi(m_favList.GetItemText(r, 0).c_str()) - 1, state);
    const bool clicked = g_favClickedRow >= 0 && g_favClickedRow < rows;
    const int clickedAt =
        clicked ? std::atoi(m_favList.GetItemText(g_favClickedRow, 0).c_str()) - 1 : -1;
    FillFavList(g_favGroup);
    for (const auto& [row, state] : marked)
        m_favList.SetItemState(row, state, mask);
    if (clicked)
        g_favClickedRow = clickedAt;
}

void CMainDlg::AddSelectedToFavourites() {
    if (theDb.m_channels.empty() || m_channelList.GetItemCount() == 0)
        return;
    int already = 0;
    const int g = g_favGroup;
    if (!GroupFitsFavs(g))
        return;
    const std::vector<int> listed = FavListingSlots(g);
    int nextFrom = listed.empty() ? g * FAV_PER_GROUP : listed.back() + 1;

    for (int r = m_channelList.GetNextSelected(-1); r >= 0; r = m_channelList.GetNextSelected(r)) {
        if (m_favList.GetItemCount() == FAV_PER_GROUP) {
            plat::MessageBox("Favorite Max 200");
            return;
        }
        const int sid = std::atoi(m_channelList.GetItemText(r, 2).c_str());
        const int tp = std::atoi(m_channelList.GetItemText(r, 10).c_str());
        const int off = SidDisplayOffset(SatOfTp(tp));
        int orderSlot = 0;
        const int c = FindChannelForRow(r, sid, orderSlot);
        if (c < 0)
            continue;
        g_chClickedRow = g_chClickedNo - 1;
        if (m_tpList.GetItemCount() == 0)
            continue;
        const int m = m_favList.GetItemCount();
        bool inGroup = false;
        for (int s = g * FAV_PER_GROUP; s < (g + 1) * FAV_PER_GROUP && !inGroup; ++s)
            inGroup = ChannelDb::GetFavField(theDb.m_favs[Idx(s)], FAV_CHANNEL) == c;
        if (inGroup) {
            ++already;
            continue;
        }
        const int slot = FreeFavSlot(g, nextFrom);
        if (slot < 0) {
            // Every entry of the group is taken, some by entries the list
            // does not show: the group is as full as the box allows.
            plat::MessageBox("Favorite Max 200");
            return;
        }
        const ChannelRecord& rec = *theDb.Channel(c);
        m_channelList.SetItemText(
            r, 4, ChannelDb::GetChannelFlag(rec.flags, CHF_SCRAMBLED) ? "$ F" : " F");
        const int row = m_favList.InsertItem(m, std::to_string(m + 1));
        m_favList.SetItemText(row, 1, std::to_string(ChannelDb::Swap16(rec.serviceId) + off));
        m_favList.SetItemText(row, 2, FormatChannelName(rec.name));

        OrderEntry& entry = theDb.m_order[Idx(orderSlot)];
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK,
                                         ChannelDb::GetOrderField(entry, ORD_FAV_MASK) | (1 << g));
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 1);
        entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 1);

        FavEntry& fav = theDb.m_favs[Idx(slot)];
        fav = ChannelDb::SetFavField(fav, FAV_CHANNEL, c);
        fav = ChannelDb::SetFavField(fav, FAV_IN_USE, 1);
        fav = ChannelDb::SetFavField(fav, FAV_BIT18, 1);
        fav = ChannelDb::SetFavField(fav, FAV_MARK, 1);
        nextFrom = slot + 1;
    }
    if (already != 0)
        plat::MessageBox(std::to_string(already) + " things are being added already");
}

void CMainDlg::RemoveFavourites() {
    BringFavRowsInStep();
    const int g = g_favGroup;
    if (!GroupFitsFavs(g))
        return;
    const int m = m_favList.GetItemCount();
    const std::vector<int> listed = FavListingSlots(g);
    // The group closes up over the listed stretch; entries behind it stay.
    int end = listed.empty() ? -1 : listed.back();
    for (int r = m - 1; r >= 0; --r) {
        if (!m_favList.GetItemState(r, plat::LVIS_SELECTED) || Idx(r) >= listed.size())
            continue;
        // Rows below r were handled first, so the entries moved so far all
        // lie behind this row's entry.
        const int s = listed[Idx(r)];
        const int c = ChannelDb::GetFavField(theDb.m_favs[Idx(s)], FAV_CHANNEL);
        const int o = OrderSlotOf(c);
        if (o >= 0) {
            OrderEntry& entry = theDb.m_order[Idx(o)];
            const int mask = ChannelDb::GetOrderField(entry, ORD_FAV_MASK) & ~(1 << g);
            entry = ChannelDb::SetOrderField(entry, ORD_FAV_MASK, mask);
            if (mask == 0) {
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_A, 0);
                entry = ChannelDb::SetOrderField(entry, ORD_FAV_B, 0);
            }
        }
        for (int k = s; k < end; ++k)
            theDb.m_favs[Idx(k)] = theDb.m_favs[Idx(k + 1)];
        theDb.m_favs[Idx(end)] = theDb.m_favs[Idx(FAV_BLANK_INDEX)];
        --end;
    }
    FillFavList(g);
}

void CMainDlg::RenameFavGroup() {
    std::string text = m_favGroupCombo.GetText();
    // The edit field takes FAV_EDIT_LIMIT characters from its first edit on;
    // what it already holds beyond that is cut as further typing arrives.
    if (m_favNameLimit > 0 && text.size() > Idx(m_favNameLimit)) {
        text.resize(Idx(m_favNameLimit));
        m_favGroupCombo.SetText(text);
    }
    m_favNameLimit = FAV_EDIT_LIMIT;
    if (theDb.m_path.empty())
        return;
    for (char ch : text)
        if (!IsGroupNameChar(static_cast<unsigned char>(ch))) {
            m_favGroupCombo.SetText("");
            plat::MessageBox("Number or alphabet");
            return;
        }
    // A longer name reaching the first edit at once (pasted) is cut to what
    // the 16-byte slot holds with its NUL.
    if (text.size() > Idx(FAV_NAME_LEN - 1)) {
        text.resize(Idx(FAV_NAME_LEN - 1));
        m_favGroupCombo.SetText(text);
    }
    const int g = g_favGroup;
    std::uint8_t* slot = theDb.FavName(g);
    if (!slot)
        return;
    m_favGroupCombo.DeleteString(g);
    m_favGroupCombo.InsertString(g, text);
    std::memcpy(slot, text.c_str(), text.size() + 1);
}

long CMainDlg::OnFavGroupEditUpdate(const plat::Notification&) {
    RenameFavGroup();
    return 0;
}

long CMainDlg::OnFavListKeyDown(const plat::Notification& n) {
    if (n.key == plat::VK_DELETE)
        RemoveFavourites();
    return 0;
}
