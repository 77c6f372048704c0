// SPDX-License-Identifier: GPL-3.0-or-later
// The SAT SET dialog: the record's fields as list choices and back. A list
// left without a choice keeps its field's stored value.

#include "dialogs/sat_set_dlg.h"

#include "editing/tp_edits.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"

#include <string>

namespace {

const SatelliteRecord* Record(const ChannelTables& t, int i) {
    if (i < 0 || i >= static_cast<int>(t.m_sats.size()))
        return nullptr;
    return &t.m_sats[static_cast<std::size_t>(i)];
}

// The lowest index of 0..13 whose value is mhz; 14 when none is.
int LoFreqIndex(int mhz) {
    for (int k = 0; k < 14; ++k)
        if (LO_FREQ_TABLE[static_cast<std::size_t>(k)] == mhz)
            return k;
    return 14;
}

} // namespace

CSatSetDlg::CSatSetDlg(EditSession& edits, plat::Dialog* parent)
    : CDataDialog(res::DIALOG_134, parent), m_edits(edits) {}

void CSatSetDlg::DoDataExchange(bool) {
    m_lnbTypeCombo = Combo(res::IDC_SS_LNB_TYPE);
    m_loFreqLowCombo = Combo(res::IDC_SS_LO_FREQ_LOW);
    m_loFreqCombo = Combo(res::IDC_SS_LO_FREQ);
    m_diseqcCombo = Combo(res::IDC_SS_DISEQC);
    m_switchCombo = Combo(res::IDC_SS_SWITCH);
    m_tone22kCheck = Btn(res::IDC_SS_22KHZ);
}

bool CSatSetDlg::OnInitDialog() {
    CDataDialog::OnInitDialog();
    for (std::size_t k = 0; k < LO_FREQ_TABLE.size(); ++k) {
        m_loFreqLowCombo.AddString(std::to_string(LO_FREQ_TABLE[k]));
        if (k < 14)
            m_loFreqCombo.AddString(std::to_string(LO_FREQ_TABLE[k]));
    }
    const SatelliteRecord* sat = Record(m_edits.Tables(), m_selSatNumber);
    if (!sat)
        return true;
    std::string caption =
        std::string(Template().caption) + " \u2013 satellite " + std::to_string(m_selSatNumber);
    if (!m_satName.empty()) {
        // The name's bytes are the box's 8-bit code page, shown one byte per
        // character as the lists show them.
        caption += " ";
        for (unsigned char b : m_satName) {
            if (b < 0x80) {
                caption += static_cast<char>(b);
            } else {
                caption += static_cast<char>(0xC0 | (b >> 6));
                caption += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
    }
    SetCaption(caption);
    // Index 14 is past the items of "L.O. Freq:", which then shows no choice,
    // and the value 0 in "L.O. Freq. Low:".
    m_loFreqCombo.SetCurSel(LoFreqIndex(ChannelDb::Swap16(sat->loFreq)));
    m_loFreqLowCombo.SetCurSel(LoFreqIndex(ChannelDb::Swap16(sat->loFreqLow)));
    m_lnbTypeCombo.SetCurSel(ChannelDb::GetSatLnbField(sat->lnbConfig, SAT_LNB_TYPE));
    m_switchCombo.SetCurSel(ChannelDb::GetSatLnbField(sat->lnbConfig, SAT_SWITCH_0_12V));
    m_diseqcCombo.SetCurSel(ChannelDb::GetSatLnbField(sat->lnbConfig, SAT_DISEQC_MODE));
    m_tone22kCheck.SetCheck(ChannelDb::GetSatLnbField(sat->lnbConfig, SAT_TONE_22K) != 0);
    return true;
}

void CSatSetDlg::OnOK() {
    if (!Record(m_edits.Tables(), m_selSatNumber)) {
        EndDialog(plat::IDCANCEL);
        return;
    }
    SatSettings settings;
    settings.loFreq = m_loFreqCombo.GetCurSel();
    settings.loFreqLow = m_loFreqLowCombo.GetCurSel();
    settings.lnbType = m_lnbTypeCombo.GetCurSel();
    settings.switch012V = m_switchCombo.GetCurSel();
    settings.diseqc = m_diseqcCombo.GetCurSel();
    settings.tone22k = m_tone22kCheck.GetCheck();
    m_edits.Apply(SetSat, m_selSatNumber, settings);
    EndDialog(plat::IDOK);
}
