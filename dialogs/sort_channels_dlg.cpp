// SPDX-License-Identifier: GPL-3.0-or-later
// The Sort Channels dialog: one radio button per key and the direction.

#include "dialogs/sort_channels_dlg.h"

#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"

namespace {

// Shows a sort choice as radio buttons and hands it back in m_by. Opening and OK walk the same
// table of button and key pairs, so a new key needs one more row there.
struct KeyButton {
    int id;
    ordering::SortKey key;
};
constexpr KeyButton kKeys[] = {
    {res::IDC_SORT_NAME, ordering::SortKey::Name},
    {res::IDC_SORT_SID, ordering::SortKey::Sid},
    {res::IDC_SORT_SAT, ordering::SortKey::Sat},
    {res::IDC_SORT_TYPE, ordering::SortKey::Type},
};

bool NameOrSid(ordering::SortKey key) {
    return key == ordering::SortKey::Name || key == ordering::SortKey::Sid;
}

} // namespace

CSortChannelsDlg::CSortChannelsDlg(plat::Dialog* parent) : CDataDialog(res::DIALOG_151, parent) {}

bool CSortChannelsDlg::OnInitDialog() {
    CDataDialog::OnInitDialog();
    Item(res::IDC_SORT_WHAT).SetText(m_what);
    // A key that would be greyed falls back to Name, so that an enabled button is ticked: Sat
    // becomes Name. m_by itself changes here, before OK.
    if (m_nameOrSidOnly && !NameOrSid(m_by.key))
        m_by.key = ordering::SortKey::Name;
    for (const KeyButton& k : kKeys) {
        Btn(k.id).SetCheck(k.key == m_by.key);
        Item(k.id).Enable(!m_nameOrSidOnly || NameOrSid(k.key));
    }
    Btn(res::IDC_SORT_DESCENDING).SetCheck(m_by.descending);
    return true;
}

void CSortChannelsDlg::OnOK() {
    // When no permitted button is ticked, m_by.key keeps its value.
    for (const KeyButton& k : kKeys)
        if (Btn(k.id).GetCheck() && (!m_nameOrSidOnly || NameOrSid(k.key)))
            m_by.key = k.key;
    m_by.descending = Btn(res::IDC_SORT_DESCENDING).GetCheck();
    EndDialog(plat::IDOK);
}
