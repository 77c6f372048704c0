// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/platform/recording_dialog.h"

namespace plattest {

namespace {

using plat::ControlKind;
namespace st = plat::style;

// The first number is the depth, so the entries with 1 belong to the File menu. One shortcut
// stands in a field of its own and the other in the text after a tab, so both ways of giving it
// are there.
const plat::MenuItemTemplate kMenu[] = {
    {0, "&File", 0},
    {1, "&On", ID_MENU_ON, false, "Ctrl+O"},
    {1, "", 0},
    {1, "&Grey\tCtrl+G", ID_MENU_GREY, true},
};
const plat::MenuTemplate kMenuTemplate = {900, kMenu};

// The two lists differ in SINGLE_SEL, so selection can be tried both ways. The default button
// starts hidden, and the group box has -1 as its id because nothing addresses it.
const plat::ControlTemplate kWithDefault[] = {
    {ID_SINGLE, ControlKind::ListView, "", 5, 5, 100, 80, st::SINGLE_SEL | st::SHOW_SEL_ALWAYS},
    {ID_MULTI, ControlKind::ListView, "", 110, 5, 100, 80, st::SHOW_SEL_ALWAYS},
    {ID_BUTTON, ControlKind::PushButton, "Press", 5, 90, 40, 14},
    {ID_DEFAULT, ControlKind::DefPushButton, "Default", 50, 90, 40, 14, st::HIDDEN},
    {ID_CHECK, ControlKind::CheckBox, "Tick", 95, 90, 40, 10},
    {ID_EDIT, ControlKind::Edit, "", 5, 110, 60, 12},
    {ID_DIGITS, ControlKind::Edit, "", 70, 110, 60, 12, st::NUMBER},
    {ID_COMBO, ControlKind::ComboDropDown, "", 135, 110, 60, 80},
    {ID_LABEL, ControlKind::StaticCenter, "Label", 5, 125, 60, 8},
    {ID_PROGRESS, ControlKind::Progress, "", 5, 135, 200, 8},
    {-1, ControlKind::GroupBox, "Group", 1, 86, 210, 22},
};
// No DefPushButton here, for tests of a dialog that has no default button.
const plat::ControlTemplate kWithoutDefault[] = {
    {ID_SINGLE, ControlKind::ListView, "", 5, 5, 100, 80, st::SINGLE_SEL},
    {ID_BUTTON, ControlKind::PushButton, "Press", 5, 90, 40, 14},
};

// Keeps the address of the menu template, so that has to live as long as this one; both are
// constants of the whole program.
const plat::DialogTemplate kTemplate = {900,
                                        "Test dialog",
                                        215,
                                        150,
                                        "Arial",
                                        8,
                                        plat::dlgstyle::CAPTION | plat::dlgstyle::SYSMENU,
                                        kWithDefault,
                                        &kMenuTemplate};
const plat::DialogTemplate kPlainTemplate = {
    901, "Plain", 120, 110, "Arial", 8, plat::dlgstyle::CAPTION, kWithoutDefault};

} // namespace

// Returns a reference to a constant, which stays valid for the whole life of the dialog built from
// it.
const plat::DialogTemplate& TestTemplate(bool withDefault) {
    return withDefault ? kTemplate : kPlainTemplate;
}

// The base is built before the members of this class, so the template comes from a free function
// that needs none of them.
RecordingDialog::RecordingDialog(bool withDefault, plat::Dialog* parent)
    : plat::Dialog(TestTemplate(withDefault), parent) {}

// Logs before handing on, so a command stands in the log ahead of anything its handling adds.
bool RecordingDialog::OnCommand(int id, plat::Event event) {
    log.push_back("cmd " + std::to_string(id));
    return plat::Dialog::OnCommand(id, event);
}

// Keeps each notification twice: whole in notes, and as a short text in log, where it stands in
// order with the commands. A change of item 2 in control 7 from state 0 to 3 is logged as "changed
// 7 2 0->3".
long RecordingDialog::OnNotify(const plat::Notification& n) {
    notes.push_back(n);
    std::string s;
    switch (n.event) {
    case plat::Event::Click:
        s = "click " + std::to_string(n.id) + " " + std::to_string(n.item);
        break;
    case plat::Event::DoubleClick:
        s = "dblclick " + std::to_string(n.id) + " " + std::to_string(n.item);
        break;
    case plat::Event::ItemChanged:
        s = "changed " + std::to_string(n.id) + " " + std::to_string(n.item) + " " +
            std::to_string(n.oldState) + "->" + std::to_string(n.newState);
        break;
    case plat::Event::KeyDown:
        s = "key " + std::to_string(n.id) + " " + std::to_string(n.key);
        break;
    case plat::Event::ColumnClick:
        // A column click is told apart by its column, so subItem is logged here and not item.
        s = "column " + std::to_string(n.id) + " " + std::to_string(n.subItem);
        break;
    case plat::Event::BeginDrag:
        s = "drag " + std::to_string(n.id) + " " + std::to_string(n.item);
        break;
    case plat::Event::SelChange:
        s = "selchange " + std::to_string(n.id) + " " + std::to_string(n.item);
        break;
    case plat::Event::EditUpdate:
        s = "editupdate " + std::to_string(n.id);
        break;
    default:
        // Events without a text of their own still add a line, so log shows that something came;
        // the details are in notes.
        s = "other";
    }
    log.push_back(s);
    return plat::Dialog::OnNotify(n);
}

// The key is recorded before the filter is asked, so keysSeen also has the keys the filter takes.
// Without a filter the result is false and the key goes on as usual.
bool RecordingDialog::PreTranslateKey(int vk, unsigned modifiers) {
    keysSeen.push_back(vk);
    return keyFilter && keyFilter(vk, modifiers);
}

} // namespace plattest
