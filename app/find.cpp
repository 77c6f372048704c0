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
    // Rows apart in a narrowed list are not places apart: the moves by row
    // wait until every channel shows again.
    const bool moves = !m_channels.IsFiltered();
    for (int id : {IDC_CH_UP, IDC_CH_DOWN, IDC_GO, IDC_MOVE_TO})
        Item(id).Enable(moves);
    if (!moves)
        ShowStatus(FIND_MOVES_HINT);
    else if (Item(IDC_STATUS).GetText() == FIND_MOVES_HINT)
        ShowStatus("");
}

void CMainDlg::ShowStatus(const std::string& text) {
    Item(IDC_STATUS).SetText(text);
}
