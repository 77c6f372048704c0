// The Add Transponder dialog: validation in field order, then the new slot.

#include "dialogs/add_tp_dlg.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/user_agent.h"

#include <algorithm>

// Checks the satellite number, frequency and symbol rate in turn, then writes them into the first
// TP slot whose frequency is 0. A failed check or a full table returns before theDb is touched and
// leaves the dialog open. Only a completed write reaches the base class's OnOK, which copies the
// texts into the members and closes.
CAddTpDlg::CAddTpDlg(plat::Dialog* parent) : CDataDialog(res::DIALOG_143, parent) {}

void CAddTpDlg::DoDataExchange(bool save) {
    DDX_Text(save, res::IDC_AT_SAT_NO, m_satNoText, 7);
    DDX_Text(save, res::IDC_AT_FREQ, m_freqText, 7);
    m_polarityCombo = Combo(res::IDC_AT_POLARITY);
    DDX_Text(save, res::IDC_AT_SYMBOL_RATE, m_symbolRateText, 7);
}

bool CAddTpDlg::OnInitDialog() {
    // Reset at each opening, so a cancelled dialog does not report the slot of an earlier one.
    m_addedSlot = -1;
    return CDataDialog::OnInitDialog();
}

void CAddTpDlg::OnOK() {
    // The bounds are inclusive, whatever the messages write.
    const int sat = DecimalValue(EditBox(res::IDC_AT_SAT_NO).GetText());
    if (sat < 0 || sat > 60000) {
        plat::MessageBox("0 < Sat ID< 60000");
        return;
    }
    const int freq = DecimalValue(EditBox(res::IDC_AT_FREQ).GetText());
    if (freq < 940 || freq > 14000) {
        plat::MessageBox("940 < freq < 14000");
        return;
    }
    const int symbolRate = DecimalValue(EditBox(res::IDC_AT_SYMBOL_RATE).GetText());
    if (symbolRate < 1000 || symbolRate > 45000) {
        plat::MessageBox("1000 < Sym_Rate < 45000");
        return;
    }

    int slot = -1;
    const int slots = std::min<int>(MAX_TPS, static_cast<int>(theDb.m_tps.size()));
    // Frequency 0 means free. The check above demands at least 940, so a slot written here is not
    // taken again by the next addition.
    for (int i = 0; i < slots && slot < 0; ++i)
        if (theDb.m_tps[static_cast<std::size_t>(i)].frequency == 0)
            slot = i;
    if (slot < 0) {
        // Every slot holds a frequency: nothing is written and the input stays.
        plat::MessageBox("No free TP slot: delete a TP first");
        return;
    }

    TpRecord& tp = theDb.m_tps[static_cast<std::size_t>(slot)];
    tp.symbolRate = ChannelDb::Swap16(static_cast<std::uint16_t>(symbolRate));
    tp.frequency = ChannelDb::Swap16(static_cast<std::uint16_t>(freq));
    tp.satIndex = static_cast<std::uint8_t>(sat & 0xFF);
    tp.reserved5 = 0;
    // The mode word starts from what the slot already holds, and each SetTpMode call takes the
    // result of the one before.
    std::uint16_t mode = tp.ModeWord();
    // No polarity chosen keeps the slot's own.
    if (int pol = m_polarityCombo.GetCurSel(); pol >= 0 && pol <= 2)
        mode = ChannelDb::SetTpMode(mode, pol);
    // Selectors 4 to 8 are applied to every new slot, whatever polarity was chosen; 0 to 2 are the
    // polarities.
    for (int sel = 4; sel <= 8; ++sel)
        mode = ChannelDb::SetTpMode(mode, sel);
    tp.SetModeWord(mode);
    m_addedSlot = slot;
    CDataDialog::OnOK();
}
