// File > Restore Version: an earlier content of the open file, from the
// version history, opened as changes not saved yet. File > Save then writes
// it over the file, with the backup and history as for any save.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "db/file_io.h"
#include "db/version_history.h"
#include "platform/types.h"
#include "platform/user_agent.h"
#include "res/resource_ids.h"

#include <vector>

void CMainDlg::RestoreVersion() {
    if (theDb.m_path.empty()) {
        plat::MessageBox("No data");
        return;
    }
    const std::string path = theDb.m_path;
    const std::vector<StoredVersion> versions = VersionHistory(path, theDb.m_historyRoot).List();
    if (versions.empty()) {
        plat::MessageBox("No earlier version of " + FileNamePart(path) + " is kept.");
        return;
    }
    CRestoreVersionDlg dlg(this);
    for (const StoredVersion& v : versions)
        dlg.m_rows.push_back({VersionTimeText(v.timeNs), ChannelsInVersion(v.path)});
    if (dlg.DoModal() != plat::IDOK || dlg.m_chosen < 0 ||
        dlg.m_chosen >= static_cast<int>(versions.size()))
        return;
    const StoredVersion& chosen = versions[static_cast<std::size_t>(dlg.m_chosen)];
    // Read before the question: saving the changes first keeps one more
    // version and may drop the oldest, the one chosen.
    std::vector<std::uint8_t> bytes;
    int error = 0;
    const DbResult read = ReadFileBytes(chosen.path, IMAGE_MAX, bytes, &error);
    if (read != DB_OK) {
        plat::MessageBox(DbResultText(read, chosen.path, error));
        return;
    }
    if (!MayDropChanges())
        return;
    ChannelDb fresh;
    fresh.m_historyRoot = theDb.m_historyRoot;
    fresh.SetPath(path);
    if (const DbResult loaded = fresh.LoadImage(bytes); loaded != DB_OK) {
        plat::MessageBox(DbResultText(loaded, chosen.path));
        return;
    }
    fresh.m_baseImage = std::move(bytes);
    theDb = std::move(fresh);
    StartHistory();
    ShowLoadedData();
    Item(res::IDC_STATUS)
        .SetText("Opened the version of " + FileNamePart(path) + " kept " +
                 VersionTimeText(chosen.timeNs) + "; File > Save writes it to " + path);
}
