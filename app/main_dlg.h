#pragma once
// CMainDlg, the main window: its controls, data exchange, the routing of
// notifications to its four lists (views/) and the menu commands.

#include "app/transfer_window.h"
#include "dialogs/add_channel_dlg.h"
#include "dialogs/add_tp_dlg.h"
#include "dialogs/channel_setting_dlg.h"
#include "dialogs/sat_set_dlg.h"
#include "dialogs/serial_dlg.h"
#include "dialogs/tp_setting_dlg.h"
#include "views/channel_list.h"
#include "views/fav_list.h"
#include "views/list_host.h"
#include "views/main_state.h"
#include "views/sat_list.h"
#include "views/tp_list.h"

#include "db/channel_db.h"

#include "platform/controls.h"
#include "platform/dialog.h"

#include <string>

class CMainDlg : public plat::Dialog, private ListHost {
public:
    CMainDlg();

    // Controls (bound by DoDataExchange) and exchanged texts.
    plat::Edit m_moveToEdit;
    plat::ProgressBar m_progress;
    plat::ComboBox m_favGroupCombo;
    plat::ListView m_favList;
    plat::ListView m_channelList;
    plat::ListView m_tpList;
    plat::ListView m_satList;
    std::string m_chCountText;
    std::string m_moveToText;

    // A file to open once the window is up, as File > Open would (empty: none).
    std::string m_startupPath;

    // What the window and its lists share; tests reset it with m_state = {}.
    MainState m_state;
    // The four lists, each working on its control above.
    CSatList m_sats;
    CTpList m_tps;
    CChannelList m_channels;
    CFavList m_favs;

    // The edit dialogs, one object each for the whole run, so that the texts
    // they keep and the serial port chosen last for the run.
    CAddChannelDlg m_addChannelDlg{this};
    CAddTpDlg m_addTpDlg{this};
    CChannelSettingDlg m_channelSettingDlg{this};
    CSatSetDlg m_satSetDlg{this};
    CTpSettingDlg m_tpSettingDlg{this};
    CSerialDlg m_serialDlg{this};

    bool OnInitDialog() override;
    bool OnCommand(int id, plat::Event event) override;
    void DoDataExchange(bool saveAndValidate);
    // true: controls to members; false: members to controls.
    bool UpdateData(bool saveAndValidate = true);

    // Menu commands.
    void OpenChannelFile();
    // Open's steps after the file dialog, for a chosen path.
    void OpenChannelPath(const std::string& path);
    void SaveChannelFile();
    void SaveChannelFileAs();
    void OnSerialSet();
    void OnReceiveData();
    void OnSendData();
    // The Cancel button of the status area: ends the handshake or transfer
    // under way (the worker tidies up and enables the window again).
    void CancelTransfer();
    void OnAddTransponder();
    void OnAddChannel();
    void UndoMove();
    void OnSysCommand(int id);

    // Timer 4: the transfers' stall check.
    void OnStallTimer();

    void UpdateChannelCountLabel() override;
    void EnableUndo(bool enable) override;

    // Unsaved changes: the loaded data differs from the file as last opened
    // or saved (a sort changes no data). MayDropChanges asks "Save changes
    // to NAME?" when there are any and tells whether the caller may go on.
    bool IsModified() const;
    bool MayDropChanges();
    // The caption: the file's name, a "*" while changes are unsaved, then
    // the program's title.
    void RefreshTitle();
    // Asks for RefreshTitle once the events under way are over.
    void RefreshTitleSoon();
    long OnNotify(const plat::Notification& n) override;
    void OnOK() override;
    void OnCancel() override;

    // "Go", and Enter in "move to": the typed row number to MoveSelectedChannelsTo.
    void MoveToTypedRow();
    // Enter in "move to" moves; Ctrl+Z undoes while Undo is enabled. Every
    // key is then processed as usual.
    bool PreTranslateKey(int vk, unsigned modifiers) override;
    void OnTimer(int id) override;
    // The mouse, captured to the window while channel rows are dragged.
    void OnMouseMove(unsigned flags, plat::Point point) override;
    void OnLButtonUp(unsigned flags, plat::Point point) override;

private:
    CSatList& SatList() override { return m_sats; }
    CTpList& TpList() override { return m_tps; }
    CChannelList& ChannelList() override { return m_channels; }
    CFavList& FavList() override { return m_favs; }
    CSatSetDlg& SatSetDlg() override { return m_satSetDlg; }
    CTpSettingDlg& TpSettingDlg() override { return m_tpSettingDlg; }
    CChannelSettingDlg& ChannelSettingDlg() override { return m_channelSettingDlg; }
    plat::Dialog& Window() override { return *this; }

    void RegisterRoutes();
    // The last component of a path.
    static std::string FileNamePart(const std::string& path);
    // The data as last opened or saved, for IsModified.
    void MarkSaved();
    ChannelDb m_savedData;
    void ShowDbFailure(int result, const std::string& path);

public:
    // The transfers' side of the window; last, so that it goes first and
    // ends a transfer still running while the window is whole.
    CWindowTransferUi m_transferUi{*this};
};
