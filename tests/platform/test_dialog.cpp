// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs: template geometry, the dialog manager's keys, the key filter,
// menus, controls and the scripted user agent.

#include "tests/platform/recording_dialog.h"

#include "platform/application.h"
#include "platform/scripted_agent.h"
#include "platform/types.h"
#include "platform/user_agent.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>

namespace plattest {
namespace {

// These tests drive a recording dialog through the calls a person's input would cause, such as
// keys, clicks and menu choices, and compare its log, its result and the state of its controls.
// The fixture starts the application without a display, installs a scripted agent and opens the
// dialog before each test; the agent is removed again before the fixture goes away. Tests that
// compare the whole log clear it after their preparations, while others search it for one entry.
// Modal dialogs and file choices take their answers from the agent's queues, so answers are queued
// before the call that uses them.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display is needed (and none is used when one is there).
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::EnsureApplication();
        plat::InstallAgent(&agent);
        ASSERT_TRUE(dlg.Create(false));
    }
    void TearDown() override { plat::InstallAgent(nullptr); }
    // Compares whole entries, so "cmd 2" would not be found in "cmd 21".
    bool Logged(const std::string& s) const {
        return std::find(dlg.log.begin(), dlg.log.end(), s) != dlg.log.end();
    }
    plat::ScriptedAgent agent;
    RecordingDialog dlg;
};

TEST_F(DialogTest, DialogUnitsFollowTheFont) {
    // By the rules for dialog units, 4 across and 8 down make one average character cell, so this
    // yields the cell's size in pixels. The checks allow a range because the font found on a
    // machine varies.
    plat::Point one = dlg.DialogUnitsToPixels({4, 8});
    EXPECT_GE(one.x, 4);
    EXPECT_LE(one.x, 9);
    EXPECT_GE(one.y, 10);
    EXPECT_LE(one.y, 20);
    plat::Rect r = dlg.Item(ID_BUTTON).WindowRect();
    // The two points repeat the button's position and size from the template. Converting them here
    // keeps the comparison valid for whatever font is in use.
    plat::Point pos = dlg.DialogUnitsToPixels({5, 90});
    plat::Point size = dlg.DialogUnitsToPixels({40, 14});
    EXPECT_EQ(r.left, pos.x);
    EXPECT_EQ(r.top, pos.y);
    EXPECT_EQ(r.Width(), size.x);
    EXPECT_EQ(r.Height(), size.y);
    plat::Point client = dlg.DialogUnitsToPixels({215, 150});
    EXPECT_EQ(dlg.ClientRect().Width(), client.x);
    EXPECT_EQ(dlg.ClientRect().Height(), client.y);
    EXPECT_EQ(dlg.GetCaption(), "Test dialog");
}

TEST_F(DialogTest, EnterGoesToTheDefaultButtonEvenWhenHidden) {
    dlg.List(ID_SINGLE).SetFocus();
    dlg.PressKey(plat::VK_RETURN);
    // The focus is on a list, not a button, so Enter becomes the default button's command. That
    // command is not IDOK, which is why the dialog stays open.
    EXPECT_TRUE(Logged("cmd 21"));
    EXPECT_TRUE(dlg.IsOpen());
    EXPECT_FALSE(dlg.Item(ID_DEFAULT).IsVisible());
}

TEST_F(DialogTest, EnterOnAFocusedButtonPressesThatButton) {
    dlg.Item(ID_BUTTON).SetFocus();
    dlg.PressKey(plat::VK_RETURN);
    // The focused button takes Enter ahead of the default one: command 20, not 21.
    EXPECT_TRUE(Logged("cmd 20"));
}

TEST_F(DialogTest, EnterWithoutDefaultButtonIsOk) {
    RecordingDialog plain(false);
    ASSERT_TRUE(plain.Create(false));
    plain.List(ID_SINGLE).SetFocus();
    plain.PressKey(plat::VK_RETURN);
    EXPECT_FALSE(plain.IsOpen());
    EXPECT_EQ(plain.GetResult(), plat::IDOK);
}

TEST_F(DialogTest, EscapeAndCloseBoxCancel) {
    dlg.Item(ID_EDIT).SetFocus();
    dlg.PressKey(plat::VK_ESCAPE);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(dlg.GetResult(), plat::IDCANCEL);
    // The same object can be opened again after it has closed, which lets the close box be tried
    // on a live window.
    ASSERT_TRUE(dlg.Create(false));
    dlg.CloseBox();
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(dlg.GetResult(), plat::IDCANCEL);
}

TEST_F(DialogTest, KeyFilterSeesKeysFirstAndCanSwallowThem) {
    dlg.keyFilter = [](int vk, unsigned mods) { return vk == 'Z' && (mods & plat::MOD_CONTROL); };
    plat::ListView list = dlg.List(ID_MULTI);
    list.InsertColumn(0, "No", 30);
    list.InsertItem(0, "1");
    list.SetFocus();
    // Drops whatever the preparation of the list logged, so that the full comparison below sees
    // just the two keys.
    dlg.log.clear();
    dlg.PressKey('Z', plat::MOD_CONTROL);
    dlg.PressKey(plat::VK_DELETE);
    // The swallowed Ctrl+Z is in keysSeen as well: a key is recorded whether or not the filter
    // takes it. The list was told of Delete alone, logged as control 11 and key code 46.
    EXPECT_EQ(dlg.keysSeen, (std::vector<int>{'Z', plat::VK_DELETE}));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"key 11 46"}));
    // Swallowing Escape keeps the window open.
    dlg.keyFilter = [](int vk, unsigned) { return vk == plat::VK_ESCAPE; };
    dlg.PressKey(plat::VK_ESCAPE);
    EXPECT_TRUE(dlg.IsOpen());
}

TEST_F(DialogTest, MenuItemsByCommand) {
    EXPECT_TRUE(dlg.IsMenuItemEnabled(ID_MENU_ON));
    EXPECT_FALSE(dlg.IsMenuItemEnabled(ID_MENU_GREY));
    // A greyed item gives false and sends no command; enabling it is enough to make the same call
    // work.
    EXPECT_FALSE(dlg.ChooseMenuItem(ID_MENU_GREY));
    EXPECT_FALSE(Logged("cmd 40002"));
    dlg.EnableMenuItem(ID_MENU_GREY, true);
    EXPECT_TRUE(dlg.ChooseMenuItem(ID_MENU_GREY));
    EXPECT_TRUE(Logged("cmd 40002"));
    EXPECT_EQ(dlg.GetMenuItemText(ID_MENU_GREY), "&Grey\tCtrl+G");
    EXPECT_FALSE(dlg.ChooseMenuItem(12345));
    dlg.AppendMenuItem("&Help", "&About", 16);
    EXPECT_TRUE(dlg.ChooseMenuItem(16));
    EXPECT_TRUE(Logged("cmd 16"));
    dlg.EnableWindow(false);
    // This item is enabled, but its window is not, so the choice is refused.
    EXPECT_FALSE(dlg.ChooseMenuItem(ID_MENU_ON));
}

TEST_F(DialogTest, ButtonsEditsCombosAndProgress) {
    dlg.Btn(ID_BUTTON).Click();
    EXPECT_TRUE(Logged("cmd 20"));
    plat::Button check = dlg.Btn(ID_CHECK);
    check.Click();
    EXPECT_TRUE(check.GetCheck());
    dlg.log.clear();
    // Type replaces the content in one step and so raises one update for three characters, unlike
    // typing key by key.
    dlg.EditBox(ID_EDIT).Type("abc");
    EXPECT_EQ(dlg.Item(ID_EDIT).GetText(), "abc");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"editupdate 30"}));
    dlg.EditBox(ID_EDIT).SetLimitText(2);
    dlg.EditBox(ID_EDIT).Type("wxyz");
    EXPECT_EQ(dlg.Item(ID_EDIT).GetText(), "wx");
    dlg.EditBox(ID_DIGITS).Type("12a");
    // Text given in one piece is refused as a whole when it contains a non-digit; the 12 is not
    // kept.
    EXPECT_EQ(dlg.Item(ID_DIGITS).GetText(), "");

    plat::ComboBox combo = dlg.Combo(ID_COMBO);
    for (const char* s : {"zero", "one", "two"})
        combo.AddString(s);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), -1);
    dlg.log.clear();
    // A selection made by the program raises nothing, while Choose below, standing for a person,
    // raises selchange.
    combo.SetCurSel(1);
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_EQ(combo.GetText(), "one");
    combo.Choose(2);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"selchange 40 2"}));
    EXPECT_EQ(combo.GetCurSel(), 2);
    combo.Type("Sports");
    EXPECT_EQ(dlg.log.back(), "editupdate 40");
    EXPECT_EQ(combo.GetText(), "Sports");
    combo.InsertString(0, "first");
    EXPECT_EQ(combo.GetLBText(0), "first");
    // Replacing the selected item as a rename does keeps the typed text.
    ASSERT_EQ(combo.GetCurSel(), 3);
    // Typing left item 2 selected, and the insertion at 0 moved it to 3. Deleting it returns the
    // number of items left, 3, and clears the selection but not the typed text.
    EXPECT_EQ(combo.DeleteString(3), 3);
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.InsertString(3, "Sports");
    EXPECT_EQ(combo.GetText(), "Sports");
    EXPECT_EQ(combo.GetLBText(3), "Sports");
    EXPECT_EQ(combo.DeleteString(7), -1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);

    plat::ProgressBar bar = dlg.Progress(ID_PROGRESS);
    bar.SetRange(0, 100);
    bar.SetPos(40);
    EXPECT_EQ(bar.GetPos(), 40);
    EXPECT_EQ(dlg.Item(ID_LABEL).GetText(), "Label");
    dlg.Item(ID_LABEL).SetTextUtf8("정보");
    EXPECT_EQ(dlg.Item(ID_LABEL).GetTextUtf8(), "정보");
    EXPECT_FALSE(dlg.Item(999).Exists());
    // An unknown id still yields a control object; it reports that it does not exist and reads as
    // empty.
    EXPECT_EQ(dlg.Item(999).GetText(), "");
}

TEST_F(DialogTest, FocusIsReportedByControlId) {
    dlg.Item(ID_EDIT).SetFocus();
    EXPECT_EQ(dlg.GetFocusId(), ID_EDIT);
    EXPECT_TRUE(dlg.Item(ID_EDIT).HasFocus());
    dlg.Combo(ID_COMBO).SetFocus();
    EXPECT_EQ(dlg.GetFocusId(), ID_COMBO);
}

// A dialog whose OK refuses an empty edit, as the edit dialogs do.
class CheckedDialog : public RecordingDialog {
public:
    using RecordingDialog::RecordingDialog;
    // The text is copied first because the edit cannot be read after the window closes. Returning
    // without calling the base class is what keeps the dialog open.
    void OnOK() override {
        text = Item(ID_EDIT).GetText();
        if (text.empty()) {
            plat::MessageBox("Empty");
            return;
        }
        RecordingDialog::OnOK();
    }
    std::string text;
};

TEST_F(DialogTest, ScriptedAgentAnswersModalDialogsAndRecordsEverything) {
    CheckedDialog child(true, &dlg);
    // The braces fill the edit texts, the check states and the button to press, in that order.
    agent.QueueModal({{{ID_EDIT, "typed"}}, {{ID_CHECK, true}}, plat::IDOK});
    EXPECT_EQ(child.DoModal(), plat::IDOK);
    EXPECT_EQ(child.text, "typed");
    EXPECT_FALSE(child.HasWindow());
    // A refused OK: the message is recorded and the dialog ends cancelled.
    agent.QueueModal({{}, {}, plat::IDOK});
    // The empty edit makes OnOK return early. The queued answer is used up by then, and DoModal
    // still returns, with IDCANCEL.
    EXPECT_EQ(child.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(agent.Messages(), (std::vector<std::string>{"Empty"}));
    // Nothing queued: Cancel.
    EXPECT_EQ(child.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(agent.Modals().size(), 3u);
    EXPECT_EQ(agent.Modals()[0], "Test dialog");

    plat::FileDialogOptions o;
    o.initialName = "aci.bin";
    agent.QueueFile(std::string("/tmp/x.bin"));
    EXPECT_EQ(agent.ChooseFile(o), std::optional<std::string>("/tmp/x.bin"));
    // The first call took the one queued path, so this one counts as cancelled; both requests are
    // recorded with their options.
    EXPECT_EQ(agent.ChooseFile(o), std::nullopt);
    ASSERT_EQ(agent.FileDialogs().size(), 2u);
    EXPECT_EQ(agent.FileDialogs()[0].initialName, "aci.bin");
}

} // namespace
} // namespace plattest
