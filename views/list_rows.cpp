// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/list_rows.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Row state that travels with a row: focused, selected, cut,
// drop-highlighted, overlay and state-image bits.
constexpr std::uint32_t ROW_STATE_MASK = 0xFF0F;

// The quicksort with a middle pivot, run on the cells of the clicked column
// read once: it makes exactly the comparisons and exchanges it would make on
// the rows themselves, so equal keys end where a sort of the rows puts them,
// and the list is then rewritten once instead of at every exchange.
//
// Text compares byte by byte as unsigned values. For the box's double-byte
// code page this is the same order as comparing a double-byte character as
// one unit: a lead byte (0x81 and up) is above every single-byte character,
// and a pair compared as a 16-bit value orders as its two bytes do.
class RowSorter {
public:
    RowSorter(const plat::ListView& list, int col, bool numeric, bool ascending, int rows)
        : m_numeric(numeric), m_ascending(ascending) {
        order.resize(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            order[static_cast<std::size_t>(r)] = r;
            std::string cell = list.GetItemText(r, col);
            if (numeric)
                m_numbers.push_back(std::atoi(cell.c_str()));
            else
                m_texts.push_back(std::move(cell));
        }
    }

    void Sort(int low, int high) {
        if (m_numeric)
            SortBy(low, high, m_numbers);
        else
            SortBy(low, high, m_texts);
    }

    // order[i]: the row whose content ends at position i.
    std::vector<int> order;

private:
    template <typename Key> void SortBy(int low, int high, const std::vector<Key>& keys) {
        if (high <= low)
            return;
        auto key = [&](int pos) -> const Key& {
            return keys[static_cast<std::size_t>(order[static_cast<std::size_t>(pos)])];
        };
        // A copy: the pivot stays fixed even when its row is exchanged.
        const Key pivot = key((low + high) / 2);
        int lo = low, hi = high;
        while (lo <= hi) {
            if (m_ascending) {
                while (lo < high && key(lo) < pivot)
                    ++lo;
                while (hi > low && key(hi) > pivot)
                    --hi;
            } else {
                while (lo < high && key(lo) > pivot)
                    ++lo;
                while (hi > low && key(hi) < pivot)
                    --hi;
            }
            if (lo <= hi) {
                // Text rows are exchanged even when equal; number rows only
                // when their numbers differ.
                if (!m_numeric || key(lo) != key(hi))
                    std::swap(order[static_cast<std::size_t>(lo)],
                              order[static_cast<std::size_t>(hi)]);
                ++lo;
                --hi;
            }
        }
        if (low < hi)
            SortBy(low, hi, keys);
        if (lo < high)
            SortBy(lo, high, keys);
    }

    bool m_numeric;
    bool m_ascending;
    std::vector<std::string> m_texts;
    std::vector<int> m_numbers;
};

struct RowContent {
    std::vector<std::string> cells;
    int image = 0;
    std::intptr_t data = 0;
    std::uint32_t state = 0;
};

bool SortRows(plat::ListView list, int col, bool ascending, int low, int high, bool numeric) {
    const int cols = list.GetHeaderItemCount();
    if (col < 0 || col >= cols)
        return false;
    const int rows = list.GetItemCount();
    if (high == -1)
        high = rows - 1;
    if (high <= low || low < 0 || high >= rows)
        return false;

    RowSorter sorter(list, col, numeric, ascending, rows);
    sorter.Sort(low, high);

    std::vector<RowContent> content(static_cast<std::size_t>(rows));
    for (int r = low; r <= high; ++r) {
        RowContent& c = content[static_cast<std::size_t>(r)];
        for (int k = 0; k < cols; ++k)
            c.cells.push_back(list.GetItemText(r, k));
        c.image = list.GetItemImage(r);
        c.data = list.GetItemData(r);
        c.state = list.GetItemState(r, ROW_STATE_MASK);
    }
    for (int r = low; r <= high; ++r) {
        const int from = sorter.order[static_cast<std::size_t>(r)];
        if (from == r)
            continue;
        const RowContent& c = content[static_cast<std::size_t>(from)];
        for (int k = 0; k < cols; ++k)
            list.SetItemText(r, k, c.cells[static_cast<std::size_t>(k)]);
        list.SetItemImage(r, c.image);
        list.SetItemData(r, c.data);
        list.SetItemState(r, c.state, ROW_STATE_MASK);
    }
    return true;
}

// The middle row's cell decides: text when it starts with 'A'..0x7F, "$" or
// a space; anything else (digits, other punctuation, an empty cell, a byte
// of 0x80 or more) sorts as numbers.
bool SortsAsText(const std::string& cell) {
    const auto first = static_cast<signed char>(cell.empty() ? 0 : cell[0]);
    return first >= 0x41 || first == '$' || first == ' ';
}

} // namespace

bool SortTextColumn(plat::ListView list, int col, bool ascending, int low, int high) {
    return SortRows(list, col, ascending, low, high, false);
}

bool SortNumberColumn(plat::ListView list, int col, bool ascending, int low, int high) {
    return SortRows(list, col, ascending, low, high, true);
}

void SwapRowsKeepNo(plat::ListView list, int a, int b) {
    const int imageA = list.GetItemImage(a), imageB = list.GetItemImage(b);
    const std::intptr_t dataA = list.GetItemData(a), dataB = list.GetItemData(b);
    const std::uint32_t stateA = list.GetItemState(a, ROW_STATE_MASK);
    const std::uint32_t stateB = list.GetItemState(b, ROW_STATE_MASK);

    list.SwapSubItemTexts(a, b, 1);
    list.SetItemImage(a, imageB);
    list.SetItemData(a, dataB);
    list.SetItemState(a, stateB, ROW_STATE_MASK);

    list.SetItemImage(b, imageA);
    list.SetItemData(b, dataA);
    list.SetItemState(b, stateA, ROW_STATE_MASK);
}

void SortByHeader(plat::ListView list, MainState& state, SortedList which, int col, int& row) {
    state.sortAscending[which] = ~state.sortAscending[which];
    const bool ascending = state.sortAscending[which] != 0;
    const bool guarded = which == SORT_SAT_LIST || which == SORT_TP_LIST;
    if (guarded)
        state.sorting = 1;
    const int rows = list.GetItemCount();
    const int kept = row;
    const bool tracked = row >= 0 && row < rows;
    const std::string trackedNo = tracked ? list.GetItemText(row, 0) : std::string();

    const int middle = (0 + rows - 1) / 2;
    if (SortsAsText(list.GetItemText(middle, col)))
        SortTextColumn(list, col, ascending, 0, -1);
    else
        SortNumberColumn(list, col, ascending, 0, -1);

    list.SetSortIndicator(col, ascending);
    row = kept;
    if (tracked)
        for (int r = 0; r < rows; ++r)
            if (list.GetItemText(r, 0) == trackedNo) {
                row = r;
                break;
            }
    if (guarded)
        state.sorting = 0;
}
