// SPDX-License-Identifier: GPL-3.0-or-later
// Changes not saved yet: what counts as one, the question before they would
// be lost, and the caption that shows them.

#include "app/main_dlg.h"

#include "platform/application.h"
#include "platform/types.h"
#include "platform/user_agent.h"

void CMainDlg::MarkSaved() {
    m_savedTables = theDb.Tables();
}

bool CMainDlg::IsModified() const {
    if (theDb.m_path.empty())
        return false;
    // A restored version is not in the file until it is saved, whatever it holds.
    if (!theDb.m_baseImage.empty())
        return true;
    return !(theDb.Tables() == m_savedTables);
}

bool CMainDlg::MayDropChanges() {
    if (!IsModified())
        return true;
    switch (plat::AskSaveChanges("Save changes to " + FileNamePart(theDb.m_path) + "?")) {
    case plat::SaveChoice::Save:
        SaveChannelFile();
        return !IsModified(); // a refused save has said why, and nothing is lost
    case plat::SaveChoice::Discard:
        return true;
    case plat::SaveChoice::Cancel:
        break;
    }
    return false;
}

void CMainDlg::RefreshTitle() {
    if (!HasWindow())
        return;
    // As desktop programs name their windows: the file first, "*" while it
    // has changes not saved, then the program.
    const std::string& title = plat::AppName();
    if (theDb.m_path.empty())
        SetCaption(title);
    else
        SetCaption(FileNamePart(theDb.m_path) + (IsModified() ? "*" : "") + " \u2013 " + title);
}

long CMainDlg::OnNotify(const plat::Notification& n) {
    const long result = plat::Dialog::OnNotify(n);
    RefreshMoveItems();
    RefreshUndoItems();
    RefreshTitleSoon();
    return result;
}

void CMainDlg::RefreshTitleSoon() {
    // One timer of 0 ms for a burst of events: comparing the data at every
    // row of a long move would cost more than the move.
    if (HasWindow() && !HasTimer(TIMER_TITLE))
        SetTimer(TIMER_TITLE, 0);
}

void CMainDlg::OnOK() {
    if (!MayDropChanges())
        return;
    SaveWindowState();
    plat::Dialog::OnOK();
}

void CMainDlg::OnCancel() {
    if (!MayDropChanges())
        return;
    SaveWindowState();
    plat::Dialog::OnCancel();
}
