// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's name and the build's version.

#include "app/about_dlg.h"

#include "res/resource_ids.h"
#include "res/templates.h"

#include <string>

CAboutDlg::CAboutDlg(plat::Dialog* parent) : plat::Dialog(res::DIALOG_100, parent) {}

bool CAboutDlg::OnInitDialog() {
    Item(res::IDC_ABOUT_VERSION).SetTextUtf8(std::string("Lumetra Ver ") + LUMETRA_VERSION);
    return true;
}
