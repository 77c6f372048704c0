// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CApplyOrderDlg, the Apply Order dialog (template 152): where the channels
// the reference lacks go, and whether its favourite groups are taken. A CSV
// has no groups, so the box is greyed for one.

#include "dialogs/data_dialog.h"

#include "editing/ordering/apply_order.h"

#include <string>

class CApplyOrderDlg : public CDataDialog {
public:
    explicit CApplyOrderDlg(plat::Dialog* parent = nullptr);

    // Set before DoModal: the reference's name and whether it has groups.
    std::string m_from;
    bool m_hasGroups = false;
    // The choice shown first, and after OK the one made.
    ordering::ApplyOptions m_options;

    bool OnInitDialog() override;
    void OnOK() override;
};
