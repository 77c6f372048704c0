// SPDX-License-Identifier: GPL-3.0-or-later
// The satellite rows' highlight, cleared when the channel list shows every
// satellite's channels.

#include "app/main_dlg.h"

#include "platform/types.h"

void CMainDlg::ClearListHighlights() {
    // The TP row stays selected: TP Delete acts on it in every view.
    for (int r = m_satList.GetNextSelected(-1); r >= 0; r = m_satList.GetNextSelected(r))
        m_satList.SetItemState(r, 0, plat::LVIS_SELECTED);
}
