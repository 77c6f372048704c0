// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands: dispatch, and Open, Save and Save As.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/version_history.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"

#include <algorithm>
#include <cstring>

using namespace res;

namespace {

constexpr std::size_t kMaxPath = 255;

// A refused load or save, with the system's reason when there is one.
void ShowFileFailure(DbResult result, const std::string& path, int error) {
    plat::MessageBox(DbResultText(result, path, error));
}

} // namespace

bool CMainDlg::OnCommand(int id, plat::Event event) {
    switch (id & 0xFFFF) {
    case ID_FILE_OPEN:
        OpenChannelFile();
        break;
    case ID_FILE_SAVE:
        SaveChannelFile();
        break;
    case ID_FILE_SAVE_AS:
        SaveChannelFileAs();
        break;
    case ID_FILE_RESTORE_VERSION:
        RestoreVersion();
        break;
    case ID_SERIAL_SET:
        OnSerialSet();
        break;
    case ID_RECEIVE_DATA:
        OnReceiveData();
        break;
    case ID_SEND_DATA:
        OnSendData();
        break;
    case ID_ADD_TRANSPONDER:
        OnAddTransponder();
        break;
    case ID_ADD_CHANNEL:
        OnAddChannel();
        break;
    case ID_EDIT_UNDO:
        OnUndo();
        break;
    case ID_EDIT_REDO:
        OnRedo();
        break;
    case ID_EDIT_FIND:
        ShowFind();
        break;
    case ID_FILE_EXPORT_CSV:
        ExportCsv();
        break;
    case ID_EDIT_SORT_CHANNELS:
        SortChannels();
        break;
    case ID_EDIT_SELECT_DUPLICATES:
        SelectDuplicates();
        break;
    case ID_FILE_APPLY_ORDER:
        ApplyOrderFrom();
        break;
    case ID_FILE_IMPORT_CSV:
        ImportCsvFile();
        break;
    case IDM_ABOUTBOX:
        OnSysCommand(id);
        break;
    default:
        if (id >= ID_FILE_RECENT_FIRST && id < ID_FILE_RECENT_FIRST + RECENT_FILES)
            OpenRecent(id - ID_FILE_RECENT_FIRST);
        break;
    }
    const bool handled = plat::Dialog::OnCommand(id, event);
    // Buttons and menu commands may have changed the data.
    RefreshMoveItems();
    RefreshUndoItems();
    RefreshTitleSoon();
    return handled;
}

void CMainDlg::ShowDbFailure(int result, const std::string& path) {
    plat::MessageBox(DbResultText(static_cast<DbResult>(result), path));
}

std::string CMainDlg::FileNamePart(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

plat::FileDialogOptions CMainDlg::ChannelFileToOpen() {
    plat::FileDialogOptions o;
    o.save = false;
    o.defaultExt = "bin";
    o.initialName = "aci.bin";
    o.filter = kChannelFileFilter;
    o.hideReadOnly = true;
    o.mustExist = false;
    return o;
}

void CMainDlg::OpenChannelFile() {
    if (!MayDropChanges())
        return;
    m_state.loading = 1;
    std::optional<std::string> path = ChooseFileInLastFolder(ChannelFileToOpen());
    if (!path) {
        m_state.loading = 0;
        return;
    }
    OpenChannelPath(*path);
}

void CMainDlg::OpenChannelPath(const std::string& path) {
    m_state.loading = 1;
    if (FileNamePart(path).find(".bin") == std::string::npos) {
        m_state.loading = 0;
        return;
    }
    // A path too long to keep is refused before anything is freed, so the
    // data on screen stays loaded.
    if (path.size() > kMaxPath) {
        m_state.loading = 0;
        ShowDbFailure(DB_PATH_TOO_LONG, path);
        return;
    }
    // The file is read into a database of its own: a file that is refused
    // leaves the one loaded before, and its lists, as they were.
    ChannelDb fresh;
    fresh.SetPath(path);
    const DbResult loaded = fresh.Load();
    if (loaded != DB_OK) {
        m_state.loading = 0;
        ShowFileFailure(loaded, path, fresh.m_lastError);
        return;
    }
    TakeLoadedFile(std::move(fresh), path);
    ShowStatus("Opened " + path);
}

void CMainDlg::TakeLoadedFile(ChannelDb&& fresh, const std::string& path) {
    theDb = std::move(fresh);
    MarkSaved();
    StartHistory();
    ShowLoadedData();
    RememberOpened(path);
    // A filter typed for the file before would hide rows of this one.
    if (Item(IDC_FIND).IsVisible())
        CloseFind();
}

void CMainDlg::ShowLoadedData() {
    m_state.loading = 1;
    m_favList.DeleteAllItems();
    m_channelList.DeleteAllItems();
    m_favGroupCombo.ResetContent();
    for (int g = 0; g < 8; ++g) {
        const std::uint8_t* slot = theDb.FavName(g);
        std::string name;
        if (slot) {
            const char* p = reinterpret_cast<const char*>(slot);
            name.assign(p, strnlen(p, 16));
        }
        m_favGroupCombo.InsertString(g, name);
    }
    m_sats.FillSatList();
    m_tps.FillTpList(true);
    m_channels.ShowAllChannels();
    m_favGroupCombo.SetCurSel(m_state.favGroup);
    m_favs.FillFavList(m_state.favGroup);
    m_state.loading = 0;
    RefreshMoveItems();
    RefreshTitle();
}

void CMainDlg::SaveChannelFile() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No data");
        return;
    }
    // What another program wrote since Open is never written over unseen.
    bool overwrite = false;
    if (theDb.ChangedOnDisk()) {
        switch (plat::AskChangedOnDisk(ChangedOnDiskText(theDb.m_path))) {
        case plat::ChangedChoice::Overwrite:
            overwrite = true;
            break;
        case plat::ChangedChoice::SaveAs:
            SaveChannelFileAs();
            return;
        case plat::ChangedChoice::Cancel:
            return;
        }
    }
    DbResult saved = theDb.Save(overwrite);
    if (saved != DB_OK) {
        // The file keeps its previous content; stamping its CRCs now would
        // rewrite it after all.
        ShowFileFailure(saved, theDb.m_path, theDb.m_lastError);
        return;
    }
    FinishSave();
}

void CMainDlg::FinishSave() {
    DbResult stamped = theDb.StampSectionCrcs();
    if (stamped != DB_OK) {
        ShowFileFailure(stamped, theDb.m_path, theDb.m_lastError);
        return;
    }
    MarkSaved();
    RefreshTitle();
    // A save that worked says so where it does not interrupt: the status line.
    Item(IDC_STATUS)
        .SetText("Saved " + theDb.m_path + " (backup: " + BackupPathFor(theDb.m_path) + ")");
    // The backup holds the previous content, but the history could not:
    // worth knowing, though nothing is lost.
    if (theDb.m_historyError != 0)
        plat::MessageBox(
            HistoryFailureText(theDb.m_path, theDb.m_historyFolder, theDb.m_historyError));
}

void CMainDlg::SaveChannelFileAs() {
    // Without loaded data there is nothing to copy or write.
    if (theDb.m_path.empty()) {
        plat::MessageBox("No data");
        return;
    }
    plat::FileDialogOptions o;
    o.save = true;
    o.defaultExt = "bin";
    o.initialName = "digital.bin";
    o.filter = kChannelFileFilter;
    o.hideReadOnly = true;
    o.promptOverwrite = true;
    std::optional<std::string> path = ChooseFileInLastFolder(o);
    if (!path)
        return;
    if (path->size() > kMaxPath) {
        ShowDbFailure(DB_PATH_TOO_LONG, *path);
        return;
    }
    // The content Open read, with the edits, goes to the other name; what
    // that file held goes to its own backup and history.
    if (const DbResult saved = theDb.SaveAs(*path); saved != DB_OK) {
        ShowFileFailure(saved, *path, theDb.m_lastError);
        return;
    }
    FinishSave();
    if (!IsModified())
        RememberOpened(*path);
}
