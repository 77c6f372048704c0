// SPDX-License-Identifier: GPL-3.0-or-later
// The Add Transponder dialog: validation in field order, then the new slot.

#include "dialogs/add_tp_dlg.h"

#include "editing/tp_edits.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/user_agent.h"

CAddTpDlg::CAddTpDlg(EditSession& edits, plat::Dialog* parent)
    : CDataDialog(res::DIALOG_143, parent), m_edits(edits) {}

void CAddTpDlg::DoDataExchange(bool save) {
    DDX_Text(save, res::IDC_AT_SAT_NO, m_satNoText, 7);
    DDX_Text(save, res::IDC_AT_FREQ, m_freqText, 7);
    m_polarityCombo = Combo(res::IDC_AT_POLARITY);
    DDX_Text(save, res::IDC_AT_SYMBOL_RATE, m_symbolRateText, 7);
}

bool CAddTpDlg::OnInitDialog() {
    // Reset at each opening, so a cancelled dialog does not report the slot of an earlier one.
    m_addedSlot = -1;
    return CDataDialog::OnInitDialog();
}

void CAddTpDlg::OnOK() {
    NewTp tp;
    tp.sat = DecimalValue(EditBox(res::IDC_AT_SAT_NO).GetText());
    tp.frequency = DecimalValue(EditBox(res::IDC_AT_FREQ).GetText());
    tp.symbolRate = DecimalValue(EditBox(res::IDC_AT_SYMBOL_RATE).GetText());
    tp.polarization = m_polarityCombo.GetCurSel();
    const EditResult result = m_edits.Apply(AddTp, tp);
    // A refusal writes nothing and the input stays for another try.
    if (result.refused) {
        plat::MessageBox(result.messages.front());
        return;
    }
    m_addedSlot = result.touched.tps.front() - 1;
    CDataDialog::OnOK();
}
