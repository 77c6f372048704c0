// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the four lists need of the window that holds them: each other, the
// setting dialogs, and the two things the window itself shows about them
// (the count label), the edit session every change goes through, and its
// status line.

#include <string>

class CSatList;
class CTpList;
class CChannelList;
class CFavList;
class CSatSetDlg;
class CTpSettingDlg;
class CChannelSettingDlg;
class EditSession;

namespace plat {
class Dialog;
}

class ListHost {
public:
    virtual CSatList& SatList() = 0;
    virtual CTpList& TpList() = 0;
    virtual CChannelList& ChannelList() = 0;
    virtual CFavList& FavList() = 0;
    // The setting dialogs a double click opens, one object each for the run.
    virtual CSatSetDlg& SatSetDlg() = 0;
    virtual CTpSettingDlg& TpSettingDlg() = 0;
    virtual CChannelSettingDlg& ChannelSettingDlg() = 0;
    // The window itself, for what a drag needs of it: the mouse capture,
    // the cursor, its timers.
    virtual plat::Dialog& Window() = 0;
    // Every change of the tables goes through the window's edit session.
    virtual EditSession& Edits() = 0;
    virtual void UpdateChannelCountLabel() = 0;
    // A hint on the window's status line.
    virtual void ShowStatus(const std::string& text) = 0;

protected:
    ~ListHost() = default;
};
