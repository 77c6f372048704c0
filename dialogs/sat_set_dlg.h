#pragma once
// CSatSetDlg, the SAT SET dialog (template 134): the L.O. frequencies and
// the LNB settings of one satellite record of theDb, each a choice from a
// fixed list.

#include "dialogs/data_dialog.h"

#include "platform/controls.h"

#include <array>

// L.O. frequencies in MHz, in list order; "L.O. Freq:" offers the first 14,
// "L.O. Freq. Low:" all 15.
inline constexpr std::array<int, 15> LO_FREQ_TABLE = {5150,  5750,  9750,  10000, 10050,
                                                      10550, 10600, 10678, 10750, 11000,
                                                      11200, 11250, 11300, 11475, 0};

class CSatSetDlg : public CDataDialog {
public:
    explicit CSatSetDlg(plat::Dialog* parent = nullptr);

    // Input: the satellite number (index into theDb.m_sats), set before DoModal.
    int m_selSatNumber = 0;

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
};
