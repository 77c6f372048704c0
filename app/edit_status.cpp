// SPDX-License-Identifier: GPL-3.0-or-later
// What the last edit of the lists did, told on the status line: deletes,
// additions to a group, moves by button, by "Go" and by drag.

#include "app/main_dlg.h"

#include "db/channel_db.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The status text comes from comparing the data before and after an edit. Reported takes counts
// and copies of the tables, runs the edit through the callback it is given, then words the
// difference for the gesture; the helpers supply the figures and names. When the figures a gesture
// looks at are unchanged, the text stays empty and the status line keeps its earlier message. A
// channel counts as used here when its record exists and its tpNumber is not 0.
int UsedChannels() {
    int n = 0;
    for (int c = 0; c < theDb.m_capacity; ++c)
        if (const ChannelRecord* r = theDb.Channel(c); r && r->tpNumber != 0)
            ++n;
    return n;
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The name is read from at most 16 bytes, so a slot filled to the end needs no terminator. A name
// comes back in quotes; an empty one falls back to the number counted from 1, so g = 2 gives
// "group 3".
std::string GroupName(int g) {
    const std::uint8_t* slot = theDb.FavName(g);
    if (!slot)
        return "the group";
    const char* p = reinterpret_cast<const char*>(slot);
    const std::string name(p, strnlen(p, 16));
    return name.empty() ? "group " + std::to_string(g + 1) : "\"" + name + "\"";
}

} // namespace

void CMainDlg::Reported(Gesture g, const std::function<void()>& run) {
    // With no file loaded the edit still runs, but nothing is compared or told.
    if (theDb.m_path.empty()) {
        run();
        return;
    }
    // These figures must be read before run(), since the edit can change the rows and the
    // selection they come from. The TP number above all: its row may be gone afterwards.
    const int channelsBefore = UsedChannels();
    const int favRowsBefore = m_favList.GetItemCount();
    const int chSelected = m_channelList.GetSelectedCount();
    const int favSelected = m_favList.GetSelectedCount();
    const int tpRow = m_tpList.GetNextSelected(-1);
    const std::string tpNo = tpRow >= 0 ? m_tpList.GetItemText(tpRow, 0) : std::string();
    // Counts cannot show a move: two entries that change places leave the size as it was, so the
    // contents are kept for comparison.
    const std::vector<OrderEntry> order = theDb.m_order;
    const std::vector<FavEntry> favs = theDb.m_favs;
    const std::vector<TpRecord> tps = theDb.m_tps;
    run();

    const int group = m_state.favGroup;
    const int channelsGone = channelsBefore - UsedChannels();
    const int favRows = m_favList.GetItemCount();
    const bool orderMoved =
        std::memcmp(order.data(), theDb.m_order.data(), order.size() * sizeof(OrderEntry)) != 0 ||
        order.size() != theDb.m_order.size();
    const bool favsMoved =
        favs.size() != theDb.m_favs.size() ||
        std::memcmp(favs.data(), theDb.m_favs.data(), favs.size() * sizeof(FavEntry)) != 0;
    std::string text;
    switch (g) {
    case Gesture::ChannelDelete:
        if (channelsGone > 0)
            text = "Deleted " + Count(channelsGone, "channel", "channels");
        break;
    case Gesture::TpDelete:
        // The TP table decides, not the channel count: deleting a TP without channels is still
        // told, as "and its 0 channels".
        if (tps.size() != theDb.m_tps.size() ||
            std::memcmp(tps.data(), theDb.m_tps.data(), tps.size() * sizeof(TpRecord)) != 0)
            text = "Deleted TP " + tpNo + " and its " + Count(channelsGone, "channel", "channels");
        break;
    case Gesture::FavDelete:
        if (favRowsBefore > favRows)
            text = "Removed " + Count(favRowsBefore - favRows, "favourite", "favourites") +
                   " from " + GroupName(group);
        break;
    case Gesture::AddToFav:
        if (favRows > favRowsBefore) {
            text = "Added " + Count(favRows - favRowsBefore, "channel", "channels") + " to " +
                   GroupName(group);
            // The rows added last are at the group's end: shown, however long it is.
            m_favList.EnsureVisible(favRows - 1);
        }
        break;
    case Gesture::ChannelUp:
    case Gesture::ChannelDown:
    case Gesture::ChannelGo:
    case Gesture::ChannelDrop:
        if (orderMoved) {
            // Read after the move, so this is the first selected row where it now stands. Rows
            // count from 0 and the text from 1: row 4 reads "to row 5".
            const int first = m_channelList.GetNextSelected(-1);
            text = "Moved " + Count(chSelected, "channel", "channels") +
                   (g == Gesture::ChannelUp     ? " up"
                    : g == Gesture::ChannelDown ? " down"
                                                : " to row " + std::to_string(first + 1));
        }
        break;
    case Gesture::FavUp:
    case Gesture::FavDown:
        if (favsMoved)
            text = "Moved " + Count(favSelected, "favourite", "favourites") +
                   (g == Gesture::FavUp ? " up" : " down") + " in " + GroupName(group);
        break;
    }
    if (!text.empty())
        ShowStatus(text);
}
