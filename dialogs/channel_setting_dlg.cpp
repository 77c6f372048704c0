// The Channel Setting dialog: the record into the controls, and the name,
// the lock and the shown values back into the record.

#include "dialogs/channel_setting_dlg.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <cstring>

namespace {

// Loads one channel record into the controls at the opening and writes it back on OK, with numbers
// passing through Swap16 in both directions. OnInitDialog and OnOK each look the record up by
// m_editChannel; without one the dialog opens blank, and OK ends it as a cancel. The name is
// remembered in two forms at the opening, so that OnOK can tell an edited name from an untouched
// one.
std::uint16_t Stored(int value) {
    return ChannelDb::Swap16(static_cast<std::uint16_t>(value));
}

} // namespace

CChannelSettingDlg::CChannelSettingDlg(plat::Dialog* parent)
    : CDataDialog(res::DIALOG_133, parent) {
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
    // The base class binds the controls with the members of the previous opening; the UpdateData
    // calls below then replace those texts with the record's own.
    CDataDialog::OnInitDialog();
    m_storedName.clear();
    m_shownName.clear();
    const ChannelRecord* rec = theDb.Channel(m_editChannel);
    if (!rec) {
        for (std::string* m : {&m_serviceIdText, &m_pmtPidText, &m_pcrPidText, &m_vpidText,
                               &m_apidText, &m_nameText})
            m->clear();
        UpdateData(false);
        return true;
    }
    m_serviceIdText = std::to_string(ChannelDb::Swap16(rec->serviceId));
    m_pmtPidText = std::to_string(ChannelDb::Swap16(rec->pmtPid));
    m_pcrPidText = std::to_string(ChannelDb::Swap16(rec->pcrPid));
    m_vpidText = std::to_string(ChannelDb::Swap16(rec->videoPid));
    m_apidText = std::to_string(ChannelDb::Swap16(rec->audioPid));

    const int type = ChannelDb::GetChannelFlag(rec->flags, CHF_SERVICE_TYPE);
    // A type other than 1 or 2 ticks neither button. OnOK then finds neither set and leaves the
    // stored type alone.
    Btn(res::IDC_CS_TV).SetCheck(type == 1);
    Btn(res::IDC_CS_RADIO).SetCheck(type == 2);
    const int scrambled = ChannelDb::GetChannelFlag(rec->flags, CHF_SCRAMBLED);
    Btn(res::IDC_CS_SCRAMBLED).SetCheck(scrambled == 1);
    Btn(res::IDC_CS_FREE).SetCheck(scrambled == 0);
    Btn(res::IDC_CS_LOCK).SetCheck(ChannelDb::GetChannelFlag(rec->flags, CHF_LOCKED) != 0);

    // A name that fills the whole field has no NUL, so the length is bounded by the field size.
    m_nameText.assign(rec->name, strnlen(rec->name, CHANNEL_NAME_LEN));
    m_storedName = m_nameText;
    UpdateData(false);
    // Read back only after UpdateData has filled the edit, because the control may return the text
    // in a different form from the stored bytes.
    m_shownName = EditBox(res::IDC_CS_NAME).GetText();
    return true;
}

void CChannelSettingDlg::OnOK() {
    UpdateData(true);
    ChannelRecord* rec = theDb.Channel(m_editChannel);
    // Returns before any write; the caller sees IDCANCEL although the user pressed OK.
    if (!rec) {
        EndDialog(plat::IDCANCEL);
        return;
    }
    // The edits are disabled: these are the values shown.
    rec->serviceId = Stored(DecimalValue(EditBox(res::IDC_CS_SERVICE_ID).GetText()));
    rec->pmtPid = Stored(DecimalValue(EditBox(res::IDC_CS_PMT_PID).GetText()));
    rec->pcrPid = Stored(DecimalValue(EditBox(res::IDC_CS_PCR_PID).GetText()));
    rec->videoPid = Stored(DecimalValue(EditBox(res::IDC_CS_VPID).GetText()));
    rec->audioPid = Stored(DecimalValue(EditBox(res::IDC_CS_APID).GetText()));

    std::string name = EditBox(res::IDC_CS_NAME).GetText();
    // Comparing with the shown text, not the stored one, keeps an untouched name byte for byte,
    // even where the edit displays it differently.
    if (name == m_shownName)
        name = m_storedName;
    if (name.size() > CHANNEL_NAME_LEN)
        name.resize(CHANNEL_NAME_LEN);
    // The NUL only when the name is shorter than the field; the bytes behind
    // it keep theirs.
    std::memcpy(rec->name, name.data(), name.size());
    // A name of exactly CHANNEL_NAME_LEN bytes fills the field and gets no NUL, which would land
    // one byte past its end.
    if (name.size() < CHANNEL_NAME_LEN)
        rec->name[name.size()] = '\0';

    std::uint8_t flags = rec->flags;
    // Each pair is tested button by button, so a pair with nothing ticked keeps its stored flag.
    // The lock is a single check box and is written either way.
    if (Btn(res::IDC_CS_TV).GetCheck())
        flags = ChannelDb::SetChannelFlag(flags, CHF_SERVICE_TYPE, 1);
    else if (Btn(res::IDC_CS_RADIO).GetCheck())
        flags = ChannelDb::SetChannelFlag(flags, CHF_SERVICE_TYPE, 2);
    if (Btn(res::IDC_CS_SCRAMBLED).GetCheck())
        flags = ChannelDb::SetChannelFlag(flags, CHF_SCRAMBLED, 1);
    else if (Btn(res::IDC_CS_FREE).GetCheck())
        flags = ChannelDb::SetChannelFlag(flags, CHF_SCRAMBLED, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_LOCKED, Btn(res::IDC_CS_LOCK).GetCheck() ? 1 : 0);
    rec->flags = flags;
    EndDialog(plat::IDOK);
}

void CChannelSettingDlg::IsNameTextValid() {
    UpdateData(true);
    // One disallowed character, such as the hyphen in "News-1", empties the whole edit. The other
    // texts were just read from their controls, so writing them back changes nothing.
    if (IsNameTextAllowed(m_nameText))
        return;
    plat::MessageBox("Number or alphabet");
    m_nameText.clear();
    UpdateData(false);
}
