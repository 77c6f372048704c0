// SPDX-License-Identifier: GPL-3.0-or-later
// Each action goes through the controls as the mouse and keyboard would, so
// the window's own notifications and handlers run.

#include "cli/edit_actions.h"

#include "platform/types.h"
#include "res/resource_ids.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <unordered_map>
#include <vector>

namespace cli {

// Accepts a whole decimal number with an optional minus, and nothing around it: "-5" passes, while
// "+5", " 5", "12x" and a number too large for int fail. "12x" still writes 12 to value, so value
// counts only when the result is true.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end;
}

namespace {

// "1,4-6" or "all" -> the rows whose "No" cells read those numbers.
bool RowsOfNos(const plat::ListView& list, const std::string& text, std::vector<int>& rows,
               std::string& bad) {
    // The set sorts the rows and drops repeats: if "No" N stands in row N - 1, "5,1-3,2" gives
    // rows 0, 1, 2, 4. SelectRows needs that ascending order to find runs of neighbours.
    std::set<int> picked;
    // Each "No" is looked up in a map made once, not by walking the rows.
    std::unordered_map<std::string, int> rowOfNo;
    // Filled from the last row to the first, so that when two rows show the same "No" the upper
    // one overwrites the lower and is the one found.
    if (text != "all")
        for (int r = list.GetItemCount() - 1; r >= 0; --r)
            rowOfNo[list.GetItemText(r, 0)] = r;
    if (text == "all") {
        for (int r = 0; r < list.GetItemCount(); ++r)
            picked.insert(r);
    } else {
        std::size_t start = 0;
        // The <= lets an empty last part be seen: for "1," start becomes 2, the size of the text,
        // and the empty part is refused. An empty text is refused the same way.
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            std::string part =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            int lo = 0, hi = 0;
            // The search starts at the second character so that a leading minus stays a sign: "-3"
            // is one number, and "4-6" splits into 4 and 6.
            std::size_t dash = part.find('-', 1);
            // A single number becomes a range of one: the comma expression copies lo to hi and
            // yields true.
            bool ok = dash == std::string::npos ? ParseInt(part, lo) && (hi = lo, true)
                                                : ParseInt(part.substr(0, dash), lo) &&
                                                      ParseInt(part.substr(dash + 1), hi);
            if (!ok || lo > hi) {
                bad = "\"" + part + "\" is not a row number or range";
                return false;
            }
            // Every number in the range must exist. If no row has "No" 5, "4-6" fails as a whole,
            // and rows stays untouched because it is assigned only at the end.
            for (int no = lo; no <= hi; ++no) {
                auto found = rowOfNo.find(std::to_string(no));
                const int row = found == rowOfNo.end() ? -1 : found->second;
                if (row < 0) {
                    bad = "no row has \"No\" " + std::to_string(no);
                    return false;
                }
                picked.insert(row);
            }
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    rows.assign(picked.begin(), picked.end());
    return true;
}

// Replaces the selection by rows with clicks: a plain click and a
// shift-click for the first run of neighbouring rows, ctrl-clicks and
// ctrl-shift-clicks for the others.
void SelectRows(plat::ListView list, const std::vector<int>& rows) {
    // Without rows there is none to click, so a click beside them stands for an empty selection.
    // From RowsOfNos this happens only for "all" on an empty list.
    if (rows.empty()) {
        list.ClickBeside();
        return;
    }
    std::size_t i = 0;
    bool first = true;
    // Each pass handles one run, from i to j. Rows 2, 3, 4, 7 become a click on 2, a shift-click
    // on 4 and a ctrl-click on 7.
    while (i < rows.size()) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        // Only the first click goes without Ctrl, which drops the old selection; a later plain
        // click would drop the runs already picked.
        unsigned base = first ? 0 : plat::MOD_CONTROL;
        list.ClickRow(rows[i], base);
        if (j > i)
            list.ClickRow(rows[j], base | plat::MOD_SHIFT);
        first = false;
        i = j + 1;
    }
}

} // namespace

// list is assigned only when the name matches, so it must not be used after a false result.
bool ListByName(CMainDlg& dlg, const std::string& name, plat::ListView& list) {
    if (name == "satellites")
        list = dlg.m_satList;
    else if (name == "tps")
        list = dlg.m_tpList;
    else if (name == "channels")
        list = dlg.m_channelList;
    else if (name == "favourites")
        list = dlg.m_favList;
    else
        return false;
    return true;
}

// Performs the actions that kEditActions marks EditUnit::Rows; any other word ends as an unknown
// action. True means the action was carried out. error is written only on failure, and out only by
// export.
bool RunEditAction(OffscreenWindow& w, const std::string& action, std::string& out,
                   std::string& error) {
    CMainDlg& dlg = w.Window();
    // Only the first "=" splits the word, so a value may contain more of them. "select=1,4-6"
    // gives the key "select" and the value "1,4-6".
    std::size_t eq = action.find('=');
    std::string key = action.substr(0, eq);
    std::string value = eq == std::string::npos ? std::string() : action.substr(eq + 1);
    // Returns false every time, so that a branch can set the message and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = "Action \"" + action + "\": " + why + ".";
        return false;
    };

    if (action == "all") {
        dlg.Btn(res::IDC_ALL_CHANNELS).Click();
        return true;
    }
    // "all" is the one bare word taken here. Past this point an "=" was present, though value may
    // still be empty.
    if (eq == std::string::npos)
        return fail("unknown action");
    if (key == "sat" || key == "tp") {
        plat::ListView list = key == "sat" ? dlg.m_satList : dlg.m_tpList;
        int n = 0;
        if (!ParseInt(value, n))
            return fail("\"" + value + "\" is not a number");
        // The parsed number is turned back into text for the lookup, so "007" finds the row whose
        // "No" reads 7.
        int row = OffscreenWindow::RowOfNo(list, std::to_string(n));
        if (row < 0)
            return fail(std::string(key == "sat" ? "the satellite list" : "the TP list") +
                        " has no row whose \"No\" is " + std::to_string(n));
        list.ClickRow(row);
        return true;
    }
    if (key == "group") {
        int g = 0;
        if (!ParseInt(value, g) || g < 0 || g > 7)
            return fail("the group is a number from 0 to 7");
        // The range test alone is not enough: the combo may hold fewer items than g needs, and
        // Choose is only reached with an index it has.
        if (g >= dlg.m_favGroupCombo.GetCount())
            return fail("the group combo has no item " + std::to_string(g) + " (no file loaded)");
        dlg.m_favGroupCombo.Choose(g);
        return true;
    }
    if (key == "select" || key == "favselect") {
        plat::ListView list = key == "select" ? dlg.m_channelList : dlg.m_favList;
        std::vector<int> rows;
        std::string bad;
        // The whole text is resolved before the first click, so a wrong row number leaves the
        // selection as it was.
        if (!RowsOfNos(list, value, rows, bad))
            return fail(bad);
        SelectRows(list, rows);
        return true;
    }
    if (key == "export") {
        plat::ListView list;
        if (!ListByName(dlg, value, list))
            return fail("the list is one of satellites, tps, channels, favourites");
        // Appended, not assigned, so that several exports in one run follow each other in out.
        out += OffscreenWindow::Csv(list);
        return true;
    }
    return fail("unknown action");
}

} // namespace cli
