// SPDX-License-Identifier: GPL-3.0-or-later
// Find: the channel list narrowed to the channels whose name or SID holds
// the typed text, the operations on the rows a person sees selected, and
// the moves by row that wait until Find is clear.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/channel_list.h"

#include <algorithm>
#include <cctype>

using namespace res;

namespace viewtest {
namespace {

// Runs the channel window on a loaded file and checks what text in the Find field does to the
// list. Before each test the fixture copies the unfiltered rows into whole; Expected filters that
// copy by its own statement of the matching rule, and Shown reads the window back for comparison.
// A row is a vector of cell texts, with "No" in cell 0, the SID in 2 and the name in 3. "No" does
// not change while the list is narrowed, so tests use it to find a channel's present row. Later
// tests edit through the narrowed list, then end Find to see the whole list again.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

class FindTest : public LoadedWindowTest {
protected:
    void SetUp() override {
        LoadedWindowTest::SetUp();
        for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
            whole.push_back(Row(dlg->m_channelList, r));
    }
    // A failed ASSERT_TRUE leaves only this helper: the typing is skipped but the calling test
    // runs on. Tests also call it with Find already open and rely on the new text replacing the
    // old.
    void Find(const std::string& text) {
        ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_FIND));
        dlg->EditBox(IDC_FIND).Type(text);
    }
    // Case is ignored in names for A to Z only, while the SID is compared as typed. Either may
    // hold the text anywhere, so "12" matches SID "5123".
    static bool Matches(const std::vector<std::string>& row, const std::string& part) {
        return Lower(row[3]).find(Lower(part)) != std::string::npos ||
               row[2].find(part) != std::string::npos;
    }
    // The rows of the whole list that Find should keep, by the rule.
    std::vector<std::vector<std::string>> Expected(const std::string& text) const {
        std::vector<std::vector<std::string>> out;
        std::string part = text;
        // Blanks are cut from both ends: "  abc " becomes "abc ", then "abc". For empty or
        // all-blank text the first erase removes everything, the second search returns npos, npos
        // + 1 wraps to 0, and erase(0) on an empty string is valid.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        for (const auto& row : whole)
            if (part.empty() || Matches(row, part))
                out.push_back(row);
        return out;
    }
    std::vector<std::vector<std::string>> Shown() const {
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < dlg->m_channelList.GetItemCount(); ++r)
            out.push_back(Row(dlg->m_channelList, r));
        return out;
    }
    // A name of the list at least four letters long.
    std::string SomeName() const {
        // Four letters leave room for substr(1, 3), and a letter in second place makes the upper
        // and lower case variants of that part differ. With no such name the result is empty,
        // which the caller must check.
        for (const auto& row : whole)
            if (row[3].size() >= 4 && std::isalpha(static_cast<unsigned char>(row[3][1])))
                return row[3];
        return {};
    }
    // Escape in the field, as a person ends Find.
    void EndFind() {
        // Tests click rows and buttons before ending Find, so the focus has to go back to the
        // field before Escape is pressed.
        dlg->EditBox(IDC_FIND).SetFocus();
        dlg->PressKey(plat::VK_ESCAPE);
    }
    // Filled once in SetUp and not refreshed, so after a deletion it still holds the deleted
    // channel.
    std::vector<std::vector<std::string>> whole;
};

TEST_F(FindTest, CtrlFOpensTheFieldAndEscapeInItShowsEveryChannelAgain) {
    EXPECT_FALSE(dlg->Item(IDC_FIND).IsVisible());
    dlg->m_channelList.SetFocus();
    dlg->PressKey('F', plat::MOD_CONTROL);
    ASSERT_TRUE(dlg->Item(IDC_FIND).IsVisible());
    EXPECT_EQ(dlg->GetFocusId(), IDC_FIND);
    dlg->EditBox(IDC_FIND).Type(whole[2][2]);
    EXPECT_LT(dlg->m_channelList.GetItemCount(), static_cast<int>(whole.size()));
    dlg->PressKey(plat::VK_ESCAPE);
    EXPECT_TRUE(dlg->IsOpen()) << "Escape ends Find, not the editor";
    EXPECT_FALSE(dlg->Item(IDC_FIND).IsVisible());
    EXPECT_EQ(dlg->EditBox(IDC_FIND).GetText(), "");
    EXPECT_EQ(Shown(), whole);
}

TEST_F(FindTest, TheFieldSitsAboveTheChannelListClearOfTheOtherControls) {
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_FIND));
    // Measured once, before the loop, so the second pass is the starting size plus 500 by 300.
    const plat::Point size = dlg->WindowSize();
    for (plat::Point grown : {plat::Point{0, 0}, plat::Point{500, 300}}) {
        dlg->ResizeWindow({size.x + grown.x, size.y + grown.y});
        const plat::Rect field = dlg->Item(IDC_FIND).WindowRect();
        const plat::Rect label = dlg->Item(IDC_FIND_LABEL).WindowRect();
        const plat::Rect list = dlg->m_channelList.WindowRect();
        EXPECT_LE(field.bottom, list.top);
        EXPECT_GE(field.left, list.left);
        EXPECT_LE(label.right, field.left);
        for (int id : {IDC_ALL_CHANNELS, IDC_FAV_GROUP, IDC_CHANNEL_LIST, IDC_FAV_LIST}) {
            const plat::Rect r = dlg->Item(id).WindowRect();
            // Two rectangles overlap only if they do so on both axes. The strict comparisons let
            // edges touch: a right edge at 200 beside a left edge at 200 passes.
            for (const plat::Rect& f : {field, label})
                EXPECT_FALSE(f.left < r.right && r.left < f.right && f.top < r.bottom &&
                             r.top < f.bottom)
                    << id;
        }
    }
}

TEST_F(FindTest, OnlyRowsWhoseNameOrSidHoldsTheTextShowWithTheirNumbers) {
    const std::string name = SomeName();
    ASSERT_FALSE(name.empty());
    // The part starts at the second letter, so a search that looked only at the start of names
    // would fail: "Sport" gives "por".
    const std::string part = name.substr(1, 3);
    std::string upper = part;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string cases[] = {
        part,       upper, Lower(part), "  " + part + " ", whole[3][2], whole[3][2].substr(0, 2),
        "zzzzqqqq", ""};
    // Find is not ended between cases, so the list must widen as well as narrow: the empty text
    // follows one that matches nothing and has to bring every row back.
    for (const std::string& text : cases) {
        Find(text);
        EXPECT_EQ(Shown(), Expected(text)) << "\"" << text << "\"";
    }
    // The loop shows only that both sides agree; this makes sure the text really leaves the list
    // empty.
    Find("zzzzqqqq");
    EXPECT_EQ(dlg->m_channelList.GetItemCount(), 0);
}

TEST_F(FindTest, TheSatelliteAndTpViewsAreNarrowedToo) {
    const std::string sat = dlg->m_satList.GetItemText(0, 0);
    dlg->m_satList.ClickRow(0);
    std::vector<std::vector<std::string>> satView = Shown();
    ASSERT_FALSE(satView.empty());
    // The SID comes from the view's last row, so at least that row must survive the narrowing, and
    // it must still be last because the order is kept.
    const std::string sid = satView.back()[2];
    Find(sid);
    ASSERT_FALSE(Shown().empty());
    for (const auto& row : Shown()) {
        EXPECT_NE(std::find(satView.begin(), satView.end(), row), satView.end());
        EXPECT_TRUE(Matches(row, sid)) << row[2];
    }
    EXPECT_EQ(Shown().back(), satView.back());
    // A TP chosen while Find is on lists only its matching channels.
    dlg->m_tpList.ClickRow(0);
    // An empty list passes too, since the chosen TP need not have a channel with that text.
    for (const auto& row : Shown())
        EXPECT_TRUE(Matches(row, sid)) << row[2];
}

TEST_F(FindTest, OperationsActOnTheChannelsSelectedInTheNarrowedList) {
    // The last rows of the whole list: their rows in the narrowed list are
    // far from their "No".
    const auto target = whole[whole.size() - 2];
    Find(target[2]);
    const int row = RowOfNo(dlg->m_channelList, std::stoi(target[0]));
    ASSERT_GE(row, 0);
    // In the whole list a channel's row is "No" minus 1. The narrowed row must be smaller, or code
    // that wrongly took it for a place in the whole list would still hit the right channel.
    ASSERT_LT(row, std::stoi(target[0]) - 1);

    // Double click: the setting dialog is given that row's channel.
    agent.QueueModal({});
    dlg->m_channelList.DoubleClickRow(row);
    EXPECT_EQ(dlg->m_channelSettingDlg.m_editChannel, ListedRecord(std::stoi(target[0]) - 1));

    // "==>": that channel joins the group.
    dlg->m_channelList.ClickRow(row);
    // Counted before the click, so favs is also the index of the appended row: with 5 favourites
    // before, the new one is row 5.
    const int favs = dlg->m_favList.GetItemCount();
    dlg->Btn(IDC_ADD_TO_FAV).Click();
    ASSERT_EQ(dlg->m_favList.GetItemCount(), favs + 1);
    EXPECT_EQ(dlg->m_favList.GetItemText(favs, 1), target[2]);

    // Ch Delete: that channel, and only it, leaves the file.
    dlg->m_channelList.ClickRow(RowOfNo(dlg->m_channelList, std::stoi(target[0])));
    dlg->Btn(IDC_CH_DELETE).Click();
    for (const auto& r : Shown())
        EXPECT_NE(r[2], target[2]);
    EndFind();
    std::vector<std::string> sids = Column(dlg->m_channelList, 2);
    EXPECT_EQ(static_cast<int>(sids.size()), static_cast<int>(whole.size()) - 1);
    EXPECT_EQ(std::count(sids.begin(), sids.end(), target[2]), 0);
    // Each other SID must be left exactly once, which relies on the loaded file having no SID
    // twice.
    for (const auto& r : whole) {
        if (r[2] != target[2]) {
            EXPECT_EQ(std::count(sids.begin(), sids.end(), r[2]), 1) << r[2];
        }
    }
}

TEST_F(FindTest, ADragOntoTheFavouritesAddsTheRowDraggedFromTheNarrowedList) {
    const auto target = whole.back();
    Find(target[2]);
    const int row = RowOfNo(dlg->m_channelList, std::stoi(target[0]));
    ASSERT_GE(row, 0);
    plat::ListView ch = dlg->m_channelList;
    ch.ClickRow(row);
    ch.PressRow(row);
    plat::Point p = ch.RowCenter(row);
    // A short move with the button held comes first, so the drag is under way before the pointer
    // jumps to the favourites.
    dlg->MouseMoveTo({p.x + 20, p.y});
    const plat::Rect fav = dlg->m_favList.WindowRect();
    const plat::Point drop{(fav.left + fav.right) / 2, (fav.top + fav.bottom) / 2};
    const int favs = dlg->m_favList.GetItemCount();
    dlg->MouseMoveTo(drop);
    dlg->MouseReleaseAt(drop);
    ASSERT_EQ(dlg->m_favList.GetItemCount(), favs + 1);
    EXPECT_EQ(dlg->m_favList.GetItemText(favs, 1), target[2]);
}

TEST_F(FindTest, MovesByRowWaitUntilFindIsClear) {
    const std::vector<OrderEntry> order = theDb.m_order;
    // One character of a SID is a loose filter, chosen to leave at least the two rows that the
    // click and drag below use.
    Find(whole[5][2].substr(0, 1));
    ASSERT_GE(dlg->m_channelList.GetItemCount(), 2);
    for (int id : {IDC_CH_UP, IDC_CH_DOWN, IDC_GO, IDC_MOVE_TO})
        EXPECT_FALSE(dlg->Item(id).IsEnabled()) << id;
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), FIND_MOVES_HINT);

    // The status line is emptied so that the hint read after the moves must have been written
    // again, not left over from opening Find.
    dlg->Item(IDC_STATUS).SetText("");
    dlg->m_channelList.ClickRow(1);
    // The buttons are disabled, so the move functions are called directly to show that they refuse
    // by themselves.
    dlg->m_channels.MoveChannelsDown();
    dlg->m_channels.MoveChannelsUp();
    dlg->m_channels.MoveSelectedChannelsTo(1);
    // A drag from one row to another of the narrowed list.
    plat::ListView ch = dlg->m_channelList;
    ch.PressRow(1);
    plat::Point p = ch.RowCenter(1);
    dlg->MouseMoveTo({p.x + 20, p.y});
    dlg->MouseMoveTo(ch.RowCenter(0));
    dlg->MouseReleaseAt(ch.RowCenter(0));
    EXPECT_TRUE(theDb.m_order == order);
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), FIND_MOVES_HINT);

    EndFind();
    for (int id : {IDC_CH_UP, IDC_CH_DOWN, IDC_GO, IDC_MOVE_TO})
        EXPECT_TRUE(dlg->Item(id).IsEnabled()) << id;
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), "");
    // With Find clear a Down on row 1 changes the order, so the stillness above came from Find.
    dlg->m_channelList.ClickRow(1);
    dlg->Btn(IDC_CH_DOWN).Click();
    EXPECT_FALSE(theDb.m_order == order);
}

} // namespace
} // namespace viewtest
