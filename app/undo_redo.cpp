// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Edit > Redo: the steps of the edit session taken back and
// done again, the lists showing the tables as they are after it.

#include "app/main_dlg.h"

#include "editing/fav_edits.h"
#include "res/resource_ids.h"
#include "views/list_rows.h"

#include <algorithm>
#include <cstring>

using namespace res;

void CMainDlg::OnUndo() {
    if (const EditStep* step = m_edits.Undo())
        ShowStep(*step);
    RefreshUndoItems();
    RefreshTitle();
}

void CMainDlg::OnRedo() {
    if (const EditStep* step = m_edits.Redo())
        ShowStep(*step);
    RefreshUndoItems();
    RefreshTitle();
}

void CMainDlg::StartHistory() {
    m_edits.History().Clear();
    RefreshUndoItems();
}

void CMainDlg::RefreshUndoItems() {
    // Notifications come by the thousand in a long move: the items change
    // only when the history has.
    if (!HasWindow() || m_shownRevision == m_edits.History().Revision() + 1)
        return;
    m_shownRevision = m_edits.History().Revision() + 1;
    struct Item {
        int command;
        std::string text;
        bool enabled;
    };
    const Item items[] = {
        {ID_EDIT_UNDO, "&" + m_edits.UndoText() + "\tCtrl+Z", m_edits.History().CanUndo()},
        {ID_EDIT_REDO, "&" + m_edits.RedoText() + "\tCtrl+Shift+Z", m_edits.History().CanRedo()},
    };
    bool changed = false;
    for (const Item& item : items) {
        if (GetMenuItemText(item.command) != item.text) {
            SetMenuItemText(item.command, item.text);
            changed = true;
        }
        if (IsMenuItemEnabled(item.command) != item.enabled) {
            EnableMenuItem(item.command, item.enabled);
            changed = true;
        }
    }
    if (changed)
        RedrawMenuBar();
}

void CMainDlg::ShowStep(const EditStep& step) {
    const Touched& touched = step.touched;
    m_state.loading = 1;
    if (step.changed & CHANGED_FAV_NAMES) {
        for (int g = 0; g < FAV_GROUPS; ++g) {
            const std::uint8_t* slot = theDb.FavName(g);
            const char* p = reinterpret_cast<const char*>(slot);
            m_favGroupCombo.DeleteString(g);
            m_favGroupCombo.InsertString(g, slot ? std::string(p, strnlen(p, FAV_NAME_LEN)) : "");
        }
    }
    // The group whose entries or name the step changed is the one shown.
    if (touched.favGroup >= 0 && touched.favGroup < FAV_GROUPS)
        m_state.favGroup = touched.favGroup;
    if (step.changed & (CHANGED_FAV_NAMES | CHANGED_FAVS))
        m_favGroupCombo.SetCurSel(m_state.favGroup);
    // The All Channels view leaves the TP list as it is; its counts and
    // records may have changed all the same.
    if (m_state.allChannelsMode && (step.changed & (CHANGED_TPS | CHANGED_CHANNELS)))
        m_tps.FillTpList(false);
    m_state.loading = 0;
    m_channels.RefillAfterEdit();

    const std::vector<int> rows = m_channels.RowsOfRecords(touched.channels);
    for (int r : rows)
        m_channelList.SetItemState(r, SELECTED_AND_FOCUSED, SELECTED_AND_FOCUSED);
    if (!rows.empty()) {
        m_channelList.EnsureVisible(rows.front());
        m_state.chClickedRow = rows.front();
    }

    const std::vector<int> listed = FavListingSlots(theDb, m_state.favGroup);
    int firstFav = -1;
    for (std::size_t r = 0; r < listed.size(); ++r)
        if (std::find(touched.favSlots.begin(), touched.favSlots.end(), listed[r]) !=
            touched.favSlots.end()) {
            m_favList.SetItemState(static_cast<int>(r), SELECTED_AND_FOCUSED, SELECTED_AND_FOCUSED);
            if (firstFav < 0)
                firstFav = static_cast<int>(r);
        }
    if (firstFav >= 0) {
        m_favList.EnsureVisible(firstFav);
        m_state.favClickedRow = firstFav;
    }

    for (int tp : touched.tps)
        for (int r = 0; r < m_tpList.GetItemCount(); ++r)
            if (m_tpList.GetItemData(r) == tp) {
                m_tpList.EnsureVisible(r);
                break;
            }
    UpdateChannelCountLabel();
    // The list is in stored order again: the moves by row act.
    RefreshMoveItems();
}
