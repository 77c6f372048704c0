// SPDX-License-Identifier: GPL-3.0-or-later
// "move to" with Go and Enter, Undo and Ctrl+Z, and the key filter.

#include "tests/views/window_fixture.h"

#include "db/channel_db.h"
#include "res/resource_ids.h"
#include "views/channel_list.h"

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace res;

namespace viewtest {
namespace {

class MoveToTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        mkchannels::Params p;
        p.seed = 31;
        p.satellites = 3;
        p.tps = 6;
        p.channels = 40;
        Load(p);
        names = Column(dlg->m_channelList, 2);
        ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
            << "SIDs tell the rows apart";
    }
    void Pick(const std::vector<int>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            dlg->m_channelList.ClickRow(rows[i], i == 0 ? 0 : plat::MOD_CONTROL);
    }
    void Go(const std::string& row) {
        dlg->m_moveToEdit.Type(row);
        dlg->Btn(IDC_GO).Click();
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int r = dlg->m_channelList.GetNextSelected(-1); r >= 0;
             r = dlg->m_channelList.GetNextSelected(r))
            rows.push_back(r);
        return rows;
    }
    // names with the rows listed taken out and put back at the given rows.
    std::vector<std::string> Moved(const std::vector<int>& from, const std::vector<int>& to) const {
        std::vector<std::string> rest, out(names.size());
        std::vector<bool> taken(names.size()), filled(names.size());
        for (int r : from)
            taken[static_cast<std::size_t>(r)] = true;
        for (std::size_t i = 0; i < from.size(); ++i) {
            out[static_cast<std::size_t>(to[i])] = names[static_cast<std::size_t>(from[i])];
            filled[static_cast<std::size_t>(to[i])] = true;
        }
        for (std::size_t r = 0; r < names.size(); ++r)
            if (!taken[r])
                rest.push_back(names[r]);
        std::size_t k = 0;
        for (std::size_t r = 0; r < names.size(); ++r)
            if (!filled[r])
                out[r] = rest[k++];
        return out;
    }
    std::vector<std::string> names;
};

TEST_F(MoveToTest, MovesKeepTheSelectionsGapsAndTheOthersOrder) {
    struct Case {
        std::vector<int> rows;
        const char* target;
        std::vector<int> to;
    };
    const Case cases[] = {
        {{3, 6}, "8", {7, 10}},
        {{10, 11, 12}, "2", {1, 2, 3}},
        {{0}, "40", {39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Load(mkchannels::Params{.seed = 31, .satellites = 3, .tps = 6, .channels = 40});
        Pick(c.rows);
        Go(c.target);
        EXPECT_EQ(Column(dlg->m_channelList, 2), Moved(c.rows, c.to));
        EXPECT_EQ(Selected(), c.to);
        EXPECT_TRUE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
        EXPECT_EQ(dlg->GetFocusId(), IDC_CHANNEL_LIST);
        EXPECT_TRUE(agent.Messages().empty());
        // Saved and opened again, the box's order is the one shown.
        ASSERT_TRUE(dlg->ChooseMenuItem(ID_FILE_SAVE));
        Open(loadedPath);
        EXPECT_EQ(Column(dlg->m_channelList, 2), Moved(c.rows, c.to));
    }
}

TEST_F(MoveToTest, PastTheEndIsRefusedWithTheRowCount) {
    Pick({30, 35});
    // Row 35 would land on row 40, one past the last; the largest numbers
    // the field reads carry it as far past as a number goes.
    for (const char* target : {"36", "2147483647", "99999999999"})
        Go(target);
    EXPECT_EQ(agent.Messages(), std::vector<std::string>(3, "Max channel is 40"));
    EXPECT_EQ(Column(dlg->m_channelList, 2), names);
    EXPECT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    Go("35");
    EXPECT_EQ(Column(dlg->m_channelList, 2), Moved({30, 35}, {34, 39}));
}

TEST_F(MoveToTest, WhatDoesNothing) {
    // The first selected row's own "No", no number, 0, and the TP view.
    Pick({4, 9});
    for (const char* target : {"5", "x", "0", "-3", ""})
        Go(target);
    EXPECT_EQ(Column(dlg->m_channelList, 2), names);
    EXPECT_TRUE(agent.Messages().empty());
    dlg->m_satList.ClickRow(0);
    dlg->m_tpList.ClickRow(0);
    const std::vector<std::string> tpView = Column(dlg->m_channelList, 2);
    dlg->m_channelList.ClickRow(0);
    Go("3");
    EXPECT_EQ(Column(dlg->m_channelList, 2), tpView);
    // The TP view counts its selected rows too.
    EXPECT_EQ(CountLabel(), "1 ch");
}

// The first Undo takes back the "move to"; with no step before it, a second
// does nothing, and Redo (Ctrl+Shift+Z) does the move again.
TEST_F(MoveToTest, UndoRestoresExactlyAndRedoRepeats) {
    const auto order = theDb.m_order;
    Pick({10, 11, 12});
    Go("2");
    const std::vector<std::string> moved = Column(dlg->m_channelList, 2);
    const auto movedOrder = theDb.m_order;
    ASSERT_NE(moved, names);
    ASSERT_TRUE(dlg->ChooseMenuItem(ID_EDIT_UNDO));
    EXPECT_EQ(Column(dlg->m_channelList, 2), names);
    EXPECT_EQ(theDb.m_order, order);
    EXPECT_EQ(Selected(), (std::vector<int>{10, 11, 12}));
    dlg->m_channelList.SetFocus();
    dlg->PressKey('Z', plat::MOD_CONTROL);
    EXPECT_EQ(Column(dlg->m_channelList, 2), names);
    EXPECT_EQ(theDb.m_order, order);
    dlg->PressKey('Z', plat::MOD_CONTROL | plat::MOD_SHIFT);
    EXPECT_EQ(Column(dlg->m_channelList, 2), moved);
    EXPECT_EQ(theDb.m_order, movedOrder);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(MoveToTest, CtrlZDoesNothingWhileUndoIsGreyAndUndoesADeletion) {
    ASSERT_FALSE(dlg->IsMenuItemEnabled(ID_EDIT_UNDO));
    dlg->PressKey('Z', plat::MOD_CONTROL);
    EXPECT_EQ(Column(dlg->m_channelList, 2), names);
    Pick({3});
    Go("6");
    const std::vector<std::string> moved = Column(dlg->m_channelList, 2);
    // A deletion is a step like any other: Ctrl+Z takes it back.
    dlg->m_channelList.ClickRow(0);
    dlg->Btn(IDC_CH_DELETE).Click();
    ASSERT_NE(Column(dlg->m_channelList, 2), moved);
    dlg->PressKey('Z', plat::MOD_CONTROL);
    EXPECT_EQ(Column(dlg->m_channelList, 2), moved);
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(MoveToTest, EnterInMoveToMovesAndLeavesTheWindowOpen) {
    Pick({3, 6});
    dlg->m_moveToEdit.SetFocus();
    dlg->m_moveToEdit.Type("8");
    dlg->PressKey(plat::VK_RETURN);
    EXPECT_TRUE(dlg->IsOpen());
    EXPECT_EQ(Column(dlg->m_channelList, 2), Moved({3, 6}, {7, 10}));
}

TEST_F(MoveToTest, TheCountLabelShowsTheSelection) {
    Pick({1, 2, 3, 7, 9});
    EXPECT_EQ(CountLabel(), "5 ch");
}

// After a column sort every row still reaches its own order place, so the
// move rearranges the affected rows' channels among their places in the
// order shown; the refill shows the stored order.
TEST_F(MoveToTest, AMoveAfterASortWaitsUntilTheRowsStandInNoOrder) {
    dlg->m_channelList.ClickHeader(3); // by name
    const std::vector<OrderEntry> order = theDb.m_order;
    Pick({0});
    Go("3");
    EXPECT_TRUE(theDb.m_order == order);
    EXPECT_EQ(dlg->Item(IDC_STATUS).GetText(), SORTED_MOVES_HINT);
    // Sorted by "No" again, the same gesture moves the row.
    dlg->m_channelList.ClickHeader(0);
    dlg->m_channelList.ClickHeader(0);
    Pick({0});
    Go("3");
    EXPECT_EQ(Column(dlg->m_channelList, 2)[2], names[0]);
}

} // namespace
} // namespace viewtest
