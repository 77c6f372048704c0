// SPDX-License-Identifier: GPL-3.0-or-later
// Find: the channel list narrowed to the channels whose name or SID holds
// the typed text, and the moves by row that make no sense meanwhile.

#include "views/channel_list.h"

#include "db/channel_db.h"
#include "views/channel_text.h"
#include "views/tp_list.h"

#include <cstdlib>
#include <string>

namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text holds part, the letters A to Z matching either case; bytes
// above 0x7F match only themselves.
bool Holds(const std::string& text, const std::string& part) {
    if (part.size() > text.size())
        return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < part.size() && Folded(text[at + k]) == Folded(part[k]))
            ++k;
        if (k == part.size())
            return true;
    }
    return false;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool CChannelList::PassesFilter(int channel) const {
    if (m_state.channelFilter.empty())
        return true;
    const ChannelRecord* r = m_db.Channel(channel);
    if (!r)
        return false;
    const int sat = SatOfTp(m_db, ChannelDb::Swap16(r->tpNumber));
    const std::string sid = std::to_string(ChannelDb::Swap16(r->serviceId) + SidDisplayOffset(sat));
    return Holds(FormatChannelName(r->name), m_state.channelFilter) ||
           Holds(sid, m_state.channelFilter);
}

int CChannelList::RowOfNo(int no) const {
    const int rows = m_list.GetItemCount();
    for (int r = 0; r < rows; ++r)
        if (std::atoi(m_list.GetItemText(r, 0).c_str()) == no)
            return r;
    return -1;
}

void CChannelList::SetFilter(const std::string& text) {
    const std::string filter = Trimmed(text);
    if (filter == m_state.channelFilter)
        return;
    m_state.channelFilter = filter;
    RefillView();
    // The row last clicked is followed to where its channel is shown now.
    const int row = RowOfNo(m_state.chClickedNo);
    if (row >= 0)
        m_state.chClickedRow = row;
}

void CChannelList::RefillView() {
    if (m_state.allChannelsMode) {
        const int shown = m_state.allChannelsShown;
        ShowAllChannels();
        m_state.allChannelsShown = shown;
        return;
    }
    if (m_state.tpView) {
        m_state.channelRows = 0;
        m_list.DeleteAllItems();
        FillChannelList();
    } else if (m_state.satView) {
        // The satellite view is the TP list's fill, its channels appended
        // TP after TP.
        m_list.DeleteAllItems();
        m_host.TpList().FillTpList(true);
    }
    m_host.UpdateChannelCountLabel();
}

const char* CChannelList::MovesByRowHint() const {
    if (IsFiltered())
        return FIND_MOVES_HINT;
    return IsSortedByHeader() ? SORTED_MOVES_HINT : "";
}

bool CChannelList::MoveRefusedByView() {
    if (MovesByRowAllowed())
        return false;
    m_host.ShowStatus(MovesByRowHint());
    return true;
}
