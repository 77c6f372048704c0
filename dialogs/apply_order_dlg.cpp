// SPDX-License-Identifier: GPL-3.0-or-later
// The Apply Order dialog: the options of applying a reference order.

#include "dialogs/apply_order_dlg.h"

#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"

// Shows the options for applying a reference order and reads them back on OK. The caller's
// m_options sets the first state of the controls and is written again only in OnOK.
CApplyOrderDlg::CApplyOrderDlg(plat::Dialog* parent) : CDataDialog(res::DIALOG_152, parent) {}

bool CApplyOrderDlg::OnInitDialog() {
    CDataDialog::OnInitDialog();
    Item(res::IDC_AO_FROM).SetText("The order of " + m_from + " for the channels it holds.");
    // Both buttons are set from the one flag, so they start as opposites.
    Btn(res::IDC_AO_END).SetCheck(!m_options.unmatchedFirst);
    Btn(res::IDC_AO_START).SetCheck(m_options.unmatchedFirst);
    Btn(res::IDC_AO_FAVOURITES).SetCheck(m_hasGroups && m_options.favourites);
    Item(res::IDC_AO_FAVOURITES).Enable(m_hasGroups);
    return true;
}

void CApplyOrderDlg::OnOK() {
    m_options.unmatchedFirst = Btn(res::IDC_AO_START).GetCheck();
    // Masked again, so a reference without groups turns favourites off even if the caller had set
    // it.
    m_options.favourites = m_hasGroups && Btn(res::IDC_AO_FAVOURITES).GetCheck();
    EndDialog(plat::IDOK);
}
