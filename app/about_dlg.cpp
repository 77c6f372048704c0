// The About box has no members or handlers of its own.

#include "app/about_dlg.h"

#include "res/templates.h"

CAboutDlg::CAboutDlg(plat::Dialog* parent) : plat::Dialog(res::DIALOG_100, parent) {}
