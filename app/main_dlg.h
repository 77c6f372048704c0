#pragma once
// CMainDlg, the main window: its controls, data exchange, menu commands,
// list fills and selection handlers (the handlers live in views/,
// editing/ and app/, one concern per file).

#include "platform/controls.h"
#include "platform/dialog.h"

#include <string>
#include <vector>

class CMainDlg : public plat::Dialog {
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
    const char* const* m_hIcon;
    int m_allChannelsShown = 0;

    // A file to open once the window is up, as File > Open would (empty: none).
    std::string m_startupPath;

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
    void OnAddTransponder();
    void OnAddChannel();
    void UndoMove();
    void OnSysCommand(int id);

    // List population.
    int SelectedSatNumber();
    int SelectedTpNumber();
    void FillSatList();
    void FillTpList(bool withChannels);
    void AppendTpChannels();
    void FillChannelList();
    void ShowAllChannels();
    void FillFavList(int group);
    static std::string FormatChannelName(const char* name);
    static int SidDisplayOffset(int satNumber);
    int FindChannelForRow(int row, int shownSid, int& slotOut);
    void UpdateChannelCountLabel();
    void EnableUndo(bool enable);

    // Selection.
    long OnSatListClick(const plat::Notification& n);
    long OnTpListItemChanged(const plat::Notification& n);
    long OnChannelListClick(const plat::Notification& n);
    long OnChannelListItemChanged(const plat::Notification& n);
    long OnFavListClick(const plat::Notification& n);
    long OnFavGroupSelChange(const plat::Notification& n);

    // Column sorting, favourite groups, moving entries up and down.
    long OnSatListColumnClick(const plat::Notification& n);
    long OnTpListColumnClick(const plat::Notification& n);
    long OnChannelListColumnClick(const plat::Notification& n);
    long OnFavListColumnClick(const plat::Notification& n);
    // Rows low..high (high -1: the last row) by the text, or the number, of
    // column col; false, changing nothing, for a missing column or < 2 rows.
    static bool SortTextColumn(plat::ListView list, int col, bool ascending, int low, int high);
    static bool SortNumberColumn(plat::ListView list, int col, bool ascending, int low, int high);
    // Exchanges rows a and b in every column but "No", with image, data and state.
    static void SwapRowsKeepNo(plat::ListView list, int a, int b);
    void AddSelectedToFavourites();
    void RemoveFavourites();
    void RenameFavGroup();
    long OnFavGroupEditUpdate(const plat::Notification& n);
    long OnFavListKeyDown(const plat::Notification& n);
    void MoveChannelsDown();
    void MoveChannelsUp();
    void MoveFavsDown();
    void MoveFavsUp();
    // The favourite entries group g's list shows, in row order (what
    // FillFavList lists).
    std::vector<int> FavListingSlots(int group) const;
    // Puts a sorted favourites list back in stored order, keeping the
    // selection and the clicked row on the same entries.
    void BringFavRowsInStep();
    // Characters the group combo's edit field takes; 0 until its first edit.
    int m_favNameLimit = 0;

private:
    void RegisterRoutes();
    // Inserts one channel row (all eleven cells) at row index.
    void InsertChannelRow(int row, int no, int orderSlot, int channel);
    // The satellite number of TP number tp, -1 when tp names no TP slot.
    int SatOfTp(int tp) const;
    // Name slot of satellite sat up to its NUL; "" when there is none.
    std::string SatNameText(int sat) const;
    void ShowDbFailure(int result, const std::string& path);
};
