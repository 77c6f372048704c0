// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CRestoreVersionDlg, the Restore Version dialog (template 150): the
// versions of the open file that the history keeps, one row each with its
// number (1 the newest), the time it was kept and its channels; OK ("Open")
// chooses the selected row.

#include "dialogs/data_dialog.h"

#include "platform/controls.h"

#include <string>
#include <vector>

class CRestoreVersionDlg : public CDataDialog {
public:
    explicit CRestoreVersionDlg(plat::Dialog* parent = nullptr);

    struct Row {
        std::string when;  // "2026-12-22 13:25:59"
        int channels = -1; // -1: the version does not load
    };
    // The rows to offer, newest first; set before DoModal.
    std::vector<Row> m_rows;
    // After OK: the chosen row (0 the newest), -1 when none was selected.
    int m_chosen = -1;

    plat::ListView m_list;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(bool saveAndValidate) override;
};
