// The Add Channel dialog: validation in field order, then the new record
// and its order entry.

#include "dialogs/add_channel_dlg.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <algorithm>
#include <cstring>

namespace {

// Tests five numbers against their ranges in table order, then fills the first free record of
// theDb and lists it in the first empty order place. Nothing in theDb changes until every check
// has passed and a free record is found. The text members carry the input from one opening to the
// next: OnInitDialog snapshots them, the name check overwrites them during typing, and OnCancel
// restores them.
struct Check {
    int id;
    int low, high; // inclusive
    const char* message;
};

// In the order they are checked; the messages are the box's own wording.
const Check kChecks[] = {
    {res::IDC_AC_TP_NO, 1, 1399, "0 < TP NO < 1200 NO"},
    {res::IDC_AC_SERVICE_ID, 1, 59999, "0 < ServiceID < 60000 "},
    {res::IDC_AC_PCR_PID, 1, 59999, "0 < PCR PID < 60000"},
    {res::IDC_AC_VIDEO_PID, 1, 59999, "0 < Video PID < 60000"},
    {res::IDC_AC_AUDIO_PID, 1, 59999, "0 < Audio PID < 60000"},
};

// Serves both as the typing limit of the name edit and as the cut made before the name is copied
// into the record.
constexpr int kNameMax = 14;

} // namespace

CAddChannelDlg::CAddChannelDlg(plat::Dialog* parent) : CDataDialog(res::DIALOG_141, parent) {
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
    std::string* members[] = {&m_tpNoText,     &m_serviceIdText, &m_pcrPidText,
                              &m_videoPidText, &m_audioPidText,  &m_nameText};
    // Copied before the base class fills the controls, so the snapshot holds the texts as the last
    // opening left them. Place i must name the same member here and in OnCancel.
    for (int i = 0; i < 6; ++i)
        m_confirmed[i] = *members[i];
    m_addedRecord = -1;
    m_addedOrderSlot = -1;
    return CDataDialog::OnInitDialog();
}

void CAddChannelDlg::OnCancel() {
    std::string* members[] = {&m_tpNoText,     &m_serviceIdText, &m_pcrPidText,
                              &m_videoPidText, &m_audioPidText,  &m_nameText};
    for (int i = 0; i < 6; ++i)
        *members[i] = m_confirmed[i];
    CDataDialog::OnCancel();
}

void CAddChannelDlg::OnOK() {
    int values[5];
    for (int k = 0; k < 5; ++k) {
        // An empty edit reads as 0 and a huge number as INT_MAX, so both fail; 60000 in a PID edit
        // fails against 59999. The first failure returns with the dialog still open.
        values[k] = DecimalValue(EditBox(kChecks[k].id).GetText());
        if (values[k] < kChecks[k].low || values[k] > kChecks[k].high) {
            plat::MessageBox(kChecks[k].message);
            return;
        }
    }
    const int tpNumber = values[0], serviceId = values[1], pcrPid = values[2], videoPid = values[3],
              audioPid = values[4];

    int b = -1;
    const int records = std::min<int>(theDb.m_capacity, static_cast<int>(theDb.m_channels.size()));
    // A TP number of 0 marks a free record, and 0 is the same in either byte order, so it is
    // compared unswapped. The range check keeps 0 out of a record written here, so it no longer
    // counts as free.
    for (int i = 0; i < records && b < 0; ++i)
        if (theDb.m_channels[static_cast<std::size_t>(i)].tpNumber == 0)
            b = i;
    if (b < 0) {
        // Every record is in use: nothing is written and the input stays.
        plat::MessageBox("No free channel record: delete a channel first");
        return;
    }

    ChannelRecord& rec = theDb.m_channels[static_cast<std::size_t>(b)];
    // Readers apply Swap16 again to get the number back. The checks keep each value below 65536,
    // so the casts lose nothing.
    rec.tpNumber = ChannelDb::Swap16(static_cast<std::uint16_t>(tpNumber));
    rec.serviceId = ChannelDb::Swap16(static_cast<std::uint16_t>(serviceId));
    rec.pcrPid = ChannelDb::Swap16(static_cast<std::uint16_t>(pcrPid));
    rec.videoPid = ChannelDb::Swap16(static_cast<std::uint16_t>(videoPid));
    rec.audioPid = ChannelDb::Swap16(static_cast<std::uint16_t>(audioPid));
    rec.pmtPid = 0;
    std::uint8_t flags = rec.flags;
    flags = ChannelDb::SetChannelFlag(flags, CHF_SCRAMBLED, m_scrambleCheck.GetCheck() ? 1 : 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_SERVICE_TYPE, videoPid != 0 ? 1 : 2);
    flags = ChannelDb::SetChannelFlag(flags, CHF_LOCKED, m_lockCheck.GetCheck() ? 1 : 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX3, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX2, 0);
    flags = ChannelDb::SetChannelFlag(flags, CHF_AUX1, 0);
    rec.flags = flags;
    // The name and its NUL; the bytes behind them keep theirs.
    std::string name = EditBox(res::IDC_AC_NAME).GetText().substr(0, kNameMax);
    std::memcpy(rec.name, name.c_str(), name.size() + 1);
    m_addedRecord = b;

    const int places = std::min<int>(theDb.m_capacity, static_cast<int>(theDb.m_order.size()));
    // Only the first empty place is taken. Without one the record stays written and the dialog
    // still closes with IDOK.
    for (int j = 0; j < places; ++j) {
        OrderEntry& entry = theDb.m_order[static_cast<std::size_t>(j)];
        if (ChannelDb::Swap32(entry) != ORDER_EMPTY)
            continue;
        OrderEntry e = entry;
        e = ChannelDb::SetOrderField(e, ORD_CHANNEL, b);
        e = ChannelDb::SetOrderField(e, ORD_IN_USE, 1);
        e = ChannelDb::SetOrderField(e, ORD_BIT18, 0);
        e = ChannelDb::SetOrderField(e, ORD_FAV_A, 0);
        e = ChannelDb::SetOrderField(e, ORD_FAV_B, 0);
        e = ChannelDb::SetOrderField(e, ORD_BIT15, 0);
        e = ChannelDb::SetOrderField(e, ORD_FAV_MASK, 0);
        entry = e;
        m_addedOrderSlot = j;
        break;
    }
    CDataDialog::OnOK();
}

void CAddChannelDlg::IsNameTextValid() {
    UpdateData(true);
    // An empty name passes, so clearing the edit brings no second message even if it raises the
    // notification again.
    if (IsNameTextAllowed(m_nameText))
        return;
    plat::MessageBox("Number or alphabet");
    m_nameText.clear();
    UpdateData(false);
}
