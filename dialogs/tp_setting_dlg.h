// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CTpSettingDlg, the TP Setting dialog (template 132): the frequency, the
// symbol rate and the polarization of one transponder record, changed by OK
// through the editing layer (SetTp).

#include "dialogs/data_dialog.h"

#include "editing/edit_session.h"

#include <string>

class CTpSettingDlg : public CDataDialog {
public:
    explicit CTpSettingDlg(EditSession& edits, plat::Dialog* parent = nullptr);

    // Input: the TP number (slot + 1), set before DoModal.
    int m_selTpNumber = 0;

    // Text members, reloaded from the record at every opening.
    std::string m_freqText;
    std::string m_symbolRateText;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(bool saveAndValidate) override;

private:
    EditSession& m_edits;
    // The polarization ticked (a TP_MODE_ value, -1 for none): now, and as
    // the dialog opened.
    int TickedMode();
    int m_openedMode = -1;
};
