// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export as CSV: the list shown, in the form lumetra-cli export
// prints, into a file the user names.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/file_replace.h"
#include "res/resource_ids.h"
#include "views/list_csv.h"

#include "platform/user_agent.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <sys/stat.h>

using namespace res;

// Turns the list that has the focus into CSV text and puts it in a chosen file. ExportCsv takes
// only the suggested file name from ListToExport; ExportCsvTo asks it again for the list itself,
// once the file dialog is done. Both answers rest on the focus at the moment of the call, so name
// and content agree only while it is on the same list.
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
    ListToExport(name);
    plat::FileDialogOptions o;
    o.save = true;
    o.defaultExt = "csv";
    o.initialName = name;
    o.filter = "CSV file(*.csv)|*.csv|All files(*.*)|*.*|";
    o.hideReadOnly = true;
    o.promptOverwrite = true;
    o.title = "Export as CSV";
    // A cancelled dialog gives no path, and nothing is written.
    if (std::optional<std::string> path = ChooseFileInLastFolder(o))
        ExportCsvTo(*path);
}

bool CMainDlg::ExportCsvTo(const std::string& path) {
    std::string name;
    const plat::ListView list = ListToExport(name);
    const std::string csv = ListCsv(list);
    // The span only borrows the bytes of csv, which must stay alive and unchanged until the write
    // is over.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(csv.data()),
                                              csv.size());
    // The open channel data file is never replaced by a list of itself.
    struct stat file {};
    struct stat open {};
    // Device and inode are compared rather than the path texts, so a link or another spelling of
    // the same file is caught too. A target that does not exist yet fails its stat and passes.
    if (!theDb.m_path.empty() && ::stat(path.c_str(), &file) == 0 &&
        ::stat(theDb.m_path.c_str(), &open) == 0 && file.st_dev == open.st_dev &&
        file.st_ino == open.st_ino) {
        plat::MessageBox(path + " is the open channel data file, so the list was not exported "
                                "over it.");
        return false;
    }
    // A file the export replaces is kept in its backup, as a save keeps one.
    int error = 0;
    std::string target = ResolveTarget(path, &error);
    // Without a resolved target, the lock is taken for the path as given.
    if (target.empty())
        target = path;
    // Taken before the replacement and held in scope until the function returns.
    FolderLock lock(target);
    ReplaceOptions options;
    options.history = false;
    KeptContent kept;
    if (const DbResult written = ReplaceKeeping(path, bytes, options, kept, error);
        written != DB_OK) {
        // A system error number gives the more exact reason, such as a denied permission; at 0 the
        // result code's own text is used.
        plat::MessageBox(
            "Cannot write " + path + ": " +
            (error != 0 ? std::string(std::strerror(error)) : DbResultText(written, path)));
        return false;
    }
    ShowStatus("Exported " + std::to_string(list.GetItemCount()) + " rows to " + path);
    return true;
}
