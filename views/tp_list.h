// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The TP list: the TPs of the clicked satellite with their TV and radio
// counts, the TP its selected row names, and its selection changes and
// header clicks.

#include "views/list_base.h"

class CTpList : public CListBase {
public:
    using CListBase::CListBase;

    // withChannels: each TP's channels are appended to the channel list as
    // its row goes in (the satellite view), except while a file is opened.
    void FillTpList(bool withChannels);
    // The number in the "No" cell of the row last reported changed; 0 without one.
    int SelectedTpNumber();
    long OnItemChanged(const plat::Notification& n);
    long OnColumnClick(const plat::Notification& n);
    // "TP Delete" and the Delete key: the selected TP's channels are deleted
    // and its record blanked (its frequency kept, so that Add Transponder
    // never offers the slot again).
    void DeleteSelectedTp();
    long OnKeyDown(const plat::Notification& n);
    // Opens TP Setting for the TP of the row; OK rewrites the row's
    // frequency, polarization and symbol rate.
    long OnDoubleClick(const plat::Notification& n);
    // A row is light when its TP has channels.
    plat::CellColors DrawColors(int row, int col) const;
};
