// The TP Setting dialog: validation of the two numbers, then the record.

#include "dialogs/tp_setting_dlg.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"
#include "platform/user_agent.h"

namespace {

// Edits the frequency, symbol rate and polarity of one transponder record. TP numbers start at 1,
// so number 1 is m_tps[0], and a number outside the table gives null. OnInitDialog then shows
// empty edits, while OnOK ends the dialog as a cancel once the typed numbers have passed their
// checks. Each opening reloads the texts from the record, so abandoned edits do not return.
TpRecord* Record(int tpNumber) {
    if (tpNumber < 1 || tpNumber > static_cast<int>(theDb.m_tps.size()))
        return nullptr;
    return &theDb.m_tps[static_cast<std::size_t>(tpNumber - 1)];
}

} // namespace

CTpSettingDlg::CTpSettingDlg(plat::Dialog* parent) : CDataDialog(res::DIALOG_132, parent) {}

void CTpSettingDlg::DoDataExchange(bool save) {
    DDX_Text(save, res::IDC_TS_FREQ, m_freqText, 7);
    DDX_Text(save, res::IDC_TS_SYMBOL_RATE, m_symbolRateText, 7);
}

bool CTpSettingDlg::OnInitDialog() {
    // This first pass still shows the previous opening's texts; the UpdateData calls below replace
    // them.
    CDataDialog::OnInitDialog();
    const TpRecord* tp = Record(m_selTpNumber);
    if (!tp) {
        m_freqText.clear();
        m_symbolRateText.clear();
        UpdateData(false);
        return true;
    }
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
    UpdateData(false);
    return true;
}

void CTpSettingDlg::OnOK() {
    UpdateData(true);
    // The bounds are inclusive, whatever the messages write.
    const int freq = DecimalValue(EditBox(res::IDC_TS_FREQ).GetText());
    // An empty edit reads as 0 and is refused here. Both numbers are checked before the record is
    // touched, so a refusal changes nothing, and both upper bounds fit the 16-bit fields.
    if (freq < 940 || freq > 14000) {
        plat::MessageBox("940 < Freq < 14000");
        return;
    }
    const int symbolRate = DecimalValue(EditBox(res::IDC_TS_SYMBOL_RATE).GetText());
    if (symbolRate < 1000 || symbolRate > 45000) {
        plat::MessageBox("1000 < SymbolRate < 45000");
        return;
    }
    TpRecord* tp = Record(m_selTpNumber);
    if (!tp) {
        EndDialog(plat::IDCANCEL);
        return;
    }
    tp->symbolRate = ChannelDb::Swap16(static_cast<std::uint16_t>(symbolRate));
    tp->frequency = ChannelDb::Swap16(static_cast<std::uint16_t>(freq));
    // Stays -1 when no polarity is ticked, as happens for a stored value of 3. The mode word is
    // then left unwritten and keeps that value.
    int sel = -1;
    if (Btn(res::IDC_TS_VER).GetCheck())
        sel = TP_MODE_VERTICAL;
    else if (Btn(res::IDC_TS_HOR).GetCheck())
        sel = TP_MODE_HORIZONTAL;
    else if (Btn(res::IDC_TS_AUTO).GetCheck())
        sel = TP_MODE_AUTOMATIC;
    if (sel >= 0)
        tp->SetModeWord(ChannelDb::SetTpMode(tp->ModeWord(), sel));
    EndDialog(plat::IDOK);
}
