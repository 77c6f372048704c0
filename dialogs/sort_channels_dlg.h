// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSortChannelsDlg, the Sort Channels dialog (template 151): the key and
// direction of a sort into the stored order. A favourite group sorts by
// name or SID only, so the other keys are greyed for one.

#include "dialogs/data_dialog.h"

#include "editing/ordering/sort_order.h"

#include <string>

class CSortChannelsDlg : public CDataDialog {
public:
    explicit CSortChannelsDlg(plat::Dialog* parent = nullptr);

    // Set before DoModal: what the sort acts on ("The 40 selected
    // channels"), and whether only name and SID are offered.
    std::string m_what;
    bool m_nameOrSidOnly = false;
    // The choice shown first, and after OK the one made.
    ordering::SortBy m_by;

    bool OnInitDialog() override;
    void OnOK() override;
};
