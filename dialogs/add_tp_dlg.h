// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CAddTpDlg, the Add Transponder dialog (template 143): a new transponder's
// satellite number, frequency and symbol rate, added by OK through the
// editing layer (AddTp).

#include "dialogs/data_dialog.h"

#include "editing/edit_session.h"

#include "platform/controls.h"

#include <string>

class CAddTpDlg : public CDataDialog {
public:
    explicit CAddTpDlg(EditSession& edits, plat::Dialog* parent = nullptr);

    // The texts last confirmed with OK, shown again at the next opening.
    std::string m_satNoText;
    std::string m_freqText;
    std::string m_symbolRateText;
    plat::ComboBox m_polarityCombo; // "Vertical", "Horizontal", "Auto"; opens unchosen

    // After IDOK: the slot written (its TP number is m_addedSlot + 1).
    int m_addedSlot = -1;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(bool saveAndValidate) override;

private:
    EditSession& m_edits;
};
