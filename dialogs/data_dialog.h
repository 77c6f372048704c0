// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CDataDialog: the base of the edit dialogs, with data exchange between
// controls and text members in the manner of the window code, and the
// reading of numbers from edit texts.

#include "platform/dialog.h"

#include <string>

class CDataDialog : public plat::Dialog {
public:
    using plat::Dialog::Dialog;

    // true: controls to members; false: members to controls (and the edits'
    // typing limits). Returns true.
    bool UpdateData(bool saveAndValidate = true);

    // Copies the members into the controls; returns true.
    bool OnInitDialog() override;
    // Copies the controls into the members and closes with IDOK.
    void OnOK() override;

protected:
    // Binds controls and members; saveAndValidate gives the direction.
    virtual void DoDataExchange(bool saveAndValidate);
    // One edit and its text member, at most maxChars typed characters.
    void DDX_Text(bool saveAndValidate, int id, std::string& member, int maxChars);
};

// An edit's text as a decimal number: optional leading blanks and sign, then
// the digits up to the first other character; 0 when there are none.
// Values beyond int saturate.
int DecimalValue(const std::string& text);

// The character rule for typed names: digits, ASCII letters and the blank.
// Returns true when every byte of text passes.
bool IsNameTextAllowed(const std::string& text);
// A name edit after a change: when the change brought in a character the
// rule refuses, the text goes back to what it was before it (cursor where
// the change began) and the user is told; characters a stored name already
// had stay until the user removes them. Keeps `before` up to date.
void RefuseNewNameChars(plat::Edit edit, std::string& before);
