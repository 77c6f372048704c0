// SPDX-License-Identifier: GPL-3.0-or-later
// What the window remembers from run to run: its size and place, and the
// lists' column widths. The recent files and the last folder are read here
// too, with the rest of the settings.

#include "app/main_dlg.h"

#include "res/resource_ids.h"

#include <string>
#include <vector>

namespace {

// "a,b,c" -> numbers; empty when a part is not a number.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::size_t start = 0;
    // The test is <= and not <, so that a trailing comma is seen. For "5," the second turn starts
    // at 2, the size of the text, finds an empty part and refuses the whole text. An empty text
    // never enters the loop and gives an empty list as well.
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (part.empty() || part.find_first_not_of("-0123456789") != std::string::npos)
            return {};
        out.push_back(std::stoi(part));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (int v : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(v);
    }
    return text;
}

// The list is a pointer to member, so the table can be a constant and still be applied to
// whichever dialog reads it through this->*.
struct RememberedList {
    const char* key;
    plat::ListView CMainDlg::*list;
};

// Restoring and saving both walk this table, so a list is read back under the key it was written
// with. Changing a key loses the widths stored under the old one.
constexpr RememberedList kLists[] = {
    {"columns/satellites", &CMainDlg::m_satList},
    {"columns/tps", &CMainDlg::m_tpList},
    {"columns/channels", &CMainDlg::m_channelList},
    {"columns/favourites", &CMainDlg::m_favList},
};

} // namespace

void CMainDlg::RestoreWindowState() {
    if (m_settings) {
        m_recentFiles = m_settings->List("files/recent");
        // The settings may hold more entries than the menu has room for. The ones past the limit
        // are dropped from the end, and a shorter list is never padded.
        if (m_recentFiles.size() > static_cast<std::size_t>(res::RECENT_FILES))
            m_recentFiles.resize(static_cast<std::size_t>(res::RECENT_FILES));
        m_lastFolder = m_settings->Value("files/lastFolder");
        // Anything but exactly two numbers leaves the window's size as it is: "800,600" is used,
        // "800" and "800,x" are not. The position below follows the same rule.
        if (const std::vector<int> size = Numbers(m_settings->Value("window/size"));
            size.size() == 2)
            ResizeWindow({size[0], size[1]});
        if (const std::vector<int> pos = Numbers(m_settings->Value("window/pos")); pos.size() == 2)
            MoveWindow({pos[0], pos[1]});
        for (const RememberedList& l : kLists) {
            plat::ListView& list = this->*l.list;
            const std::vector<int> widths = Numbers(m_settings->Value(l.key));
            // Widths stored for another number of columns are ignored as a whole, since they could
            // not be matched to columns. The check also keeps the index below in range.
            if (static_cast<int>(widths.size()) != list.GetHeaderItemCount())
                continue;
            for (int c = 0; c < list.GetHeaderItemCount(); ++c)
                list.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        }
    }
    // Done without settings too, so that the menu agrees with whatever m_recentFiles holds.
    RefreshRecentMenu();
}

// OnOK and OnCancel call this before the base class ends the dialog, because the size, position
// and widths are read from the live window. The recent files and the last folder are not written
// here.
void CMainDlg::SaveWindowState() {
    if (!m_settings || !HasWindow())
        return;
    const plat::Point size = WindowSize();
    const plat::Point pos = WindowPos();
    m_settings->SetValue("window/size", Joined({size.x, size.y}));
    m_settings->SetValue("window/pos", Joined({pos.x, pos.y}));
    for (const RememberedList& l : kLists) {
        const plat::ListView& list = this->*l.list;
        std::vector<int> widths;
        for (int c = 0; c < list.GetHeaderItemCount(); ++c)
            widths.push_back(list.GetColumnWidth(c));
        m_settings->SetValue(l.key, Joined(widths));
    }
    m_settings->Sync();
}
