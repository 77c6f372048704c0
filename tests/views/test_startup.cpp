// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens: texts, controls, columns, menu, keys, About box.

#include "tests/views/window_fixture.h"

#include "app/about_dlg.h"

#include "platform/types.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

using namespace res;

namespace viewtest {
namespace {

TEST_F(WindowTest, StartsEmptyWithZeroChAndUndoGreyed) {
    EXPECT_EQ(CountLabel(), "0 ch");
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_ADD_CHANNEL));
    for (int cmd : {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_EXIT, ID_SERIAL_SET,
                    ID_RECEIVE_DATA, ID_SEND_DATA, ID_ADD_TRANSPONDER, IDM_ABOUTBOX})
        EXPECT_TRUE(dlg->IsMenuItemEnabled(cmd)) << cmd;
    for (int id : {IDC_SAT_LIST, IDC_TP_LIST, IDC_CHANNEL_LIST, IDC_FAV_LIST})
        EXPECT_EQ(dlg->List(id).GetItemCount(), 0) << id;
    EXPECT_EQ(dlg->m_favGroupCombo.GetCount(), 0);
    EXPECT_EQ(dlg->m_progress.GetPos(), 0);
    EXPECT_EQ(dlg->GetCaption(), "Lumetra");
    EXPECT_EQ(dlg->GetMenuItemText(ID_EDIT_UNDO), "&Undo\tCtrl+Z");
    EXPECT_EQ(dlg->GetMenuItemText(IDM_ABOUTBOX), "&About Lumetra...");
    // The resource keeps its Korean text for a translation.
    EXPECT_EQ(LoadString(IDS_ABOUTBOX), "Lumetra 정보(&A)...");
}

TEST_F(WindowTest, ControlsSitWhereTheTemplatePutsThem) {
    // The main window's layout in dialog units, as designed.
    struct Place {
        int id, x, y, w, h;
    };
    const Place places[] = {
        {IDC_SAT_LIST, 7, 17, 151, 125},
        {IDC_TP_LIST, 7, 154, 151, 129},
        {IDC_CHANNEL_LIST, 159, 17, 319, 267},
        {IDC_FAV_LIST, 501, 17, 114, 267},
        {IDC_TP_DELETE, 51, 289, 67, 13},
        {IDC_MOVE_TO, 237, 289, 37, 12},
        {IDC_GO, 285, 289, 33, 12},
        {IDC_CH_UP, 332, 296, 42, 16},
        {IDC_CH_DOWN, 382, 296, 40, 16},
        {IDC_CH_DELETE, 434, 296, 45, 16},
        {IDC_FAV_UP, 505, 297, 28, 15},
        {IDC_FAV_DOWN, 539, 297, 25, 15},
        {IDC_FAV_DELETE, 571, 296, 44, 16},
        {IDC_ADD_TO_FAV, 478, 17, 23, 267},
        {IDC_ALL_CHANNELS, 173, 3, 61, 11},
        // The bar leaves room at its end for the transfer's Cancel.
        {IDC_PROGRESS, 7, 322, 556, 12},
        {IDC_CANCEL_TRANSFER, 567, 321, 48, 14},
        {IDC_STATUS, 13, 306, 306, 15},
        {IDC_CH_COUNT, 166, 290, 30, 10},
        {IDC_HIDDEN_DEFAULT, 374, 3, 50, 10},
    };
    for (const Place& p : places) {
        plat::Rect r = dlg->Item(p.id).WindowRect();
        plat::Point pos = dlg->DialogUnitsToPixels({p.x, p.y});
        // Both corners are placed by dialog units: controls that meet in
        // the template meet on the screen.
        plat::Point end = dlg->DialogUnitsToPixels({p.x + p.w, p.y + p.h});
        EXPECT_EQ(r.left, pos.x) << p.id;
        EXPECT_EQ(r.top, pos.y) << p.id;
        EXPECT_EQ(r.right, end.x) << p.id;
        EXPECT_EQ(r.bottom, end.y) << p.id;
    }
    plat::Point client = dlg->DialogUnitsToPixels({622, 341});
    EXPECT_EQ(dlg->ClientRect().Width(), client.x);
    EXPECT_EQ(dlg->ClientRect().Height(), client.y);
    // The proportions of the design survive the font: the channel list is
    // about twice as wide as the satellite list.
    EXPECT_NEAR(double(dlg->m_channelList.WindowRect().Width()) /
                    dlg->m_satList.WindowRect().Width(),
                319.0 / 151.0, 0.05);
}

TEST_F(WindowTest, ButtonsAndLabelsCarryTheirTexts) {
    struct Case {
        int id;
        const char* text;
    };
    for (Case c :
         {Case{IDC_TP_DELETE, "TP Delete"}, Case{IDC_GO, "Go"}, Case{IDC_CH_UP, "Up"},
          Case{IDC_CH_DOWN, "Down"}, Case{IDC_CH_DELETE, "Ch Delete"}, Case{IDC_FAV_UP, "Up"},
          Case{IDC_FAV_DOWN, "Down"}, Case{IDC_FAV_DELETE, "Fav Delete"},
          Case{IDC_ADD_TO_FAV, "==>"}, Case{IDC_ALL_CHANNELS, "All Channels"}, Case{IDC_STATUS, ""},
          Case{IDC_HIDDEN_DEFAULT, "?????"}})
        EXPECT_EQ(dlg->Item(c.id).GetText(), c.text) << c.id;
    // The control is there and carries its text, but the user must not see it.
    EXPECT_FALSE(dlg->Item(IDC_HIDDEN_DEFAULT).IsVisible());
    EXPECT_TRUE(dlg->Item(IDC_GO).IsVisible());
}

TEST_F(WindowTest, ListsHaveTheirColumns) {
    struct Col {
        const char* header;
        int width;
    };
    struct Case {
        int id;
        std::vector<Col> cols;
        bool single;
    };
    const Case cases[] = {
        {IDC_SAT_LIST, {{"No", 40}, {"Name", 160}}, true},
        {IDC_TP_LIST,
         {{"No", 30}, {"Freq.", 50}, {"P.", 20}, {"S/R", 50}, {"TV", 30}, {"Radio", 42}},
         true},
        {IDC_CHANNEL_LIST,
         {{"No", 30},
          {"Sat Name", 70},
          {"SID", 45},
          {"Ch name", 70},
          {"CA", 30},
          {"Lock", 25},
          {"VPID", 41},
          {"APID", 41},
          {"PCR", 41},
          {"TV/Radio", 50},
          {"TP", 30}},
         false},
        {IDC_FAV_LIST, {{"No", 40}, {"SID", 50}, {"Ch name", 70}}, false},
    };
    for (const Case& c : cases) {
        plat::ListView list = dlg->List(c.id);
        ASSERT_EQ(list.GetHeaderItemCount(), static_cast<int>(c.cols.size())) << c.id;
        for (int i = 0; i < list.GetHeaderItemCount(); ++i) {
            EXPECT_EQ(list.GetColumnText(i), c.cols[static_cast<std::size_t>(i)].header);
            // The designed width, or more where a header's text needs it in
            // this font, or the last column takes the room left.
            EXPECT_GE(list.GetColumnWidth(i), c.cols[static_cast<std::size_t>(i)].width);
            EXPECT_TRUE(list.IsHeaderTextWhole(i)) << c.cols[static_cast<std::size_t>(i)].header;
        }
    }
}

// Return is tried from a list and from an edit field, since the control with the focus is the
// first to get the key.
TEST_F(WindowTest, EnterInAListDoesNotCloseTheWindow) {
    dlg->m_satList.SetFocus();
    dlg->PressKey(plat::VK_RETURN);
    EXPECT_TRUE(dlg->IsOpen());
    dlg->m_moveToEdit.SetFocus();
    dlg->PressKey(plat::VK_RETURN);
    EXPECT_TRUE(dlg->IsOpen());
}

// Escape is no way out of the editor: a key pressed by mistake (while
// typing a group name, say) must not end it.
TEST_F(WindowTest, EscapeNeverClosesTheWindow) {
    // Covers a list, the group combo and an edit field, three kinds of control that may treat the
    // key differently.
    for (int id : {IDC_CHANNEL_LIST, IDC_FAV_GROUP, IDC_MOVE_TO}) {
        dlg->Item(id).SetFocus();
        dlg->PressKey(plat::VK_ESCAPE);
        EXPECT_TRUE(dlg->IsOpen()) << id;
    }
}

TEST_F(WindowTest, CloseBoxAndExitCloseTheWindow) {
    dlg->CloseBox();
    EXPECT_FALSE(dlg->IsOpen());
    // The same window object is created a second time after closing, so closing must leave it fit
    // for another Create. This round leaves through Exit, which also has to report IDOK.
    ASSERT_TRUE(dlg->Create(false));
    EXPECT_TRUE(dlg->ChooseMenuItem(ID_EXIT));
    EXPECT_FALSE(dlg->IsOpen());
    EXPECT_EQ(dlg->GetResult(), plat::IDOK);
}

TEST_F(WindowTest, EachMenuHasUniqueMnemonicsAndFileEndsWithExit) {
    // The menus as the window shows them, each item's mnemonic letter.
    std::map<std::string, std::vector<char>> letters;
    std::string menu;
    int lastOfFile = 0;
    for (const plat::MenuItemTemplate& it : MENU_138.items) {
        const std::string text = it.text ? it.text : "";
        if (it.depth == 0) {
            menu = text;
            continue;
        }
        if (it.depth != 1 || text.empty())
            continue;
        if (menu == "&File")
            lastOfFile = it.command;
        const std::size_t amp = text.find('&');
        ASSERT_NE(amp, std::string::npos) << text;
        letters[menu].push_back(static_cast<char>(std::tolower(text[amp + 1])));
    }
    for (auto& [name, keys] : letters) {
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << name;
    }
    EXPECT_EQ(lastOfFile, ID_EXIT);
    EXPECT_EQ(dlg->GetMenuItemShortcut(ID_FILE_SAVE_AS), "Ctrl+Shift+S");
    EXPECT_EQ(dlg->GetMenuItemShortcut(ID_FILE_SAVE), "Ctrl+S");
}

TEST_F(WindowTest, HelpAboutOpensTheAboutBox) {
    agent.QueueModal({{}, {}, plat::IDOK});
    EXPECT_TRUE(dlg->ChooseMenuItem(IDM_ABOUTBOX));
    ASSERT_EQ(agent.Modals().size(), 1u);
    EXPECT_EQ(agent.Modals()[0], "Lumetra Information");
    EXPECT_TRUE(dlg->IsOpen());
    // The build's version, and what the window's caption used to say.
    CAboutDlg about;
    ASSERT_TRUE(about.Create(false));
    EXPECT_EQ(about.Item(IDC_ABOUT_VERSION).GetTextUtf8(),
              std::string("Lumetra Ver ") + LUMETRA_VERSION);
    EXPECT_EQ(about.Item(IDC_ABOUT_ORIGIN).GetTextUtf8(), "Perlox Q310VX Channeleditor Ver 1.5c");
}

TEST_F(WindowTest, CommandsWithoutDataSayNoData) {
    struct Case {
        int command;
        const char* message;
    };
    for (Case c : {Case{ID_FILE_SAVE, "No data"}, Case{ID_FILE_SAVE_AS, "No data"},
                   Case{ID_ADD_TRANSPONDER, "No Data"}}) {
        // Drops the message of the case before, so that exactly one is expected each time.
        agent.Clear();
        // A path is ready in case a command did ask for a file. The message must come before any
        // dialog, so the list of file dialogs has to stay empty.
        agent.QueueFile((dir / "digital.bin").string());
        EXPECT_TRUE(dlg->ChooseMenuItem(c.command));
        ASSERT_EQ(agent.Messages().size(), 1u) << c.command;
        // The comparison is exact, capitals included: the file commands say "No data", Add
        // Transponder says "No Data".
        EXPECT_EQ(agent.Messages()[0], c.message);
        EXPECT_TRUE(agent.FileDialogs().empty()) << c.command;
    }
    // The queued path must not have been written either.
    EXPECT_FALSE(std::filesystem::exists(dir / "digital.bin"));
    // The greyed Add > Channel cannot be chosen at all.
    EXPECT_FALSE(dlg->ChooseMenuItem(ID_ADD_CHANNEL));
}

TEST_F(WindowTest, TransmitCommandsNeedNoData) {
    // No box here: the transfers get as far as the port, and no further.
    setenv("LUMETRA_COM1", (dir / "no-such-port").c_str(), 1);
    for (int cmd : {ID_SERIAL_SET, ID_RECEIVE_DATA, ID_SEND_DATA, ID_EDIT_UNDO}) {
        // A greyed item cannot be chosen, and Undo is grey at the start, so each command is
        // enabled first.
        dlg->EnableMenuItem(cmd, true);
        EXPECT_TRUE(dlg->ChooseMenuItem(cmd));
    }
    // The environment belongs to the whole process and would otherwise reach the tests that run
    // after this one.
    unsetenv("LUMETRA_COM1");
    const std::vector<std::string> port = {"COM1 Port Open Error!", "Com Port Open Failed.."};
    // Four commands run but the pair of port messages is expected twice, four messages in all. The
    // other two commands must therefore stay silent, even Undo with nothing to undo.
    std::vector<std::string> expected = port;
    expected.insert(expected.end(), port.begin(), port.end());
    EXPECT_EQ(agent.Messages(), expected);
    EXPECT_TRUE(dlg->IsOpen());
}

} // namespace
} // namespace viewtest
