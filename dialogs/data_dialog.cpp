// SPDX-License-Identifier: GPL-3.0-or-later
// Data exchange of the edit dialogs, and the text rules they share.

#include "dialogs/data_dialog.h"

#include "editing/fav_edits.h"

#include "platform/types.h"
#include "platform/user_agent.h"

#include <algorithm>
#include <climits>

// Moves text between edits and string members for the dialogs built on it, and holds the number
// and name rules they share. A derived dialog lists its bindings in DoDataExchange, which
// UpdateData calls with the direction. An override of OnInitDialog or OnOK that skips the base
// must call UpdateData itself if it needs the exchange.
bool CDataDialog::UpdateData(bool saveAndValidate) {
    DoDataExchange(saveAndValidate);
    return true;
}

bool CDataDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDataDialog::OnOK() {
    UpdateData(true);
    EndDialog(plat::IDOK);
}

void CDataDialog::DoDataExchange(bool) {}

void CDataDialog::DDX_Text(bool saveAndValidate, int id, std::string& member, int maxChars) {
    plat::Edit edit = EditBox(id);
    if (saveAndValidate) {
        member = edit.GetText();
        return;
    }
    edit.SetText(member);
    edit.SetLimitText(maxChars);
}

int DecimalValue(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow. "-2147483648" passes the limit at its last digit and returns INT_MIN,
        // which is its exact value.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

bool IsNameTextAllowed(const std::string& text) {
    // The same rule as the favourite groups' names.
    return IsGroupNameText(text);
}

namespace {

std::size_t RefusedChars(const std::string& text) {
    std::size_t n = 0;
    for (char ch : text)
        n += IsNameTextAllowed(std::string(1, ch)) ? 0 : 1;
    return n;
}

} // namespace

void RefuseNewNameChars(plat::Edit edit, std::string& before) {
    const std::string now = edit.GetText();
    // Counts are compared so that an old name stays editable: with one refused byte already there,
    // typing a letter gives 1 <= 1 and passes, while a second refused byte gives 2 > 1 and is
    // undone.
    if (RefusedChars(now) <= RefusedChars(before)) {
        before = now;
        return;
    }
    // The cursor stands after what was typed: back by what it added.
    const int added = static_cast<int>(now.size()) - static_cast<int>(before.size());
    // From "AB" to "A#B" added is 1 and the cursor 2, so at is 1. A change that shortened the text
    // counts as 0.
    const int at = std::max(0, edit.GetCursor() - std::max(added, 0));
    edit.SetText(before);
    edit.SetSel(at, at);
    plat::MessageBox("Number or alphabet");
}
