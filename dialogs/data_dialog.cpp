// Data exchange of the edit dialogs, and the text rules they share.

#include "dialogs/data_dialog.h"

#include "editing/fav_edits.h"

#include "platform/types.h"

#include <climits>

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
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

bool IsNameTextAllowed(const std::string& text) {
    // The same rule as the favourite groups' names.
    return IsGroupNameText(text);
}
