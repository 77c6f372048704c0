// SPDX-License-Identifier: GPL-3.0-or-later
// Dragging channel rows onto the favourites list or to another row of the
// channel list, the list scrolling while the pointer is held above or below.

#include "views/channel_list.h"

#include "editing/edit_session.h"
#include "res/icons.h"
#include "views/fav_list.h"

#include "platform/dialog.h"

namespace {

// Cursor 158's hot spot: the fingertip.
constexpr plat::Point DRAG_HOT_SPOT{12, 4};
constexpr int SCROLL_PERIOD_MS = 50;

bool StrictlyInside(const plat::Rect& r, plat::Point p) {
    return p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom;
}

} // namespace

long CChannelList::OnBeginDrag(const plat::Notification& n) {
    plat::Dialog& window = m_host.Window();
    window.SetCursorImage(res::CURSOR_158, DRAG_HOT_SPOT);
    m_state.dragFromRow = n.item;
    const plat::Rect list = m_list.WindowRect();
    m_state.dragPointX = list.left + n.point.x;
    m_state.dragPointY = list.top + n.point.y;
    window.SetCapture();
    m_state.dragging = 1;
    return 0;
}

void CChannelList::OnDragMouseMove(plat::Point point) {
    if (!m_state.dragging)
        return;
    plat::Dialog& window = m_host.Window();
    const plat::Rect list = m_list.WindowRect();
    // Each move acts on where the move before it left the pointer.
    const int x = m_state.dragPointX, y = m_state.dragPointY;
    const bool within = x > list.left && x < list.right;
    if (y < list.top && within) {
        window.SetTimer(TIMER_SCROLL_UP, SCROLL_PERIOD_MS);
        m_list.ScrollLines(-1);
    } else {
        window.KillTimer(TIMER_SCROLL_UP);
    }
    if (y > list.bottom && within) {
        window.SetTimer(TIMER_SCROLL_DOWN, SCROLL_PERIOD_MS);
        m_list.ScrollLines(1);
    } else {
        window.KillTimer(TIMER_SCROLL_DOWN);
    }
    m_state.dragPointX = point.x;
    m_state.dragPointY = point.y;
}

void CChannelList::OnDragButtonUp(plat::Point point) {
    if (!m_state.dragging)
        return;
    plat::Dialog& window = m_host.Window();
    window.KillTimer(TIMER_SCROLL_UP);
    window.KillTimer(TIMER_SCROLL_DOWN);
    window.ReleaseCapture();
    m_state.dragging = 0;
    window.RestoreCursor();

    if (StrictlyInside(m_host.FavList().Control().WindowRect(), point))
        m_host.FavList().AddSelectedToFavourites();
    const plat::Rect list = m_list.WindowRect();
    if (!StrictlyInside(list, point))
        return;
    // The row under the pointer, in the list's own coordinates.
    m_state.dropRow = m_list.HitTest({point.x - list.left, point.y - list.top});
    if (m_state.dropRow < 0 || m_state.dropRow >= m_list.GetItemCount())
        return;
    const int d = m_state.dropRow - m_state.dragFromRow;
    // Rows apart in a list narrowed by Find or sorted by a header are not
    // places apart.
    if (d != 0 && MoveRefusedByView())
        return;
    // However many places it goes, a drag is one step.
    EditScope step(m_host.Edits(),
                   "Drag " + CountText(Idx(m_list.GetSelectedCount()), "channel", "channels"));
    for (int k = 0; k < d; ++k)
        MoveChannelsDown();
    for (int k = 0; k > d; --k)
        MoveChannelsUp();
}
