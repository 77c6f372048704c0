// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CMainDlg, the main window: its controls, data exchange, the routing of
// notifications to its four lists (views/) and the menu commands.

#include "app/transfer_window.h"
#include "dialogs/add_channel_dlg.h"
#include "dialogs/add_tp_dlg.h"
#include "dialogs/apply_order_dlg.h"
#include "dialogs/channel_setting_dlg.h"
#include "dialogs/restore_version_dlg.h"
#include "dialogs/sat_set_dlg.h"
#include "dialogs/serial_dlg.h"
#include "dialogs/sort_channels_dlg.h"
#include "dialogs/tp_setting_dlg.h"
#include "views/channel_list.h"
#include "views/fav_list.h"
#include "views/list_host.h"
#include "views/main_state.h"
#include "views/sat_list.h"
#include "views/tp_list.h"

#include "db/channel_db.h"
#include "db/version_history.h"
#include "editing/edit_session.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/settings.h"
#include "platform/user_agent.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The file dialogs' filter for channel data files (Open, Save As, Send Data).
inline constexpr const char* kChannelFileFilter =
    "Channel data file(*.bin)|*.bin|All files(*.*)|*.*|";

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
    // What the window remembers from run to run: its size and place, the
    // lists' column widths, the recent files and the last folder. nullptr
    // remembers nothing (tests, lumetra-cli); set before the window opens.
    plat::Settings* m_settings = nullptr;

    // What the window and its lists share. A new window starts from its
    // defaults; m_state = {} resets all of it at once.
    MainState m_state;
    // The one way the tables change: every edit of the lists and dialogs is
    // an operation run through it, as a step of the undo history.
    EditSession m_edits{theDb};
    // The four lists, each working on its control above.
    CSatList m_sats;
    CTpList m_tps;
    CChannelList m_channels;
    CFavList m_favs;

    // The edit dialogs, one object each for the whole run, so that the texts
    // they keep and the serial port chosen last for the run.
    CAddChannelDlg m_addChannelDlg{m_edits, this};
    CAddTpDlg m_addTpDlg{m_edits, this};
    CChannelSettingDlg m_channelSettingDlg{m_edits, this};
    CSatSetDlg m_satSetDlg{m_edits, this};
    CTpSettingDlg m_tpSettingDlg{m_edits, this};
    CSerialDlg m_serialDlg{this};

    bool OnInitDialog() override;
    bool OnCommand(int id, plat::Event event) override;
    void DoDataExchange(bool saveAndValidate);
    // true: controls to members; false: members to controls.
    bool UpdateData(bool saveAndValidate = true);

    // Menu commands.
    void OpenChannelFile();
    // The file dialog of File > Open (and of Restore Version with no file open).
    static plat::FileDialogOptions ChannelFileToOpen();
    // Open's steps after the file dialog, for a chosen path.
    void OpenChannelPath(const std::string& path);
    // A file loaded into fresh becomes the window's: saved as it is, a new
    // undo history, the lists filled, the file in Recent Files.
    void TakeLoadedFile(ChannelDb&& fresh, const std::string& path);
    void SaveChannelFile();
    void SaveChannelFileAs();
    // What a successful Save or Save As does next: fresh CRCs, the title,
    // the status line and the history note.
    void FinishSave();
    // After a receive: the received file, complete and sound, is the
    // window's file (Save and Save As work on it).
    void TakeReceivedFile(const std::string& path);
    // File > Restore Version: a version the history keeps, chosen in its
    // dialog, opened as unsaved changes to the open file.
    void RestoreVersion();
    // Restore Version with no file open: asks which file, and writes the
    // chosen version back to it at once.
    void RestoreVersionOfAFile();
    // The Restore Version dialog over the versions kept for path; the one
    // chosen, none when there are none (said) or the dialog was cancelled.
    std::optional<StoredVersion> ChooseVersionOf(const std::string& path);
    void OnSerialSet();
    void OnReceiveData();
    void OnSendData();
    // The Cancel button of the status area: ends the handshake or transfer
    // under way (the worker tidies up and enables the window again).
    void CancelTransfer();
    void OnAddTransponder();
    void OnAddChannel();
    // Edit > Undo and Edit > Redo: the tables as before the last step, or
    // as after the step undone last; the lists show them with the step's
    // rows selected.
    void OnUndo();
    void OnRedo();
    // The Undo and Redo items name their steps, greyed when there is none.
    void RefreshUndoItems();
    void OnSysCommand(int id);

    // Edit > Find (Ctrl+F): the filter field over the channel list, and
    // Escape in it, which clears and closes it.
    void ShowFind();
    void CloseFind();
    // Up, Down, "move to" and "Go" greyed, with the hint, while Find narrows
    // the channel list or a header other than "No" sorts it.
    void RefreshMoveItems();
    // File > Export as CSV: the list with the keyboard focus (the channel
    // list when no list has it), as lumetra-cli export prints it.
    void ExportCsv();
    // Its steps after the file dialog; false when the file could not be
    // written (a message box said why).
    bool ExportCsvTo(const std::string& path);
    // Edit > Sort Channels…: the shown channels (or the selected rows, when
    // more than one is selected) sorted into the stored order; with the
    // focus in the favourites list, the group shown.
    void SortChannels();
    // File > Apply Order From…: a channel data file's or a CSV's order taken,
    // then a summary of what matched.
    void ApplyOrderFrom();
    // Edit > Select Duplicates: the channels that repeat an earlier one,
    // selected in All Channels.
    void SelectDuplicates();
    // File > Import CSV: names and locks (and, when asked, the order) from an
    // edited export of the channel list.
    void ImportCsvFile();
    // File > Recent Files: the files opened last, most recent first.
    void OpenRecent(int index);
    const std::vector<std::string>& RecentFiles() const { return m_recentFiles; }

    // Timer 4: the transfers' stall check.
    void OnStallTimer();

    void UpdateChannelCountLabel() override;
    void ShowStatus(const std::string& text) override;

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

    // The list edits that tell on the status line what they did: the edit
    // is run, and what it changed is told (nothing when it changed nothing).
    enum class Gesture {
        ChannelDelete,
        TpDelete,
        FavDelete,
        AddToFav,
        ChannelUp,
        ChannelDown,
        ChannelGo,
        ChannelDrop,
        FavUp,
        FavDown
    };
    void Reported(Gesture g, const std::function<void()>& run);

    // All Channels lists every satellite's channels: no satellite row stays
    // highlighted as if the view were its.
    void ClearListHighlights();

    // "Go", and Enter in "move to": the typed row number to MoveSelectedChannelsTo.
    void MoveToTypedRow();
    // Enter in "move to" moves; Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
    // redo while their items are enabled. Every key is then processed as
    // usual.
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
    EditSession& Edits() override { return m_edits; }
    // The lists after Undo or Redo: the view shown filled again from the
    // tables, the step's rows selected and in view.
    void ShowStep(const EditStep& step);
    // The history's revision the Undo and Redo items show, plus one (0: none yet).
    unsigned long m_shownRevision = 0;

    void RegisterRoutes();
    // After an ordering tool: a refusal told in a box (false), else the lists
    // showing the step it made, if it made one, with the channels it moved
    // selected when selectMoved.
    bool RunOrderTool(const EditResult& result, unsigned long revisionBefore, bool selectMoved);
    // The file an ordering tool reads, chosen in the file dialog; nullopt
    // when cancelled or when no file is open ("No data" said).
    std::optional<std::string> ChooseToolFile(const char* ext, const char* filter);
    // The choices the ordering dialogs offer first: those made last.
    ordering::SortBy m_lastSort;
    ordering::ApplyOptions m_lastApply;
    // Fills the lists and the group combo from theDb, as after an Open.
    void ShowLoadedData();
    // The last component of a path.
    static std::string FileNamePart(const std::string& path);
    // The data as last opened or saved, for IsModified. Open, Receive and
    // Restore Version also start a new undo history (StartHistory).
    void MarkSaved();
    void StartHistory();
    ChannelTables m_savedTables;
    void ShowDbFailure(int result, const std::string& path);

    void OnFindEdit();
    const char* m_shownMovesHint = "";
    // The list Export as CSV writes, and its file's offered name.
    plat::ListView ListToExport(std::string& name);
    void RememberOpened(const std::string& path);
    void RefreshRecentMenu();
    // The file dialog, opened in the folder a file was last chosen in; a
    // choice makes its folder the last.
    std::optional<std::string> ChooseFileInLastFolder(plat::FileDialogOptions options);
    void RememberFolder(const std::string& path);
    void RestoreWindowState();
    void SaveWindowState();
    std::vector<std::string> m_recentFiles;
    std::string m_lastFolder;

public:
    // The transfers' side of the window; last, so that it goes first and
    // ends a transfer still running while the window is whole.
    CWindowTransferUi m_transferUi{*this};
};
