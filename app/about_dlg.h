// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CAboutDlg, the About box (template 100).

#include "platform/dialog.h"

class CAboutDlg : public plat::Dialog {
public:
    explicit CAboutDlg(plat::Dialog* parent = nullptr);
    bool OnInitDialog() override;
};
