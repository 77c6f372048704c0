// SPDX-License-Identifier: GPL-3.0-or-later
// File > Recent Files, and the folder the next file dialog opens in.

#include "app/main_dlg.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"

#include "platform/user_agent.h"

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace res;

namespace {

constexpr const char* kRecentKey = "files/recent";
constexpr const char* kFolderKey = "files/lastFolder";

// A path as a menu item's text: "&" would mark a mnemonic.
std::string MenuText(int number, const std::string& path) {
    // The leading "&" makes the digit the mnemonic, while those in the path are doubled to show as
    // text: 2 and "/a&b.bin" give "&2 /a&&b.bin".
    std::string text = "&";
    text += std::to_string(number);
    text += ' ';
    for (char c : path) {
        if (c == '&')
            text += '&';
        text += c;
    }
    return text;
}

} // namespace

void CMainDlg::RememberOpened(const std::string& opened) {
    // Absolute, so that the entry opens the same file whatever folder the
    // program is started from next time.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(opened, error);
    const std::string path = error ? opened : full.lexically_normal().string();
    auto& files = m_recentFiles;
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    files.insert(files.begin(), path);
    if (files.size() > static_cast<std::size_t>(RECENT_FILES))
        files.resize(static_cast<std::size_t>(RECENT_FILES));
    if (m_settings)
        m_settings->SetList(kRecentKey, files);
    RefreshRecentMenu();
}

void CMainDlg::RefreshRecentMenu() {
    // The loop runs over all the menu's places, not just the files held, so that places left over
    // are hidden.
    for (int i = 0; i < RECENT_FILES; ++i) {
        const bool used = static_cast<std::size_t>(i) < m_recentFiles.size();
        if (used)
            SetMenuItemText(ID_FILE_RECENT_FIRST + i,
                            MenuText(i + 1, m_recentFiles[static_cast<std::size_t>(i)]));
        ShowMenuItem(ID_FILE_RECENT_FIRST + i, used);
    }
}

void CMainDlg::OpenRecent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_recentFiles.size())
        return;
    // A copy, because a successful open reorders m_recentFiles through RememberOpened while the
    // path is still needed for the comparison below.
    const std::string path = m_recentFiles[static_cast<std::size_t>(index)];
    if (!MayDropChanges())
        return;
    OpenChannelPath(path);
    // A file that no longer loads (the message said why) leaves the list.
    if (theDb.m_path != path) {
        // RememberOpened runs only after a successful load, so the refused open has not reordered
        // the list and index still fits.
        m_recentFiles.erase(m_recentFiles.begin() + index);
        if (m_settings)
            m_settings->SetList(kRecentKey, m_recentFiles);
        RefreshRecentMenu();
    }
}

std::optional<std::string> CMainDlg::ChooseFileInLastFolder(plat::FileDialogOptions options) {
    options.folder = m_lastFolder;
    std::optional<std::string> path = plat::Agent().ChooseFile(options);
    if (path)
        RememberFolder(*path);
    return path;
}

void CMainDlg::RememberFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return;
    // A file directly under the root needs its own case, as the text before its slash is empty:
    // "/a.bin" gives "/", "/tv/a.bin" gives "/tv".
    m_lastFolder = slash == 0 ? "/" : path.substr(0, slash);
    if (m_settings)
        m_settings->SetValue(kFolderKey, m_lastFolder);
}
