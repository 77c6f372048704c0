// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSatSetDlg, the SAT SET dialog (template 134): the L.O. frequencies and
// the LNB settings of one satellite record, each a choice from a fixed
// list, changed by OK through the editing layer (SetSat).

#include "dialogs/data_dialog.h"

#include "editing/edit_session.h"
#include "editing/lo_freq_table.h"

#include "platform/controls.h"

class CSatSetDlg : public CDataDialog {
public:
    explicit CSatSetDlg(EditSession& edits, plat::Dialog* parent = nullptr);

    // Input: the satellite number (index into m_sats), set before DoModal.
    int m_selSatNumber = 0;
    // Its name as listed (stored bytes), for the caption: which satellite
    // the settings are for.
    std::string m_satName;

    plat::ComboBox m_lnbTypeCombo;
    plat::ComboBox m_loFreqLowCombo;
    plat::ComboBox m_loFreqCombo;
    plat::ComboBox m_diseqcCombo;
    plat::ComboBox m_switchCombo;
    plat::Button m_tone22kCheck;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(bool saveAndValidate) override;

private:
    EditSession& m_edits;
};
