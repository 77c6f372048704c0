// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's construction, initialisation and data exchange.

#include "app/main_dlg.h"

#include "app/about_dlg.h"
#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "res/templates.h"
#include "views/list_columns.h"

using namespace res;

CMainDlg::CMainDlg()
    : plat::Dialog(DIALOG_102), m_sats(theDb, m_state, m_satList, *this),
      m_tps(theDb, m_state, m_tpList, *this), m_channels(theDb, m_state, m_channelList, *this),
      m_favs(theDb, m_state, m_favList, m_favGroupCombo, *this) {
    RegisterRoutes();
    // Cancel is the one control a running transfer leaves usable; the
    // status line and the bar stay enabled so that they read in full colour.
    KeepEnabled(res::IDC_CANCEL_TRANSFER);
    KeepEnabled(res::IDC_STATUS);
    KeepEnabled(res::IDC_PROGRESS);
}

void CMainDlg::DoDataExchange(bool saveAndValidate) {
    m_moveToEdit = EditBox(IDC_MOVE_TO);
    m_progress = Progress(IDC_PROGRESS);
    m_favGroupCombo = Combo(IDC_FAV_GROUP);
    m_favList = List(IDC_FAV_LIST);
    m_channelList = List(IDC_CHANNEL_LIST);
    m_tpList = List(IDC_TP_LIST);
    m_satList = List(IDC_SAT_LIST);
    if (saveAndValidate) {
        m_chCountText = Item(IDC_CH_COUNT).GetText();
        m_moveToText = m_moveToEdit.GetText();
    } else {
        Item(IDC_CH_COUNT).SetText(m_chCountText);
        m_moveToEdit.SetText(m_moveToText);
    }
}

bool CMainDlg::UpdateData(bool saveAndValidate) {
    if (!HasWindow())
        return false;
    DoDataExchange(saveAndValidate);
    return true;
}

bool CMainDlg::OnInitDialog() {
    plat::Dialog::OnInitDialog();
    DoDataExchange(true);

    // Window managers here own the system menu, so the About item goes where
    // this platform's users look for it: a Help menu at the end of the bar.
    // String 101 (Korean, kept for a translation) decides that there is one;
    // it reads in English, as the rest of the menu does.
    if (!LoadString(IDS_ABOUTBOX).empty())
        AppendMenuItem("&Help", "&About Lumetra...", IDM_ABOUTBOX);

    // The lists' extended styles (grid lines, full-row selection, one-click
    // activation, hot tracking, flat scroll bars) are how every list of this
    // back end looks and behaves.
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);

    auto addColumns = [](plat::ListView& list, const auto& columns) {
        int i = 0;
        for (const auto& c : columns)
            list.InsertColumn(i++, c.header, c.width);
    };
    addColumns(m_satList, SAT_COLUMNS);
    addColumns(m_tpList, TP_COLUMNS);
    addColumns(m_channelList, CHANNEL_COLUMNS);
    addColumns(m_favList, FAV_COLUMNS);
    m_tpList.SetCellColorCallback([this](int row, int col) { return m_tps.DrawColors(row, col); });
    m_channelList.SetCellColorCallback(
        [this](int row, int col) { return m_channels.DrawColors(row, col); });
    m_favList.SetCellColorCallback(
        [this](int row, int col) { return m_favs.DrawColors(row, col); });

    m_state.selSatRow = 0;
    m_state.selTpRow = 0;
    m_state.allChannelsShown = 0;

    m_chCountText = "0 ch";
    UpdateData(false);
    RefreshUndoItems();
    RestoreWindowState();

    if (!m_startupPath.empty())
        OpenChannelPath(m_startupPath);
    return true;
}

void CMainDlg::UpdateChannelCountLabel() {
    UpdateData(true);
    // The channels selected, in every view.
    m_chCountText = std::to_string(m_channelList.GetSelectedCount()) + " ch";
    UpdateData(false);
}

void CMainDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    }
}
