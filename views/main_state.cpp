// The main window's shared state (g_rowToOrderSlot is made with the other
// start-up objects, in app/globals.cpp).

#include "views/main_state.h"

int g_selSatRow = 0;
int g_selSatNumber = 0;
std::uint16_t g_selTpRow = 0;
int g_selTpNumber = 0;
std::uint16_t g_channelRows = 0;
int g_satViewNo = 1;
int g_favGroup = 0;
int g_allChannelsMode = 0;
std::uint8_t g_tpView = 0;
int g_satView = 0;
int g_loading = 0;
int g_sorting = 0;
int g_chClickedRow = 0;
int g_chClickedNo = 0;
int g_editChannel = 0;
int g_favClickedRow = 0;
int g_sortAscending[4] = {0, 0, 0, 0};
CMainDlg* g_mainWnd = nullptr;
