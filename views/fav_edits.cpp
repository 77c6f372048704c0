// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the favourite groups: "==>", Delete and "Fav Delete", and the
// group's name typed into the combo.

#include "views/fav_list.h"

#include "db/channel_db.h"
#include "editing/edit_session.h"
#include "editing/fav_edits.h"
#include "views/channel_list.h"
#include "views/channel_text.h"
#include "views/list_columns.h"
#include "views/tp_list.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int FAV_EDIT_LIMIT = 10;

} // namespace

void CFavList::AddSelectedToFavourites() {
    plat::ListView& channels = m_host.ChannelList().Control();
    if (m_db.m_channels.empty() || channels.GetItemCount() == 0)
        return;
    const int g = m_state.favGroup;
    if (!GroupFitsFavs(m_db, g))
        return;
    CChannelList& list = m_host.ChannelList();
    std::vector<OfferedChannel> offered;
    std::vector<int> rows;
    bool found = false;
    for (int r = channels.GetNextSelected(-1); r >= 0; r = channels.GetNextSelected(r)) {
        int orderSlot = 0;
        const int c = list.ChannelOfRow(r, orderSlot);
        found = found || c >= 0;
        if (c >= 0 && m_host.TpList().Control().GetItemCount() == 0)
            continue;
        offered.push_back({c, orderSlot});
        rows.push_back(r);
    }
    if (found && m_list.GetItemCount() < FAV_PER_GROUP) {
        if (!list.IsFiltered()) {
            m_state.chClickedRow = m_state.chClickedNo - 1;
        } else if (const int row = list.RowOfNo(m_state.chClickedNo); row >= 0) {
            // Narrowed by Find, rows are not numbered from 1.
            m_state.chClickedRow = row;
        }
    }
    const EditResult result = m_host.Edits().Apply(AddToFavourites, g, offered);

    // The rows of the channels added, in the order they joined: the channel
    // row shows the group's "F", and the favourites list gets the new row.
    std::size_t next = 0;
    for (std::size_t i = 0; i < offered.size() && next < result.touched.channels.size(); ++i) {
        if (offered[i].record != result.touched.channels[next])
            continue;
        const int entry = result.touched.favSlots[next];
        ++next;
        const ChannelRecord& rec = *m_db.Channel(offered[i].record);
        const int tp = ChannelDb::Swap16(rec.tpNumber);
        const int sat = SatOfTp(m_db, tp);
        const ChannelRowSource source{m_db, 0,  rec, m_db.m_order[Idx(offered[i].orderSlot)],
                                      tp,   sat};
        channels.SetItemText(rows[i], CH_COL_CA, CHANNEL_COLUMNS[CH_COL_CA].cell(source));
        const int m = m_list.GetItemCount();
        const int row = m_list.InsertItem(m, std::to_string(m + 1));
        m_list.SetItemData(row, entry + 1);
        m_list.SetItemText(
            row, FAV_COL_SID,
            std::to_string(ChannelDb::Swap16(rec.serviceId) + SidDisplayOffset(sat)));
        m_list.SetItemText(row, FAV_COL_NAME, FormatChannelName(rec.name));
    }
    for (const std::string& message : result.messages)
        plat::MessageBox(message);
}

void CFavList::RemoveFavourites() {
    BringFavRowsInStep();
    const int g = m_state.favGroup;
    if (!GroupFitsFavs(m_db, g))
        return;
    std::vector<int> rows;
    for (int r = m_list.GetNextSelected(-1); r >= 0; r = m_list.GetNextSelected(r))
        rows.push_back(r);
    m_host.Edits().Apply(::RemoveFavourites, g, rows);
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
    const int g = m_state.favGroup;
    const EditResult result = m_host.Edits().Apply(::RenameFavGroup, g, text);
    if (result.refused) {
        // A character outside the rule is refused alone: the field goes back
        // to the name as last stored. Characters a stored name already had
        // stay until the user removes them (nothing is stored meanwhile).
        const std::uint8_t* stored = m_db.FavName(g);
        const std::string before =
            stored ? std::string(reinterpret_cast<const char*>(stored),
                                 strnlen(reinterpret_cast<const char*>(stored), FAV_NAME_LEN))
                   : std::string();
        auto refused = [](const std::string& t) {
            return std::count_if(t.begin(), t.end(),
                                 [](char ch) { return !IsGroupNameText(std::string(1, ch)); });
        };
        if (refused(text) > refused(before)) {
            m_groupCombo.SetText(before);
            plat::MessageBox(result.messages.front());
        }
        return;
    }
    // A longer name reaching the first edit at once (pasted) is cut to what
    // the 16-byte slot holds with its NUL.
    if (text.size() > Idx(FAV_NAME_LEN - 1)) {
        text.resize(Idx(FAV_NAME_LEN - 1));
        m_groupCombo.SetText(text);
    }
    if (!m_db.FavName(g))
        return;
    m_groupCombo.DeleteString(g);
    m_groupCombo.InsertString(g, text);
}
