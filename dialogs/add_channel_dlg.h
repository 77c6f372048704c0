// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CAddChannelDlg, the Add Channel dialog (template 141): a new channel's
// numbers and name, added by OK through the editing layer (AddChannel).

#include "dialogs/data_dialog.h"

#include "editing/edit_session.h"

#include "platform/controls.h"

#include <string>

class CAddChannelDlg : public CDataDialog {
public:
    explicit CAddChannelDlg(EditSession& edits, plat::Dialog* parent = nullptr);

    // The texts last confirmed with OK, shown again at the next opening.
    std::string m_tpNoText;
    std::string m_serviceIdText;
    std::string m_pcrPidText;
    std::string m_videoPidText;
    std::string m_audioPidText;
    std::string m_nameText;
    plat::Button m_scrambleCheck;
    plat::Button m_lockCheck;
    plat::Button m_skipCheck; // shown only; nothing stores it

    // After IDOK: the channel record written, and the order place that
    // lists it (-1 when the order list had no empty place).
    int m_addedRecord = -1;
    int m_addedOrderSlot = -1;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The name check at every change of the name edit: a character outside
    // the rule is refused, the rest of the name stays.
    void IsNameTextValid();

protected:
    void DoDataExchange(bool saveAndValidate) override;

private:
    EditSession& m_edits;
    // The confirmed texts while the dialog is open: the name check copies
    // every control into the members, and a cancelled dialog puts them back.
    std::string m_confirmed[6];
    std::string m_nameBeforeChange;
};
