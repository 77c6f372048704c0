// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's key filter, "Go", its timer handler and the captured
// mouse of a drag.

#include "app/main_dlg.h"

#include "dialogs/data_dialog.h"
#include "res/resource_ids.h"

#include "platform/types.h"

#include <new>

using namespace res;

void CMainDlg::MoveToTypedRow() {
    UpdateData(true);
    try {
        Reported(Gesture::ChannelGo,
                 [this] { m_channels.MoveSelectedChannelsTo(DecimalValue(m_moveToText)); });
    } catch (const std::bad_alloc&) {
        // Out of memory in the middle of a move: the order list holds every
        // entry it held, and the user may try again.
    }
}

bool CMainDlg::PreTranslateKey(int vk, unsigned modifiers) {
    // Escape never ends the editor (the close box and File > Exit do); in
    // the Find field it clears and closes Find.
    if (vk == plat::VK_ESCAPE) {
        if (GetFocusId() == IDC_FIND)
            CloseFind();
        return true;
    }
    UpdateData(true);
    if (GetFocusId() == IDC_MOVE_TO && vk == plat::VK_RETURN)
        MoveToTypedRow();
    if (modifiers & plat::MOD_CONTROL) {
        const bool shift = (modifiers & plat::MOD_SHIFT) != 0;
        if (vk == 'Z' && !shift && IsMenuItemEnabled(ID_EDIT_UNDO))
            OnUndo();
        else if (((vk == 'Z' && shift) || vk == 'Y') && IsMenuItemEnabled(ID_EDIT_REDO))
            OnRedo();
        RefreshUndoItems();
    }
    if (vk == 'F' && (modifiers & plat::MOD_CONTROL)) {
        ShowFind();
        return true;
    }
    return plat::Dialog::PreTranslateKey(vk, modifiers);
}

void CMainDlg::OnMouseMove(unsigned flags, plat::Point point) {
    m_channels.OnDragMouseMove(point);
    plat::Dialog::OnMouseMove(flags, point);
}

void CMainDlg::OnLButtonUp(unsigned flags, plat::Point point) {
    Reported(Gesture::ChannelDrop, [&] { m_channels.OnDragButtonUp(point); });
    plat::Dialog::OnLButtonUp(flags, point);
}

void CMainDlg::OnTimer(int id) {
    switch (id) {
    case TIMER_SCROLL_UP:
    case TIMER_SCROLL_DOWN:
        m_channels.OnScrollTimer(id);
        break;
    case TIMER_TITLE:
        KillTimer(TIMER_TITLE);
        RefreshTitle();
        break;
    case TIMER_TRANSFER_WATCH:
        OnStallTimer();
        break;
    default:
        break;
    }
    plat::Dialog::OnTimer(id);
}
