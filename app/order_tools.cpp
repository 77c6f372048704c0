// SPDX-License-Identifier: GPL-3.0-or-later
// The tools that put the list in order: Edit > Sort Channels…, File > Apply
// Order From…, Edit > Select Duplicates and File > Import CSV. Each change
// is one step of the undo history; the lists then show the tables with what
// moved selected.

#include "app/main_dlg.h"

#include "db/file_io.h"
#include "dialogs/apply_order_dlg.h"
#include "dialogs/sort_channels_dlg.h"
#include "editing/order_edits.h"
#include "editing/ordering/csv_reader.h"
#include "editing/ordering/duplicates.h"
#include "res/resource_ids.h"
#include "views/list_rows.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <algorithm>

using namespace res;

namespace {

// The reference rows that found nothing which the summary box names; the
// rest are counted.
constexpr std::size_t kSummaryRows = 20;

} // namespace

bool CMainDlg::RunOrderTool(const EditResult& result, unsigned long revisionBefore,
                            bool selectMoved) {
    if (result.refused) {
        plat::MessageBox(result.messages.empty() ? std::string("Nothing changed")
                                                 : result.messages.front());
        return false;
    }
    if (m_edits.History().Revision() != revisionBefore)
        if (const EditStep* step = m_edits.History().NextUndo()) {
            ShowStep(*step);
            // A tool that moved most of the list leaves nothing selected, so
            // that a Delete pressed next removes no more than the user picks.
            if (!selectMoved)
                for (int r = 0; r < m_channelList.GetItemCount(); ++r)
                    m_channelList.SetItemState(r, 0, plat::LVIS_SELECTED);
        }
    RefreshUndoItems();
    RefreshTitle();
    return true;
}

std::optional<std::string> CMainDlg::ChooseToolFile(const char* ext, const char* filter) {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No data");
        return std::nullopt;
    }
    plat::FileDialogOptions o;
    o.defaultExt = ext;
    o.filter = filter;
    o.mustExist = true;
    return ChooseFileInLastFolder(o);
}

void CMainDlg::SortChannels() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No data");
        return;
    }
    CSortChannelsDlg dlg(this);
    // The list last used decides: in the favourites list the group shown
    // sorts, as Export as CSV takes the list with the focus.
    const bool group = GetFocusId() == IDC_FAV_LIST;
    std::vector<int> places;
    if (group) {
        dlg.m_nameOrSidOnly = true;
        dlg.m_what = "Sorts the stored order of favourite group " +
                     std::to_string(m_state.favGroup + 1) + ".";
    } else {
        const int selected = m_channelList.GetSelectedCount();
        for (int r = 0; r < m_channelList.GetItemCount(); ++r)
            if (selected < 2 || IsSelected(m_channelList, r))
                if (const int s = m_channels.SlotOfRow(r); s >= 0)
                    places.push_back(s);
        dlg.m_what =
            "Sorts the stored order of the " +
            (selected < 2
                 ? CountText(places.size(), "channel", "channels") + " shown."
                 : CountText(places.size(), "selected channel", "selected channels") + ".");
    }
    dlg.m_by = m_lastSort;
    if (dlg.DoModal() != plat::IDOK)
        return;
    m_lastSort = dlg.m_by;
    const unsigned long revision = m_edits.History().Revision();
    const EditResult result = group ? m_edits.Apply(SortFavouriteGroup, m_state.favGroup, dlg.m_by)
                                    : m_edits.Apply(::SortChannels, places, dlg.m_by);
    if (RunOrderTool(result, revision,
                     places.size() < static_cast<std::size_t>(m_channelList.GetItemCount()))) {
        if (group)
            m_favs.FillFavList(m_state.favGroup);
        ShowStatus(result.step + (m_edits.History().Revision() == revision
                                      ? ": the order was so already"
                                      : ": Save writes this order"));
    }
}

void CMainDlg::ApplyOrderFrom() {
    const std::optional<std::string> path = ChooseToolFile(
        "bin", "Channel data file or CSV(*.bin;*.csv)|*.bin;*.csv|All files(*.*)|*.*|");
    if (!path)
        return;
    ordering::Reference ref;
    std::string error;
    if (!ordering::LoadReference(*path, ref, error)) {
        plat::MessageBox(error);
        return;
    }
    CApplyOrderDlg dlg(this);
    dlg.m_from = FileNamePart(*path);
    dlg.m_hasGroups = ref.hasGroups;
    dlg.m_options = m_lastApply;
    if (dlg.DoModal() != plat::IDOK)
        return;
    m_lastApply = dlg.m_options;
    const unsigned long revision = m_edits.History().Revision();
    const EditResult result =
        m_edits.Apply(ApplyOrder, ref, dlg.m_options, FileNamePart(*path), kSummaryRows);
    if (!RunOrderTool(result, revision, false))
        return;
    if (dlg.m_options.favourites)
        m_favs.FillFavList(m_state.favGroup);
    ShowStatus(result.step);
    plat::MessageBox(result.messages.front());
}

void CMainDlg::SelectDuplicates() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No data");
        return;
    }
    // Every duplicate shows in All Channels, and Delete there removes the
    // selected rows in one step.
    if (m_channels.IsFiltered())
        CloseFind();
    if (!m_state.allChannelsShown)
        m_channels.ShowAllChannels();
    const std::vector<int> places = ordering::DuplicatePlaces(theDb);
    int first = -1;
    for (int r = 0; r < m_channelList.GetItemCount(); ++r) {
        const bool dup = std::binary_search(places.begin(), places.end(), m_channels.SlotOfRow(r));
        m_channelList.SetItemState(r, dup ? plat::LVIS_SELECTED : 0u, plat::LVIS_SELECTED);
        if (dup && first < 0)
            first = r;
    }
    if (first >= 0) {
        m_channelList.SetItemState(first, plat::LVIS_FOCUSED, plat::LVIS_FOCUSED);
        m_channelList.EnsureVisible(first);
        m_state.chClickedRow = first;
        m_channelList.SetFocus();
    }
    const std::string text = DuplicatesText(places.size());
    ShowStatus(places.empty() ? text : text + ": Delete removes them in one step");
    plat::MessageBox(places.empty() ? text + "." : text + "; Delete removes them in one step.");
}

void CMainDlg::ImportCsvFile() {
    const std::optional<std::string> path =
        ChooseToolFile("csv", "CSV file(*.csv)|*.csv|All files(*.*)|*.*|");
    if (!path)
        return;
    std::vector<std::uint8_t> bytes;
    int error = 0;
    if (const DbResult read = ReadFileBytes(*path, ordering::CSV_MAX_BYTES, bytes, &error);
        read != DB_OK) {
        plat::MessageBox(DbResultText(read, *path, error));
        return;
    }
    const bool takeOrder = plat::AskYesNo("Take the order of the CSV's rows too?");
    const unsigned long revision = m_edits.History().Revision();
    const EditResult result = m_edits.Apply(ImportCsvText, std::string(bytes.begin(), bytes.end()),
                                            takeOrder, FileNamePart(*path));
    if (!RunOrderTool(result, revision, !takeOrder))
        return;
    m_favs.FillFavList(m_state.favGroup);
    ShowStatus(result.step);
    plat::MessageBox(result.messages.front());
}
