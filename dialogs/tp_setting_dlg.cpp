// SPDX-License-Identifier: GPL-3.0-or-later
// The TP Setting dialog: validation of the two numbers, then the record.

#include "dialogs/tp_setting_dlg.h"

#include "editing/tp_edits.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"
#include "platform/user_agent.h"

namespace {

// Loads one transponder record into the dialog and, on OK, sends the entered values to SetTp
// through the edit session, as one undo step. The polarization ticked at opening is remembered in
// m_openedMode, and OK passes a mode on only when the tick differs from it.
const TpRecord* Record(const ChannelTables& t, int tpNumber) {
    // TP numbers start at 1: number 1 is m_tps[0], while 0 and numbers past the table give null.
    if (tpNumber < 1 || tpNumber > static_cast<int>(t.m_tps.size()))
        return nullptr;
    return &t.m_tps[static_cast<std::size_t>(tpNumber - 1)];
}

} // namespace

CTpSettingDlg::CTpSettingDlg(EditSession& edits, plat::Dialog* parent)
    : CDataDialog(res::DIALOG_132, parent), m_edits(edits) {}

void CTpSettingDlg::DoDataExchange(bool save) {
    DDX_Text(save, res::IDC_TS_FREQ, m_freqText, 7);
    DDX_Text(save, res::IDC_TS_SYMBOL_RATE, m_symbolRateText, 7);
}

bool CTpSettingDlg::OnInitDialog() {
    CDataDialog::OnInitDialog();
    // Reset before the record is looked up, so a missing record does not leave the mode of an
    // earlier opening.
    m_openedMode = -1;
    const TpRecord* tp = Record(m_edits.Tables(), m_selTpNumber);
    if (!tp) {
        m_freqText.clear();
        m_symbolRateText.clear();
        UpdateData(false);
        return true;
    }
    // The record holds its numbers byte-swapped. The members must be filled before
    // UpdateData(false) copies them into the edits.
    m_freqText = std::to_string(ChannelDb::Swap16(tp->frequency));
    m_symbolRateText = std::to_string(ChannelDb::Swap16(tp->symbolRate));
    switch (ChannelDb::GetTpPolarization(tp->ModeWord())) {
    case 0:
        Btn(res::IDC_TS_VER).SetCheck(true);
        break;
    case 1:
        Btn(res::IDC_TS_HOR).SetCheck(true);
        break;
    case 2:
        Btn(res::IDC_TS_AUTO).SetCheck(true);
        break;
    default: // 3: none ticked
        break;
    }
    // Read back from the buttons, so polarization 3 gives -1 and any later tick counts as a
    // change.
    m_openedMode = TickedMode();
    UpdateData(false);
    return true;
}

int CTpSettingDlg::TickedMode() {
    if (Btn(res::IDC_TS_VER).GetCheck())
        return TP_MODE_VERTICAL;
    if (Btn(res::IDC_TS_HOR).GetCheck())
        return TP_MODE_HORIZONTAL;
    if (Btn(res::IDC_TS_AUTO).GetCheck())
        return TP_MODE_AUTOMATIC;
    return -1;
}

void CTpSettingDlg::OnOK() {
    UpdateData(true);
    TpSettings settings;
    settings.frequency = DecimalValue(EditBox(res::IDC_TS_FREQ).GetText());
    settings.symbolRate = DecimalValue(EditBox(res::IDC_TS_SYMBOL_RATE).GetText());
    // Setting the polarization also clears the mode's bits 5..4: only a
    // choice the user changed may do that.
    if (const int sel = TickedMode(); sel >= 0 && sel != m_openedMode)
        settings.mode = sel;
    // The numbers are checked before the record is looked for, as the box does.
    const bool present = Record(m_edits.Tables(), m_selTpNumber) != nullptr;
    const EditResult result = m_edits.Apply(SetTp, m_selTpNumber, settings);
    // A refusal leaves the dialog open with the typed text. front() needs at least one message,
    // which EditResult::Refusal supplies.
    if (result.refused) {
        plat::MessageBox(result.messages.front());
        return;
    }
    // Without a record the dialog still closes, but reports IDCANCEL.
    EndDialog(present ? plat::IDOK : plat::IDCANCEL);
}
