// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The satellite list: its fill, the satellite its clicked row names, and
// its clicks and header clicks.

#include "views/list_base.h"

#include <cstdint>

class CSatList : public CListBase {
public:
    CSatList(ChannelDb& db, MainState& state, plat::ListView& list, ListHost& host);

    void FillSatList();
    // The number in the "No" cell of the row last clicked; 0 without one.
    int SelectedSatNumber();
    long OnClick(const plat::Notification& n);
    long OnColumnClick(const plat::Notification& n);
    // Opens SAT SET for the satellite of the row; the lists stay as they are.
    long OnDoubleClick(const plat::Notification& n);

private:
    // The database's count of the rows FillSatList lists.
    std::uint8_t& m_listedSatCount;
};
