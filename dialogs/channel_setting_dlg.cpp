// SPDX-License-Identifier: GPL-3.0-or-later
// The Channel Setting dialog: the record into the controls, and the name,
// the lock and the shown values back into the record.

#include "dialogs/channel_setting_dlg.h"

#include "editing/channel_record_edits.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <cstring>

// Fills the controls from one channel record and on OK hands their values back to the edit session
// as one set. The record is looked up by m_editChannel at opening and again on OK: when it is
// missing, the first shows empty texts and the second closes as a cancel. The name is held both as
// stored and as the edit showed it, which lets OnOK tell an untouched name from a changed one.
CChannelSettingDlg::CChannelSettingDlg(EditSession& edits, plat::Dialog* parent)
    : CDataDialog(res::DIALOG_133, parent), m_edits(edits) {
    OnNotification(res::IDC_CS_NAME, plat::Event::EditUpdate, [this](const plat::Notification&) {
        IsNameTextValid();
        return 0L;
    });
}

void CChannelSettingDlg::DoDataExchange(bool save) {
    DDX_Text(save, res::IDC_CS_SERVICE_ID, m_serviceIdText, 7);
    DDX_Text(save, res::IDC_CS_PMT_PID, m_pmtPidText, 7);
    DDX_Text(save, res::IDC_CS_PCR_PID, m_pcrPidText, 7);
    DDX_Text(save, res::IDC_CS_VPID, m_vpidText, 7);
    DDX_Text(save, res::IDC_CS_APID, m_apidText, 7);
    DDX_Text(save, res::IDC_CS_NAME, m_nameText, 14);
}

bool CChannelSettingDlg::OnInitDialog() {
    CDataDialog::OnInitDialog();
    // Cleared before the lookup, so a missing record leaves no name from an earlier opening.
    m_storedName.clear();
    m_shownName.clear();
    const ChannelRecord* rec = m_edits.Tables().Channel(m_editChannel);
    if (!rec) {
        for (std::string* m : {&m_serviceIdText, &m_pmtPidText, &m_pcrPidText, &m_vpidText,
                               &m_apidText, &m_nameText})
            m->clear();
        // The base call has already shown the members' old texts, so the emptied ones must be sent
        // to the controls again.
        UpdateData(false);
        return true;
    }
    m_serviceIdText = std::to_string(ChannelDb::Swap16(rec->serviceId));
    m_pmtPidText = std::to_string(ChannelDb::Swap16(rec->pmtPid));
    m_pcrPidText = std::to_string(ChannelDb::Swap16(rec->pcrPid));
    m_vpidText = std::to_string(ChannelDb::Swap16(rec->videoPid));
    m_apidText = std::to_string(ChannelDb::Swap16(rec->audioPid));

    const int type = ChannelDb::GetChannelFlag(rec->flags, CHF_SERVICE_TYPE);
    // A type other than 1 or 2 leaves both buttons clear; OnOK then does not set serviceType.
    Btn(res::IDC_CS_TV).SetCheck(type == 1);
    Btn(res::IDC_CS_RADIO).SetCheck(type == 2);
    const int scrambled = ChannelDb::GetChannelFlag(rec->flags, CHF_SCRAMBLED);
    Btn(res::IDC_CS_SCRAMBLED).SetCheck(scrambled == 1);
    Btn(res::IDC_CS_FREE).SetCheck(scrambled == 0);
    Btn(res::IDC_CS_LOCK).SetCheck(ChannelDb::GetChannelFlag(rec->flags, CHF_LOCKED) != 0);

    // The length is bounded, so a name that fills its whole field without an ending zero is still
    // read correctly.
    m_nameText.assign(rec->name, strnlen(rec->name, CHANNEL_NAME_LEN));
    m_storedName = m_nameText;
    UpdateData(false);
    // Read back from the control, not copied from m_nameText, so that OnOK compares edit text with
    // edit text and a difference made by the display alone does not count as a change.
    m_shownName = EditBox(res::IDC_CS_NAME).GetText();
    m_nameBeforeChange = m_shownName;
    // Selected, so that typing replaces it.
    EditBox(res::IDC_CS_NAME).SetFocus();
    EditBox(res::IDC_CS_NAME).SetSel(0, -1);
    return true;
}

void CChannelSettingDlg::OnOK() {
    UpdateData(true);
    if (!m_edits.Tables().Channel(m_editChannel)) {
        EndDialog(plat::IDCANCEL);
        return;
    }
    ChannelSettings settings;
    settings.serviceId = DecimalValue(EditBox(res::IDC_CS_SERVICE_ID).GetText());
    settings.pmtPid = DecimalValue(EditBox(res::IDC_CS_PMT_PID).GetText());
    settings.pcrPid = DecimalValue(EditBox(res::IDC_CS_PCR_PID).GetText());
    settings.videoPid = DecimalValue(EditBox(res::IDC_CS_VPID).GetText());
    settings.audioPid = DecimalValue(EditBox(res::IDC_CS_APID).GetText());
    settings.name = EditBox(res::IDC_CS_NAME).GetText();
    // An edit that still holds the opening text sends the stored bytes; after a change of even one
    // letter, the edit's own text goes instead.
    if (settings.name == m_shownName)
        settings.name = m_storedName;
    if (Btn(res::IDC_CS_TV).GetCheck())
        settings.serviceType = 1;
    else if (Btn(res::IDC_CS_RADIO).GetCheck())
        settings.serviceType = 2;
    if (Btn(res::IDC_CS_SCRAMBLED).GetCheck())
        settings.scrambled = 1;
    else if (Btn(res::IDC_CS_FREE).GetCheck())
        settings.scrambled = 0;
    settings.locked = Btn(res::IDC_CS_LOCK).GetCheck();
    m_edits.Apply(SetChannel, m_editChannel, settings);
    EndDialog(plat::IDOK);
}

void CChannelSettingDlg::IsNameTextValid() {
    // May put the previous text back, so it has to run before the members are read from the edits.
    RefuseNewNameChars(EditBox(res::IDC_CS_NAME), m_nameBeforeChange);
    UpdateData(true);
}
