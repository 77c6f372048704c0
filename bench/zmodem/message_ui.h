// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages a transfer showed its user, joined as "[one][two]", for the
// programs that run many transfers and print what went wrong.

#include "zmodem/transfer_ui.h"

#include <string>

class MessageUi : public TransferUi {
public:
    void SetStatusText(const std::string&) override {}
    void SetProgress(int) override {}
    void ShowMessage(const std::string& text) override { messages += "[" + text + "]"; }
    void EnableMainWindow(bool) override {}
    std::string messages;
};
