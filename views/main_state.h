#pragma once
// The main window's shared state: one instance of each for the whole run,
// read and written by the list fills and every handler of the window.

#include <cstdint>
#include <vector>

extern int g_selSatRow;             // satellite-list row last clicked
extern int g_selSatNumber;          // satellite number of the TP list shown
extern std::uint16_t g_selTpRow;    // TP-list row last reported changed
extern int g_selTpNumber;           // TP number read by SelectedTpNumber
extern std::uint16_t g_channelRows; // rows added to the channel list by the current fill
extern int g_satViewNo;             // next "No" in the satellite view
extern int g_favGroup;              // current favourite group 0..7
// Indexed by a channel row's "No" in the All Channels view: its order slot.
extern std::vector<unsigned> g_rowToOrderSlot;
extern int g_allChannelsMode; // the channel list lists every channel
extern std::uint8_t g_tpView; // the channel list shows one TP
extern int g_satView;         // the channel list shows one satellite
extern int g_loading;         // a file is being opened
extern int g_sorting;         // the satellite or TP list is being sorted
extern int g_chClickedRow;    // channel-list row last clicked
extern int g_chClickedNo;     // its "No"
extern int g_editChannel;     // record handed to the Channel Setting dialog
extern int g_favClickedRow;   // favourites-list row last clicked, -1 beside the rows

// Sort direction of each list's last header click (0 or all ones), indexed
// by SortedList; it belongs to the list, not to the column.
enum SortedList { SORT_SAT_LIST, SORT_TP_LIST, SORT_CHANNEL_LIST, SORT_FAV_LIST };
extern int g_sortAscending[4];

class CMainDlg;
// The main window, for the code that reaches it from outside its handlers.
extern CMainDlg* g_mainWnd;
