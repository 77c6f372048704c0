// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CChannelSettingDlg, the Channel Setting dialog (template 133): shows one
// channel record and lets the user change its name and parental lock; every
// other field is shown disabled and written back as shown, by OK through the
// editing layer (SetChannel).

#include "dialogs/data_dialog.h"

#include "editing/edit_session.h"

#include <string>

class CChannelSettingDlg : public CDataDialog {
public:
    explicit CChannelSettingDlg(EditSession& edits, plat::Dialog* parent = nullptr);

    // Input: the index of the record in m_channels, set before DoModal.
    int m_editChannel = 0;

    // Text members, reloaded from the record at every opening.
    std::string m_serviceIdText;
    std::string m_pmtPidText;
    std::string m_pcrPidText;
    std::string m_vpidText;
    std::string m_apidText;
    std::string m_nameText;

    bool OnInitDialog() override;
    void OnOK() override;
    // The name check at every change of the name edit: a character outside
    // the rule is refused, the rest of the name stays.
    void IsNameTextValid();

protected:
    void DoDataExchange(bool saveAndValidate) override;

private:
    EditSession& m_edits;
    // The name as stored and as its edit showed it at the opening: a name
    // confirmed unchanged goes back as the stored bytes.
    std::string m_storedName;
    std::string m_shownName;
    std::string m_nameBeforeChange; // the name edit's text before the latest change
};
