// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel list: the channels of one TP, of one satellite or all of them
// in stored order; the record a row stands for; clicks, header clicks and
// the Up and Down buttons.

#include "views/list_base.h"

#include <string>
#include <vector>

// The status line's hint while Find narrows the channel list.
inline constexpr const char* FIND_MOVES_HINT =
    "Channels move (Up, Down, move to, drag) only while Find is clear: Escape in Find clears it";

// The status line's hint while a header click has sorted the channel list
// by another column than "No": rows next to each other on screen need not
// be next to each other in the stored order.
inline constexpr const char* SORTED_MOVES_HINT =
    "Channels move (Up, Down, move to, drag) only in \"No\" order: click the \"No\" header, "
    "or use Edit > Sort Channels... to sort the stored order";

class CChannelList : public CListBase {
public:
    using CListBase::CListBase;

    // Appends the channels of the selected TP (the satellite view, one TP
    // after another, numbered on from the last).
    void AppendTpChannels();
    // The channels of the selected TP, or every channel in the All Channels
    // view, numbered from 1.
    void FillChannelList();
    // The "All Channels" button.
    void ShowAllChannels();
    // The record row stands for and, in slotOut, its order slot: the slot
    // the fill recorded with the row, so that two channels alike in every
    // cell are still told apart. -1, with slotOut the capacity, when the row
    // was made by no fill or its slot lists no channel.
    int ChannelOfRow(int row, int& slotOut) const;
    // The order slot the fill recorded with row; -1 for none.
    int SlotOfRow(int row) const;
    // The rows whose records are among records, ascending.
    std::vector<int> RowsOfRecords(const std::vector<int>& records) const;

    long OnClick(const plat::Notification& n);
    long OnItemChanged(const plat::Notification& n);
    long OnColumnClick(const plat::Notification& n);
    // Opens Channel Setting for the row's channel; OK writes the stored name
    // (unfiltered until the next fill) and the lock into the row and
    // refills the favourites list.
    long OnDoubleClick(const plat::Notification& n);
    // The Delete key deletes the selected channels as "Ch Delete" does,
    // without scrolling.
    long OnKeyDown(const plat::Notification& n);
    // Radio rows are light; the SID is green and the name blue.
    plat::CellColors DrawColors(int row, int col) const;
    // Up and Down: the selected channels (All Channels view only) move one
    // place, in the list and in the order table together.
    void MoveChannelsDown();
    void MoveChannelsUp();
    // "Ch Delete" (scrollAfter) and the Delete key: the selected channels
    // leave the order list and their favourite groups, and their records
    // are freed; the view shown is filled again.
    void DeleteSelectedChannels(bool scrollAfter);
    // "Go" and Enter in "move to": the selected channels move so that the
    // first lands on row target (from 1), All Channels view only.
    void MoveSelectedChannelsTo(int target);
    // Fills again whichever view the list showed before an edit changed the
    // tables (the TP list too, but in the All Channels view).
    void RefillAfterEdit();
    // Find: shows only the channels of the view whose name (ignoring the
    // case of A to Z) or SID as shown holds text; "" shows them all again.
    // Rows keep the "No" they have in the whole view, so every operation
    // still finds its channel; moves by row (Up, Down, "move to", a drag
    // within the list) are refused meanwhile, with a hint on the status line.
    void SetFilter(const std::string& text);
    bool IsFiltered() const { return !m_state.channelFilter.empty(); }
    // A header click has sorted the rows by another column than "No" (a
    // fill shows them in stored order again).
    bool IsSortedByHeader() const { return m_list.GetSortIndicator() > 0; }
    // The moves by row act: the rows shown are neighbours as the stored
    // order has them.
    bool MovesByRowAllowed() const { return !IsFiltered() && !IsSortedByHeader(); }
    // The hint that says why they wait, "" when they act.
    const char* MovesByRowHint() const;
    // The row showing "No" no; -1 when none does.
    int RowOfNo(int no) const;
    // A tick of the drag's scroll timers: one line up (timer 2) or down (3).
    void OnScrollTimer(int id);
    // Dragging selected rows: onto the favourites list they join the current
    // group ("==>"); onto another channel row they move by the distance, as
    // that many Up or Down clicks. Points are in the window's client
    // coordinates; the mouse is captured to the window during the drag.
    long OnBeginDrag(const plat::Notification& n);
    void OnDragMouseMove(plat::Point point);
    void OnDragButtonUp(plat::Point point);

private:
    // Inserts one channel row (every column's cell) at row index.
    void InsertChannelRow(int row, int no, int orderSlot, int channel);
    // The steps every channel fill shares for order slot s: the channel of
    // the slot, or -1 when the slot is skipped.
    int ListedChannel(int s, bool skipBigSids) const;
    int OrderSlotsListed() const;
    // Whether Find lets the channel be listed.
    bool PassesFilter(int channel) const;
    // Refuses a move by row while Find filters the list or a header sorts
    // it; true when refused.
    bool MoveRefusedByView();
    // Fills again whichever view the list shows.
    void RefillView();
    // Gives rows a and b, just exchanged but for their "No", back the slots
    // of their places: the order entries moved, not the slots.
    void KeepSlotsInPlace(int a, int b, int slotA, int slotB);
};
