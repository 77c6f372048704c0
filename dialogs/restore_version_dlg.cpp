// SPDX-License-Identifier: GPL-3.0-or-later
// The Restore Version dialog: the list of versions and the choice.

#include "dialogs/restore_version_dlg.h"

#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"

// Lists the versions the caller put in m_rows and reports the choice as an index into them. Rows
// are inserted in the order of m_rows, so a list position is also a row index.
CRestoreVersionDlg::CRestoreVersionDlg(plat::Dialog* parent)
    : CDataDialog(res::DIALOG_150, parent) {}

void CRestoreVersionDlg::DoDataExchange(bool) {
    m_list = List(res::IDC_RV_LIST);
}

bool CRestoreVersionDlg::OnInitDialog() {
    // Must come first: the base call runs DoDataExchange, which binds m_list.
    CDataDialog::OnInitDialog();
    // Forgets the choice of an earlier opening, which a cancel would otherwise leave standing.
    m_chosen = -1;
    m_list.InsertColumn(0, "No", 40);
    m_list.InsertColumn(1, "Saved", 170);
    m_list.InsertColumn(2, "Channels", 80);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), std::to_string(i + 1));
        m_list.SetItemText(row, 1, m_rows[i].when);
        m_list.SetItemText(row, 2,
                           m_rows[i].channels < 0 ? "damaged" : std::to_string(m_rows[i].channels));
    }
    // The newest is what a person most often wants back.
    if (!m_rows.empty())
        m_list.SetItemState(0, plat::LVIS_SELECTED | plat::LVIS_FOCUSED,
                            plat::LVIS_SELECTED | plat::LVIS_FOCUSED);
    return true;
}

void CRestoreVersionDlg::OnOK() {
    // With no row selected this gives -1 and the dialog still closes with IDOK, so the caller must
    // test m_chosen before using it as an index.
    m_chosen = m_list.GetNextSelected(-1);
    EndDialog(plat::IDOK);
}
