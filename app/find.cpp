// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Find: a field over the channel list that narrows it to the
// channels whose name or SID holds the typed text.

#include "app/main_dlg.h"

#include "res/resource_ids.h"

using namespace res;

void CMainDlg::ShowFind() {
    Item(IDC_FIND_LABEL).Show(true);
    plat::Edit field = EditBox(IDC_FIND);
    field.Show(true);
    field.SetFocus();
    field.SetSel(0, -1);
}

void CMainDlg::CloseFind() {
    plat::Edit field = EditBox(IDC_FIND);
    field.SetText("");
    OnFindEdit();
    field.Show(false);
    Item(IDC_FIND_LABEL).Show(false);
    m_channelList.SetFocus();
}

void CMainDlg::OnFindEdit() {
    m_channels.SetFilter(EditBox(IDC_FIND).GetText());
    RefreshMoveItems();
}

void CMainDlg::RefreshMoveItems() {
    // Rows apart in a narrowed or header-sorted list are not places apart:
    // the moves by row wait until the rows stand in stored order again.
    // Notifications come by the thousand: only a change of the hint acts.
    const char* hint = m_channels.MovesByRowHint();
    if (hint == m_shownMovesHint)
        return;
    m_shownMovesHint = hint;
    const bool moves = m_channels.MovesByRowAllowed();
    for (int id : {IDC_CH_UP, IDC_CH_DOWN, IDC_GO, IDC_MOVE_TO})
        Item(id).Enable(moves);
    const std::string status = Item(IDC_STATUS).GetText();
    if (!moves)
        ShowStatus(hint);
    else if (status == FIND_MOVES_HINT || status == SORTED_MOVES_HINT)
        ShowStatus("");
}

void CMainDlg::ShowStatus(const std::string& text) {
    Item(IDC_STATUS).SetText(text);
}
