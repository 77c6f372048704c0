// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history over real edits: Undo gives back the file image byte for
// byte as before a step and Redo as after it, in any order of steps; merged
// steps, the limit of steps kept, and the saved state.

#include "tests/editing/editing_fixture.h"

#include "editing/channel_edits.h"
#include "editing/channel_record_edits.h"
#include "editing/edit_session.h"
#include "editing/fav_edits.h"
#include "editing/tp_edits.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace edittest {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Edit {
    const char* name; // as the step is named
    std::function<EditResult(EditSession&, const ChannelTables&)> run;
};

// One edit of every kind, each made through the session as the window does.
std::vector<Edit> EveryKindOfEdit() {
    return {
        {"Delete 3 channels",
         [](EditSession& s, const ChannelTables& t) {
             const std::vector<int> r = OrderedRecordsOf(t);
             return s.Apply(DeleteChannels, std::vector<int>{r[0], r[4], r[9]});
         }},
        {"Move 1 channel down",
         [](EditSession& s, const ChannelTables& t) {
             const std::vector<int> slots = UsedSlotsOf(t);
             EditScope step(s, "Move 1 channel down");
             return s.Apply(SwapOrderEntries, slots[2], slots[3]);
         }},
        {"Move to 8",
         [](EditSession& s, const ChannelTables& t) {
             return s.Apply(MoveChannelsTo, UsedSlotsOf(t), std::vector<int>{1, 2}, 8);
         }},
        {"Add 1 channel to favourites",
         [](EditSession& s, const ChannelTables& t) {
             const std::vector<int> members = GroupMembersOf(t, 4);
             const int c = OrderedRecordsOf(t)[6];
             return s.Apply(AddToFavourites, 4,
                            std::vector<OfferedChannel>{{c, OrderSlotOf(t, c)}});
         }},
        {"Delete 1 favourite",
         [](EditSession& s, const ChannelTables&) {
             return s.Apply(RemoveFavourites, 0, std::vector<int>{1});
         }},
        {"Move favourite",
         [](EditSession& s, const ChannelTables& t) {
             const std::vector<int> listed = FavListingSlots(t, 0);
             return s.Apply(SwapFavEntries, listed[0], listed[2]);
         }},
        {"Rename group 6",
         [](EditSession& s, const ChannelTables&) {
             return s.Apply(RenameFavGroup, 5, std::string("Films"));
         }},
        {"Delete TP 2", [](EditSession& s, const ChannelTables&) { return s.Apply(DeleteTp, 2); }},
        {"Add TP 41",
         [](EditSession& s, const ChannelTables&) {
             return s.Apply(AddTp, NewTp{1, 12345, 22000, 2});
         }},
        {"TP Setting of TP 3",
         [](EditSession& s, const ChannelTables&) {
             return s.Apply(SetTp, 3, TpSettings{10800, 22000, TP_MODE_HORIZONTAL});
         }},
        {"SAT SET of satellite 2",
         [](EditSession& s, const ChannelTables&) {
             return s.Apply(SetSat, 2, SatSettings{1, 2, 1, 0, 3, true});
         }},
        {"Add Channel Extra",
         [](EditSession& s, const ChannelTables&) {
             return s.Apply(AddChannel, NewChannel{3, 777, 10, 20, 30, "Extra", false, true},
                            nullptr);
         }},
        {"Channel Setting of Renamed",
         [](EditSession& s, const ChannelTables& t) {
             return s.Apply(SetChannel, OrderedRecordsOf(t)[3],
                            ChannelSettings{1, 2, 3, 4, 5, "Renamed", 2, 1, true});
         }},
    };
}

class UndoTest : public EditingTest {
protected:
    void SetUp() override { Load(); }
    EditSession session{db};
};

TEST_F(UndoTest, EachKindOfEditIsUndoneAndRedoneByteForByte) {
    for (const Edit& edit : EveryKindOfEdit()) {
        SCOPED_TRACE(edit.name);
        Load();
        session.History().Clear();
        const Bytes before = Image();
        const EditResult result = edit.run(session, db);
        ASSERT_FALSE(result.refused);
        const Bytes after = Image();
        ASSERT_NE(after, before) << "the edit changed nothing";
        ASSERT_TRUE(session.History().CanUndo());
        EXPECT_EQ(session.UndoText(), std::string("Undo ") + edit.name);
        EXPECT_EQ(session.RedoText(), "Redo");
        ASSERT_NE(session.Undo(), nullptr);
        EXPECT_EQ(Image(), before);
        EXPECT_FALSE(session.History().CanUndo());
        EXPECT_EQ(session.RedoText(), std::string("Redo ") + edit.name);
        ASSERT_NE(session.Redo(), nullptr);
        EXPECT_EQ(Image(), after);
        EXPECT_FALSE(session.History().CanRedo());
    }
}

// Three edits in each order; then every sequence of six Undo and Redo
// presses: the tables are always those of the step reached, and so is the
// file image at the end of each sequence.
TEST_F(UndoTest, ThreeEditsUndoneAndRedoneInEveryOrder) {
    const std::vector<Edit> all = EveryKindOfEdit();
    std::array<int, 3> picks = {0, 3, 10}; // delete channels, ==>, SAT SET
    do {
        SCOPED_TRACE(std::string(all[TableIdx(picks[0])].name) + ", " +
                     all[TableIdx(picks[1])].name + ", " + all[TableIdx(picks[2])].name);
        Load();
        session.History().Clear();
        std::vector<ChannelTables> tables = {db.Tables()};
        std::vector<Bytes> images = {Image()};
        for (int k : picks) {
            all[TableIdx(k)].run(session, db);
            tables.push_back(db.Tables());
            images.push_back(Image());
        }
        for (unsigned presses = 0; presses < 64; ++presses) {
            // Back to the last step, then six presses: bit set = Undo.
            while (session.Redo()) {
            }
            std::size_t at = 3;
            for (int b = 0; b < 6; ++b) {
                const bool undo = (presses >> b) & 1u;
                const EditStep* step = undo ? session.Undo() : session.Redo();
                if (step)
                    at = undo ? at - 1 : at + 1;
                else
                    EXPECT_TRUE(undo ? at == 0 : at == 3);
                ASSERT_TRUE(db.Tables() == tables[at]) << presses << " at press " << b;
            }
            ASSERT_EQ(Image(), images[at]) << presses;
        }
    } while (std::next_permutation(picks.begin(), picks.end()));
}

TEST_F(UndoTest, ANewStepAfterUndoDropsWhatWasUndone) {
    const std::vector<Edit> all = EveryKindOfEdit();
    all[0].run(session, db);
    const Bytes afterFirst = Image();
    all[6].run(session, db);
    session.Undo();
    all[7].run(session, db);
    EXPECT_FALSE(session.History().CanRedo());
    EXPECT_EQ(session.UndoText(), "Undo Delete TP 2");
    session.Undo();
    EXPECT_EQ(Image(), afterFirst);
}

// A name typed key by key is one step, and typed back to what it was, none.
TEST_F(UndoTest, AGroupNameTypedKeyByKeyIsOneStep) {
    const Bytes before = Image();
    for (const char* typed : {"S", "Sp", "Spo", "Spor", "Sport"})
        session.Apply(RenameFavGroup, 3, std::string(typed));
    EXPECT_EQ(session.History().Size(), 1u);
    EXPECT_EQ(session.UndoText(), "Undo Rename group 4");
    const Bytes after = Image();
    session.Undo();
    EXPECT_EQ(Image(), before);
    session.Redo();
    EXPECT_EQ(Image(), after);
    // Another group's name is a step of its own.
    session.Apply(RenameFavGroup, 2, std::string("X"));
    EXPECT_EQ(session.History().Size(), 2u);
    // A refused name is no step.
    session.Apply(RenameFavGroup, 2, std::string("X!"));
    EXPECT_EQ(session.History().Size(), 2u);

    Load();
    session.History().Clear();
    const std::string old(reinterpret_cast<const char*>(db.FavName(1)));
    session.Apply(RenameFavGroup, 1, old + "Z");
    session.Apply(RenameFavGroup, 1, old);
    EXPECT_FALSE(session.History().CanUndo());
}

TEST_F(UndoTest, RefusalsAndEditsThatChangeNothingAreNoSteps) {
    session.Apply(AddTp, NewTp{1, 10, 22000, 0});
    session.Apply(MoveChannelsTo, UsedSlotsOf(db), std::vector<int>{3}, 4);
    session.Apply(DeleteChannels, std::vector<int>{});
    EXPECT_FALSE(session.History().CanUndo());
    EXPECT_EQ(session.UndoText(), "Undo");
}

TEST_F(UndoTest, TheOldestStepsGoPastTheLimit) {
    const std::vector<int> slots = UsedSlotsOf(db);
    const Bytes first = Image();
    session.Apply(SwapOrderEntries, slots[0], slots[1]);
    const Bytes afterFirst = Image();
    for (std::size_t k = 1; k < UNDO_STEPS_KEPT + 5; ++k)
        session.Apply(SwapOrderEntries, slots[k % 7 + 1], slots[k % 7 + 2]);
    EXPECT_EQ(session.History().Size(), UNDO_STEPS_KEPT);
    std::size_t undone = 0;
    while (session.Undo())
        ++undone;
    EXPECT_EQ(undone, UNDO_STEPS_KEPT);
    EXPECT_NE(Image(), first);
    EXPECT_NE(Image(), afterFirst);
}

// The tables back at the state last saved compare equal to it, which is
// what the window's "*" and its close question go by.
TEST_F(UndoTest, BackAtTheSavedStateNothingIsModified) {
    const std::vector<Edit> all = EveryKindOfEdit();
    const ChannelTables opened = db.Tables();
    all[1].run(session, db);
    all[2].run(session, db);
    EXPECT_FALSE(db.Tables() == opened);
    const ChannelTables saved = db.Tables(); // saved here
    session.Undo();
    EXPECT_FALSE(db.Tables() == saved);
    session.Undo();
    EXPECT_TRUE(db.Tables() == opened);
    session.Redo();
    session.Redo();
    EXPECT_TRUE(db.Tables() == saved);
}

} // namespace
} // namespace edittest
