// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's state, owned by the window and shared with its four
// lists: which rows were clicked, which view the channel list shows, and
// the guards that tell handlers a fill or a sort is under way.

#include <cstdint>
#include <string>
#include <vector>

// Sort direction of each list's last header click (0 or all ones), indexed
// by SortedList; it belongs to the list, not to the column.
enum SortedList { SORT_SAT_LIST, SORT_TP_LIST, SORT_CHANNEL_LIST, SORT_FAV_LIST };

// The main window's timers.
enum MainTimer {
    TIMER_SCROLL_UP = 2,
    TIMER_SCROLL_DOWN = 3,
    TIMER_TRANSFER_WATCH = 4,
    TIMER_TITLE = 5, // the caption follows the changes, once per burst of events
};

struct MainState {
    int selSatRow = 0;             // satellite-list row last clicked
    int selSatNumber = 0;          // satellite number of the TP list shown
    std::uint16_t selTpRow = 0;    // TP-list row last reported changed
    int selTpNumber = 0;           // TP number read by SelectedTpNumber
    std::uint16_t channelRows = 0; // rows added to the channel list by the current fill
    int satViewNo = 1;             // next "No" in the satellite view
    int favGroup = 0;              // current favourite group 0..7
    int allChannelsMode = 0;       // the channel list lists every channel
    int allChannelsShown = 0;      // the All Channels view is on screen (Up and Down act)
    std::uint8_t tpView = 0;       // the channel list shows one TP
    int satView = 0;               // the channel list shows one satellite
    int loading = 0;               // a file is being opened
    int sorting = 0;               // the satellite or TP list is being sorted
    int chClickedRow = 0;          // channel-list row last clicked
    int chClickedNo = 0;           // its "No"
    int editChannel = 0;           // record handed to the Channel Setting dialog
    int favClickedRow = 0;         // favourites-list row last clicked, -1 beside the rows
    int sortAscending[4] = {0, 0, 0, 0};
    // Find: the channel list shows only channels whose name or SID holds
    // this text (empty: every channel of the view).
    std::string channelFilter;

    // A drag of channel rows: under way, the row it started on, the pointer
    // at the last mouse move (main-window client coordinates) and the row
    // found under the drop point.
    int dragging = 0;
    int dragFromRow = 0;
    int dragPointX = 0;
    int dragPointY = 0;
    int dropRow = 0;
};
