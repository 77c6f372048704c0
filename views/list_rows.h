// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Operations on a list's rows that every list shares: sorting by a column
// and exchanging two rows while the "No" column stays put.

#include "views/main_state.h"

#include "platform/controls.h"
#include "platform/types.h"

#include <cstdint>

// Row state bits a move gives its rows, and whether a row is selected.
inline constexpr std::uint32_t SELECTED_AND_FOCUSED = plat::LVIS_SELECTED | plat::LVIS_FOCUSED;
inline bool IsSelected(const plat::ListView& list, int row) {
    return list.GetItemState(row, plat::LVIS_SELECTED) != 0;
}

// Rows low..high (high -1: the last row) by the text, or the number, of
// column col; false, changing nothing, for a missing column or < 2 rows.
bool SortTextColumn(plat::ListView list, int col, bool ascending, int low, int high);
bool SortNumberColumn(plat::ListView list, int col, bool ascending, int low, int high);
// Exchanges rows a and b in every column but "No", with image, data and state,
// so a list keeps its 1, 2, 3 numbering while the entries move.
void SwapRowsKeepNo(plat::ListView list, int a, int b);

// One header click on list which, alternately ascending and descending,
// working on the rows alone (the database never changes). row is the
// window's record of a row of that list (last clicked or selected); it is
// made to follow its entry to the entry's new place, so that a later
// operation reading it acts on what the user picked.
void SortByHeader(plat::ListView list, MainState& state, SortedList which, int col, int& row);
