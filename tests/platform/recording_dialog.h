// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dialog of every control kind that records the commands and
// notifications it receives, in order.

#include "platform/dialog.h"

#include <functional>
#include <string>
#include <vector>

namespace plattest {

constexpr int ID_SINGLE = 10;
constexpr int ID_MULTI = 11;
constexpr int ID_BUTTON = 20;
constexpr int ID_DEFAULT = 21;
constexpr int ID_CHECK = 22;
constexpr int ID_EDIT = 30;
constexpr int ID_DIGITS = 31;
constexpr int ID_COMBO = 40;
constexpr int ID_LABEL = 50;
constexpr int ID_PROGRESS = 60;
constexpr int ID_MENU_ON = 40001;
constexpr int ID_MENU_GREY = 40002;

const plat::DialogTemplate& TestTemplate(bool withDefault);

class RecordingDialog : public plat::Dialog {
public:
    explicit RecordingDialog(bool withDefault = true, plat::Dialog* parent = nullptr);
    bool OnCommand(int id, plat::Event event) override;
    long OnNotify(const plat::Notification& n) override;
    bool PreTranslateKey(int vk, unsigned modifiers) override;

    std::vector<std::string> log; // "cmd 20", "click 10 3", "changed 10 2 0->3", ...
    std::vector<plat::Notification> notes;
    std::function<bool(int, unsigned)> keyFilter; // swallows a key when it returns true
    std::vector<int> keysSeen;
};

} // namespace plattest
