// SPDX-License-Identifier: GPL-3.0-or-later
// The controls the edit dialogs are made of: radio groups, check boxes,
// drop-down lists with items from the template, limited and digits-only
// edits typed key by key, disabled controls; and custom-drawn list colours.

#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/scripted_agent.h"
#include "platform/types.h"
#include "platform/user_agent.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace plattest {
namespace {

using plat::ControlKind;
namespace st = plat::style;

// The tests build a dialog from one static template and drive it two ways: as a person would, with
// calls such as Click, Choose and TypeKeys, and as a program would, with SetCheck, SetCurSel and
// SetText. ControlsDialog turns edit and choice notifications into two vectors, so a test can
// compare both the state a control ends in and what was reported on the way. The fixture installs
// a scripted agent, creates the dialog before the test body runs and removes the agent afterwards.
// A derived fixture fills the list view for the tests of custom cell colours.
constexpr int ID_R1 = 101, ID_R2 = 102, ID_R3 = 103; // first group
constexpr int ID_S1 = 111, ID_S2 = 112;              // second group
constexpr int ID_TICK = 120;
constexpr int ID_GREY_TICK = 121;
constexpr int ID_LIST = 130;
constexpr int ID_GREY_LIST = 131;
constexpr int ID_NAME = 140;
constexpr int ID_NUMBER = 141;
constexpr int ID_GREY_EDIT = 142;
constexpr int ID_ROWS = 150;

// The null pointer ends the list, since the template receives no count; it is not an item, so the
// lists start with three.
const char* const kItems[] = {"Vertical", "Horizontal", "Auto", nullptr};

// The order of the rows matters: a radio group starts at a control with GROUP and runs to the next
// one that has it. A, B and C form the first group, the box "Two" ends it, X and Y form the
// second, and the flag on "Tick" ends that. Moving a row or dropping a flag changes which buttons
// exclude each other.
const plat::ControlTemplate kControls[] = {
    {-1, ControlKind::GroupBox, "One", 2, 2, 60, 50},
    {ID_R1, ControlKind::RadioButton, "A", 6, 10, 50, 10, st::GROUP | st::TABSTOP},
    {ID_R2, ControlKind::RadioButton, "B", 6, 22, 50, 10},
    {ID_R3, ControlKind::RadioButton, "C", 6, 34, 50, 10},
    {-1, ControlKind::GroupBox, "Two", 66, 2, 60, 50, st::GROUP},
    {ID_S1, ControlKind::RadioButton, "X", 70, 10, 50, 10, st::GROUP},
    {ID_S2, ControlKind::RadioButton, "Y", 70, 22, 50, 10},
    {ID_TICK, ControlKind::CheckBox, "Tick", 130, 10, 50, 10, st::GROUP},
    {ID_GREY_TICK, ControlKind::CheckBox, "Grey", 130, 22, 50, 10, st::DISABLED},
    {ID_LIST, ControlKind::ComboDropList, "", 2, 56, 60, 60, st::VSCROLL, nullptr, kItems},
    {ID_GREY_LIST, ControlKind::ComboDropList, "", 66, 56, 60, 60, st::DISABLED, nullptr, kItems},
    {ID_NAME, ControlKind::Edit, "", 2, 74, 60, 12, st::AUTO_HSCROLL},
    {ID_NUMBER, ControlKind::Edit, "", 66, 74, 60, 12, st::NUMBER},
    {ID_GREY_EDIT, ControlKind::Edit, "", 130, 74, 60, 12, st::NUMBER | st::DISABLED},
    {ID_ROWS, ControlKind::ListView, "", 2, 90, 190, 60},
    {plat::IDOK, ControlKind::DefPushButton, "OK", 2, 154, 40, 14},
    {plat::IDCANCEL, ControlKind::PushButton, "Cancel", 50, 154, 40, 14},
};

const plat::DialogTemplate kTemplate = {
    910, "Controls", 200, 172, "Arial", 8, plat::dlgstyle::CAPTION, kControls};

class ControlsDialog : public plat::Dialog {
public:
    ControlsDialog() : plat::Dialog(kTemplate) {}
    // The text is read while the notification is handled, so an entry holds the edit's content
    // after the key that caused it. Entries carry no control id: a test that types into two edits
    // gets both in one sequence.
    long OnNotify(const plat::Notification& n) override {
        if (n.event == plat::Event::EditUpdate)
            updates.push_back(Item(n.id).GetText());
        if (n.event == plat::Event::SelChange)
            choices.push_back(n.item);
        return plat::Dialog::OnNotify(n);
    }
    std::vector<std::string> updates; // the edit's text at each update
    std::vector<int> choices;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value that is already set. The call has to come before
        // EnsureApplication, because Qt picks its platform plugin when the application object is
        // built.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        plat::EnsureApplication();
        plat::InstallAgent(&agent);
        ASSERT_TRUE(dlg.Create(false));
    }
    // The agent is a member of the fixture, so the installed pointer must be cleared before the
    // fixture is destroyed.
    void TearDown() override { plat::InstallAgent(nullptr); }
    // Gives the check states in the order of the ids passed, so one comparison covers whole
    // groups.
    std::vector<bool> Ticks(std::initializer_list<int> ids) const {
        std::vector<bool> out;
        for (int id : ids)
            out.push_back(dlg.Btn(id).GetCheck());
        return out;
    }
    plat::ScriptedAgent agent;
    ControlsDialog dlg;
};

TEST_F(ControlsTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
    EXPECT_EQ(Ticks({ID_R1, ID_R2, ID_R3, ID_S1, ID_S2}),
              (std::vector<bool>{false, false, false, false, false}));
    dlg.Btn(ID_R2).Click();
    dlg.Btn(ID_S1).Click();
    // B and X are ticked together because they belong to different groups; the click on X did not
    // touch B.
    EXPECT_EQ(Ticks({ID_R1, ID_R2, ID_R3, ID_S1, ID_S2}),
              (std::vector<bool>{false, true, false, true, false}));
    dlg.Btn(ID_R3).Click();
    EXPECT_EQ(Ticks({ID_R1, ID_R2, ID_R3, ID_S1, ID_S2}),
              (std::vector<bool>{false, false, true, true, false}));
    // The program's choices: ticking one unticks its group; unticking the
    // ticked one leaves the group with none.
    dlg.Btn(ID_S2).SetCheck(true);
    EXPECT_EQ(Ticks({ID_R3, ID_S1, ID_S2}), (std::vector<bool>{true, false, true}));
    dlg.Btn(ID_R3).SetCheck(false);
    EXPECT_EQ(Ticks({ID_R1, ID_R2, ID_R3}), (std::vector<bool>{false, false, false}));
    // And a person's click still ticks after that.
    dlg.Btn(ID_R1).Click();
    EXPECT_EQ(Ticks({ID_R1, ID_R2, ID_R3}), (std::vector<bool>{true, false, false}));
}

TEST_F(ControlsTest, DropDownListsStartWithTheTemplatesItemsAndNoChoice) {
    plat::ComboBox list = dlg.Combo(ID_LIST);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetLBText(0), "Vertical");
    EXPECT_EQ(list.GetLBText(2), "Auto");
    EXPECT_EQ(list.GetCurSel(), -1);
    // Choose stands for a person's pick and raises SelChange with the item's index, which is how
    // the 1 gets into choices.
    list.Choose(1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(dlg.choices, (std::vector<int>{1}));
    // A program's index past the items leaves the list without a choice.
    list.SetCurSel(3);
    EXPECT_EQ(list.GetCurSel(), -1);
    // Items added at run time come after the template's.
    EXPECT_EQ(list.AddString("More"), 3);
}

TEST_F(ControlsTest, TypingKeyByKeyStopsAtTheLimitAndRaisesAnUpdatePerKey) {
    plat::Edit name = dlg.EditBox(ID_NAME);
    name.SetLimitText(4);
    EXPECT_EQ(name.GetLimitText(), 4);
    // Six keys meet a limit of four: a to d go in, e and f are refused.
    name.TypeKeys("abcdef");
    EXPECT_EQ(name.GetText(), "abcd");
    // The keys past the limit change nothing and raise nothing.
    EXPECT_EQ(dlg.updates, (std::vector<std::string>{"a", "ab", "abc", "abcd"}));
}

TEST_F(ControlsTest, DigitsOnlyEditsRefuseEveryOtherKey) {
    plat::Edit number = dlg.EditBox(ID_NUMBER);
    number.SetLimitText(7);
    // Of these eight keys three get in: the minus, the space, the letter, the point and the byte
    // 0xB9 are refused. With a limit of 7 and three digits typed, the limit plays no part.
    number.TypeKeys("1-2 a3.\xB9");
    EXPECT_EQ(number.GetText(), "123");
    EXPECT_EQ(dlg.updates, (std::vector<std::string>{"1", "12", "123"}));
    // The program's text is not checked.
    number.SetText("-5");
    EXPECT_EQ(number.GetText(), "-5");
}

TEST_F(ControlsTest, ALongerTextFromTheProgramStaysWholeAndTypingCanOnlyShortenIt) {
    plat::Edit name = dlg.EditBox(ID_NAME);
    const std::string seventeen = "ABCDEFGHIJKLMNOPQ";
    name.SetText(seventeen);
    // The limit is set below the 17 characters already there and does not cut them; it applies to
    // what is typed from here on.
    name.SetLimitText(14);
    EXPECT_EQ(name.GetText(), seventeen);
    // A selection of -1, -1 puts the cursor behind the last character, so the Backspace below
    // removes the Q.
    name.SetSel(-1, -1);
    name.TypeKeys("R");
    EXPECT_EQ(name.GetText(), seventeen);
    // This covers two cases at once: neither SetText nor the refused R raised an update.
    EXPECT_TRUE(dlg.updates.empty());
    dlg.PressKey(plat::VK_BACK);
    // At 16 characters the text is still over the limit of 14, yet removing one is allowed.
    EXPECT_EQ(name.GetText(), seventeen.substr(0, 16));
    // A typed replacement of the whole text is cut to the limit.
    name.Type("0123456789ABCDEFGH");
    EXPECT_EQ(name.GetText(), "0123456789ABCD");
}

TEST_F(ControlsTest, EveryByteSetByTheProgramReadsBackUnchanged) {
    plat::Edit name = dlg.EditBox(ID_NAME);
    std::string all;
    // The count starts at 1 because a zero byte would end a C string. The counter is an int so
    // that it can reach 256 and stop; an unsigned char would wrap to 0 and loop forever.
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    name.SetText(all);
    EXPECT_EQ(name.GetText(), all);
}

TEST_F(ControlsTest, PrintableBytesOfTheHighHalfAreTypedAndReadBackUnchanged) {
    plat::Edit name = dlg.EditBox(ID_NAME);
    // 0xA0 is the lowest of the three and directly follows 0x9F, which is refused below, so the
    // two mark the border between control bytes and printable ones.
    name.TypeKeys("\xE9\xFF\xA0");
    EXPECT_EQ(name.GetText(), "\xE9\xFF\xA0");
    // Control bytes are no keys.
    name.TypeKeys("\x01\x1F\x7F\x80\x9F");
    EXPECT_EQ(name.GetText(), "\xE9\xFF\xA0");
}

TEST_F(ControlsTest, TypingGoesWhereTheCursorIs) {
    plat::Edit name = dlg.EditBox(ID_NAME);
    name.SetText("ace");
    // Equal start and end select nothing and set the cursor between a and c, so the b is inserted
    // there.
    name.SetSel(1, 1);
    name.TypeKeys("b");
    EXPECT_EQ(name.GetText(), "abce");
    // The end is exclusive: 1 to 3 covers "bc", which the typed X replaces.
    name.SetSel(1, 3);
    name.TypeKeys("X");
    EXPECT_EQ(name.GetText(), "aXe");
    name.SetSel(-1, -1);
    name.TypeKeys("!");
    EXPECT_EQ(name.GetText(), "aXe!");
}

TEST_F(ControlsTest, TheDeleteKeyRemovesTheSelectionOrTheNextCharacter) {
    plat::Edit name = dlg.EditBox(ID_NAME);
    name.SetText("abcd");
    // Starts the record afresh, so that the list compared below holds just the updates raised by
    // the Delete key.
    dlg.updates.clear();
    name.SetSel(1, 3);
    name.PressDelete();
    EXPECT_EQ(name.GetText(), "ad");
    name.SetSel(0, 0);
    name.PressDelete();
    EXPECT_EQ(name.GetText(), "d");
    // An end of -1 reaches to the end of the text, so the whole remainder is selected.
    name.SetSel(0, -1);
    name.PressDelete();
    EXPECT_EQ(name.GetText(), "");
    EXPECT_EQ(dlg.updates, (std::vector<std::string>{"ad", "d", ""}));
    // Nothing left to delete: no update.
    name.PressDelete();
    EXPECT_EQ(dlg.updates.size(), 3u);
}

TEST_F(ControlsTest, DisabledControlsTakeNoGesture) {
    plat::Edit grey = dlg.EditBox(ID_GREY_EDIT);
    EXPECT_FALSE(grey.IsEnabled());
    grey.SetText("42"); // the program still writes it
    // Both inputs are digits, so the edit's NUMBER style would let them through; being disabled is
    // what stops them.
    grey.TypeKeys("7");
    grey.Type("9");
    EXPECT_EQ(grey.GetText(), "42");
    plat::Button tick = dlg.Btn(ID_GREY_TICK);
    tick.Click();
    EXPECT_FALSE(tick.GetCheck());
    tick.SetCheck(true);
    EXPECT_TRUE(tick.GetCheck());
    plat::ComboBox list = dlg.Combo(ID_GREY_LIST);
    list.Choose(2);
    EXPECT_EQ(list.GetCurSel(), -1);
    EXPECT_TRUE(dlg.updates.empty());
    EXPECT_TRUE(dlg.choices.empty());
}

TEST_F(ControlsTest, AScriptedAnswerTicksChoosesAndTypesKeyByKey) {
    ControlsDialog modal;
    plat::ScriptedAgent::ModalAnswer answer;
    answer.checks = {{ID_R2, true}, {ID_TICK, true}};
    answer.choices = {{ID_LIST, 2}};
    // The two kinds of text input differ: texts puts "ab" in as a whole with one update, while
    // keys types "cd" after it, one update per character.
    answer.texts = {{ID_NAME, "ab"}};
    answer.keys = {{ID_NAME, "cd"}, {ID_NUMBER, "4x5"}};
    answer.press = plat::IDOK;
    agent.QueueModal(answer);
    // The results live outside the dialog because its window is gone once DoModal returns. The
    // defaults differ from the expected values, so the checks fail if OnOK is not reached.
    struct Seen {
        bool r2 = false, tick = false;
        int choice = -1;
        std::string name, number;
    } seen;
    class Probe : public ControlsDialog {
    public:
        explicit Probe(Seen& s) : seen(s) {}
        // The controls are read before the base class's OnOK, which ends the dialog.
        void OnOK() override {
            seen.r2 = Btn(ID_R2).GetCheck();
            seen.tick = Btn(ID_TICK).GetCheck();
            seen.choice = Combo(ID_LIST).GetCurSel();
            seen.name = Item(ID_NAME).GetText();
            seen.number = Item(ID_NUMBER).GetText();
            ControlsDialog::OnOK();
        }
        Seen& seen;
    } probe(seen);
    EXPECT_EQ(probe.DoModal(), plat::IDOK);
    EXPECT_TRUE(seen.r2);
    EXPECT_TRUE(seen.tick);
    EXPECT_EQ(seen.choice, 2);
    EXPECT_EQ(seen.name, "abcd");
    EXPECT_EQ(seen.number, "45");
    // The order shows that texts are applied before keys. The x in "4x5" is refused and leaves no
    // entry.
    EXPECT_EQ(probe.updates, (std::vector<std::string>{"ab", "abc", "abcd", "4", "45"}));
}

class ListColoursTest : public ControlsTest {
protected:
    // The base SetUp has to run first: it creates the window that the list view is taken from.
    void SetUp() override {
        ControlsTest::SetUp();
        rows = dlg.List(ID_ROWS);
        rows.InsertColumn(0, "No", 40);
        rows.InsertColumn(1, "Kind", 60);
        for (int r = 0; r < 3; ++r) {
            rows.InsertItem(r, std::to_string(r + 1));
            rows.SetItemText(r, 1, r == 1 ? "Radio" : "TV");
        }
    }
    plat::ListView rows;
};

constexpr plat::ColorRef kPink = plat::RGB(255, 200, 220);
constexpr plat::ColorRef kBlue = plat::RGB(0, 0, 200);

TEST_F(ListColoursTest, ACellIsDrawnInTheColoursTheCallbackGives) {
    // Taken before a callback is set, as the baseline for cells the callback leaves alone. The
    // values are resolved colours, not the CLR_DEFAULT marker.
    plat::CellColors plain = rows.GetDrawnColors(0, 0);
    EXPECT_NE(plain.back, plat::CLR_DEFAULT);
    EXPECT_NE(plain.text, plat::CLR_DEFAULT);
    // Rows whose second cell reads "Radio" get a background; the first
    // column's text is blue in every row.
    rows.SetCellColorCallback([this](int row, int col) {
        // A field left untouched means the list's own colour: cell (1, 1) gets the pink background
        // but keeps the plain text colour, and cell (0, 1) keeps the plain background.
        plat::CellColors c;
        if (rows.GetItemText(row, 1) == "Radio")
            c.back = kPink;
        if (col == 0)
            c.text = kBlue;
        return c;
    });
    EXPECT_EQ(rows.GetDrawnColors(1, 0).back, kPink);
    EXPECT_EQ(rows.GetDrawnColors(1, 1).back, kPink);
    EXPECT_EQ(rows.GetDrawnColors(1, 0).text, kBlue);
    EXPECT_EQ(rows.GetDrawnColors(1, 1).text, plain.text);
    EXPECT_EQ(rows.GetDrawnColors(0, 1).back, plain.back);
    EXPECT_EQ(rows.GetPaintedBackground(1, 1), kPink);
    EXPECT_EQ(rows.GetPaintedBackground(2, 1), plain.back);
    // The callback is asked at every paint: a changed cell changes colour.
    rows.SetItemText(2, 1, "Radio");
    EXPECT_EQ(rows.GetDrawnColors(2, 0).back, kPink);
    EXPECT_EQ(rows.GetPaintedBackground(2, 0), kPink);
    // Missing cells have no colours.
    EXPECT_EQ(rows.GetDrawnColors(3, 0).back, plat::CLR_DEFAULT);
    // There are rows 0 to 2 and columns 0 and 1, so row 3 and column 2 both lie just past the end.
    EXPECT_EQ(rows.GetPaintedBackground(0, 2), plat::CLR_DEFAULT);
}

TEST_F(ListColoursTest, TheSelectionHighlightIsDrawnOverCustomColours) {
    // The first value is the text colour and the second the background, as the checks below show.
    rows.SetCellColorCallback([](int, int) { return plat::CellColors{kBlue, kPink}; });
    rows.SetItemState(1, plat::LVIS_SELECTED, plat::LVIS_SELECTED);
    plat::CellColors selected = rows.GetDrawnColors(1, 0);
    EXPECT_NE(selected.back, kPink);
    EXPECT_NE(selected.text, kBlue);
    EXPECT_EQ(rows.GetPaintedBackground(1, 0), selected.back);
    EXPECT_EQ(rows.GetDrawnColors(0, 0).back, kPink);
    // An empty callback ends custom drawing.
    rows.SetCellColorCallback({});
    EXPECT_NE(rows.GetDrawnColors(0, 0).back, kPink);
}

} // namespace
} // namespace plattest
