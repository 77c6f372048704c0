// SPDX-License-Identifier: GPL-3.0-or-later
// File > Restore Version: an earlier content of the open file, from the
// version history, opened as changes not saved yet. File > Save then writes
// it over the file, with the backup and history as for any save.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/version_history.h"
#include "db/version_restore.h"
#include "platform/types.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"

#include <optional>
#include <vector>

std::optional<StoredVersion> CMainDlg::ChooseVersionOf(const std::string& path) {
    const std::vector<StoredVersion> versions = VersionHistory(path, theDb.m_historyRoot).List();
    if (versions.empty()) {
        plat::MessageBox("No earlier version of " + FileNamePart(path) + " is kept.");
        return std::nullopt;
    }
    CRestoreVersionDlg dlg(this);
    for (const StoredVersion& v : versions)
        dlg.m_rows.push_back({VersionTimeText(v.timeNs), ChannelsInVersion(v.path)});
    if (dlg.DoModal() != plat::IDOK || dlg.m_chosen < 0 ||
        dlg.m_chosen >= static_cast<int>(versions.size()))
        return std::nullopt;
    return versions[static_cast<std::size_t>(dlg.m_chosen)];
}

void CMainDlg::RestoreVersion() {
    if (theDb.m_path.empty()) {
        RestoreVersionOfAFile();
        return;
    }
    const std::string path = theDb.m_path;
    const std::optional<StoredVersion> chosen = ChooseVersionOf(path);
    if (!chosen)
        return;
    // Read before the question: saving the changes first keeps one more
    // version and may drop the oldest, the one chosen.
    std::vector<std::uint8_t> bytes;
    int error = 0;
    const DbResult read = ReadFileBytes(chosen->path, IMAGE_MAX, bytes, &error);
    if (read != DB_OK) {
        plat::MessageBox(DbResultText(read, chosen->path, error));
        return;
    }
    if (!MayDropChanges())
        return;
    // What the file held when it was opened stays what Save compares with.
    ChannelDb fresh = theDb;
    if (const DbResult loaded = fresh.RestoreImage(bytes); loaded != DB_OK) {
        plat::MessageBox(DbResultText(loaded, chosen->path));
        return;
    }
    theDb = std::move(fresh);
    StartHistory();
    ShowLoadedData();
    Item(res::IDC_STATUS)
        .SetText("Opened the version of " + FileNamePart(path) + " kept " +
                 VersionTimeText(chosen->timeNs) + "; File > Save writes it to " + path);
}

// With no file open (the file may be damaged, empty or gone, so it does not
// open): the user names the file, chooses a version, and the version is
// written back to the file at once, its present content going to the
// backup and the history; the window then opens it.
void CMainDlg::RestoreVersionOfAFile() {
    const std::optional<std::string> path = ChooseFileInLastFolder(ChannelFileToOpen());
    if (!path)
        return;
    const std::optional<StoredVersion> chosen = ChooseVersionOf(*path);
    if (!chosen)
        return;
    KeptContent kept;
    int error = 0;
    const DbResult restored =
        RestoreVersionFile(*path, chosen->path, theDb.m_historyRoot, kept, error);
    if (restored != DB_OK) {
        // A version that does not load names itself; any other failure the file.
        const bool versionRefused = ChannelsInVersion(chosen->path) < 0;
        plat::MessageBox(DbResultText(restored, versionRefused ? chosen->path : *path, error));
        return;
    }
    OpenChannelPath(*path);
    Item(res::IDC_STATUS)
        .SetText("Restored the version of " + FileNamePart(*path) + " kept " +
                 VersionTimeText(chosen->timeNs) +
                 (kept.backup.empty() ? std::string() : " (backup: " + kept.backup + ")"));
}
