// File > Export as CSV: the list shown, in the form lumetra-cli export
// prints, into a file the user names.

#include "app/main_dlg.h"

#include "db/file_io.h"
#include "res/resource_ids.h"
#include "views/list_csv.h"

#include "platform/user_agent.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

using namespace res;

// The focus is read afresh on each call, and a focused control other than the three lists named
// here, such as a button, leads to the channel list.
plat::ListView CMainDlg::ListToExport(std::string& name) {
    switch (GetFocusId()) {
    case IDC_SAT_LIST:
        name = "satellites.csv";
        return m_satList;
    case IDC_TP_LIST:
        name = "tps.csv";
        return m_tpList;
    case IDC_FAV_LIST:
        name = "favourites.csv";
        return m_favList;
    default:
        name = "channels.csv";
        return m_channelList;
    }
}

void CMainDlg::ExportCsv() {
    std::string name;
    // Only the offered name is needed here; the returned list is dropped, and ExportCsvTo looks up
    // the one it writes.
    ListToExport(name);
    plat::FileDialogOptions o;
    o.save = true;
    o.defaultExt = "csv";
    o.initialName = name;
    o.filter = "CSV file(*.csv)|*.csv|All files(*.*)|*.*|";
    o.hideReadOnly = true;
    o.promptOverwrite = true;
    if (std::optional<std::string> path = ChooseFileInLastFolder(o))
        ExportCsvTo(*path);
}

bool CMainDlg::ExportCsvTo(const std::string& path) {
    std::string name;
    const plat::ListView list = ListToExport(name);
    const std::string csv = ListCsv(list);
    // The span borrows the bytes of csv without copying them, so csv must stay alive and unchanged
    // until the write below is over.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(csv.data()),
                                              csv.size());
    // Zero means the content was written; another value is an error number that strerror puts into
    // words.
    if (const int error = ReplaceFileContent(path, bytes, NatureOf(path, 0644)); error != 0) {
        plat::MessageBox("Cannot write " + path + ": " + std::strerror(error));
        return false;
    }
    ShowStatus("Exported " + std::to_string(list.GetItemCount()) + " rows to " + path);
    return true;
}
