// SPDX-License-Identifier: GPL-3.0-or-later
// The Add Channel dialog: validation in field order, then the new record
// and its order entry.

#include "dialogs/add_channel_dlg.h"

#include "editing/channel_record_edits.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"
#include "platform/user_agent.h"

namespace {

// Collects a new channel's numbers and name, hands them to the edit session and closes on OK only
// when the session accepts. Each change of the name edit runs a character check that also copies
// the edits into the text members, so these hold unconfirmed input while the dialog is open.
// OnInitDialog therefore saves them first, and OnCancel puts them back.
constexpr int kNameMax = 14;

} // namespace

CAddChannelDlg::CAddChannelDlg(EditSession& edits, plat::Dialog* parent)
    : CDataDialog(res::DIALOG_141, parent), m_edits(edits) {
    OnNotification(res::IDC_AC_NAME, plat::Event::EditUpdate, [this](const plat::Notification&) {
        IsNameTextValid();
        return 0L;
    });
}

void CAddChannelDlg::DoDataExchange(bool save) {
    m_scrambleCheck = Btn(res::IDC_AC_SCRAMBLE);
    m_lockCheck = Btn(res::IDC_AC_LOCK);
    m_skipCheck = Btn(res::IDC_AC_SKIP);
    DDX_Text(save, res::IDC_AC_NAME, m_nameText, kNameMax);
    DDX_Text(save, res::IDC_AC_TP_NO, m_tpNoText, 7);
    DDX_Text(save, res::IDC_AC_SERVICE_ID, m_serviceIdText, 7);
    DDX_Text(save, res::IDC_AC_PCR_PID, m_pcrPidText, 7);
    DDX_Text(save, res::IDC_AC_VIDEO_PID, m_videoPidText, 7);
    DDX_Text(save, res::IDC_AC_AUDIO_PID, m_audioPidText, 7);
}

bool CAddChannelDlg::OnInitDialog() {
    // m_confirmed is matched by position alone, so this order must equal the one in OnCancel:
    // index 5 is the name in both.
    std::string* members[] = {&m_tpNoText,     &m_serviceIdText, &m_pcrPidText,
                              &m_videoPidText, &m_audioPidText,  &m_nameText};
    for (int i = 0; i < 6; ++i)
        m_confirmed[i] = *members[i];
    m_addedRecord = -1;
    m_addedOrderSlot = -1;
    CDataDialog::OnInitDialog();
    // The base call has just shown m_nameText, so this is the text that the first change is
    // compared with.
    m_nameBeforeChange = m_nameText;
    return true;
}

void CAddChannelDlg::OnCancel() {
    std::string* members[] = {&m_tpNoText,     &m_serviceIdText, &m_pcrPidText,
                              &m_videoPidText, &m_audioPidText,  &m_nameText};
    for (int i = 0; i < 6; ++i)
        *members[i] = m_confirmed[i];
    CDataDialog::OnCancel();
}

void CAddChannelDlg::OnOK() {
    NewChannel channel;
    channel.tpNumber = DecimalValue(EditBox(res::IDC_AC_TP_NO).GetText());
    channel.serviceId = DecimalValue(EditBox(res::IDC_AC_SERVICE_ID).GetText());
    channel.pcrPid = DecimalValue(EditBox(res::IDC_AC_PCR_PID).GetText());
    channel.videoPid = DecimalValue(EditBox(res::IDC_AC_VIDEO_PID).GetText());
    channel.audioPid = DecimalValue(EditBox(res::IDC_AC_AUDIO_PID).GetText());
    // Cuts by bytes, whatever the edit's own typing limit let through.
    channel.name = EditBox(res::IDC_AC_NAME).GetText().substr(0, kNameMax);
    channel.scrambled = m_scrambleCheck.GetCheck();
    channel.locked = m_lockCheck.GetCheck();
    int orderSlot = -1;
    const EditResult result = m_edits.Apply(AddChannel, channel, &orderSlot);
    // A refusal writes nothing and the input stays for another try.
    if (result.refused) {
        plat::MessageBox(result.messages.front());
        return;
    }
    // Relies on an accepted edit listing the new record first in touched.channels.
    m_addedRecord = result.touched.channels.front();
    m_addedOrderSlot = orderSlot;
    // The base copies the accepted texts into the members, which makes them the ones the next
    // opening saves and shows.
    CDataDialog::OnOK();
}

void CAddChannelDlg::IsNameTextValid() {
    // Refusal comes before the exchange, so the members receive the text that stays in the edit.
    RefuseNewNameChars(EditBox(res::IDC_AC_NAME), m_nameBeforeChange);
    UpdateData(true);
}
