// SPDX-License-Identifier: GPL-3.0-or-later
// The ordering tools as steps of the undo history: each changes the file,
// Undo gives back the image byte for byte and Redo the image after it; a
// refused tool changes nothing and leaves no step.

#include "tests/editing/editing_fixture.h"
#include "tests/ordering/ordering_files.h"

#include "editing/edit_session.h"
#include "editing/order_edits.h"
#include "editing/ordering/order_rows.h"

#include <algorithm>
#include <functional>
#include <string>

namespace edittest {
namespace {

using ordering::SortBy;
using ordering::SortKey;

// A copy of the file with its listed channels in reverse, as a reference
// the box might have written before a rescan.
ordering::Reference ReversedReference(const ChannelDb& db) {
    // Only this copy is reordered, so the tables the session edits stay as they are while the
    // reference is built.
    ChannelDb ref = db;
    std::vector<int> places = ordering::AllChannelsPlaces(ref);
    std::vector<int> from(places.rbegin(), places.rend());
    // The i-th listed place takes the entry of the i-th from the end. With places 4, 5 and 7, from
    // is 7, 5 and 4: the outer two trade entries and the middle one keeps its own.
    ref.m_order = ordering::Rearranged(ref.m_order, places, from);
    return ordering::ReferenceFromDb(ref);
}

// The export of the list in reverse, the first row renamed.
std::string EditedCsv(const ChannelDb& db) {
    std::vector<int> listed = ordtest::ListedRecords(db);
    std::reverse(listed.begin(), listed.end());
    std::string csv = ordtest::ExportLikeCsv(db, listed);
    // Rows end in CR LF, so this is the first byte after the header line, where the first
    // channel's row begins.
    const std::size_t row = csv.find("\r\n") + 2;
    std::size_t at = row;
    // Each pass steps past one comma, which leaves at on the fourth field, the channel name. In a
    // row "1,Sat,100,Old,0" it goes to 2, 6 and 10, counted from the row's start. The three fields
    // before the name must hold no comma of their own.
    for (int c = 0; c < 3; ++c)
        at = csv.find(',', at) + 1;
    return csv.replace(at, csv.find(',', at) - at, "Renamed One");
}

// step is the text expected after "Undo " once run has made its edit through the session.
struct Tool {
    const char* step;
    std::function<EditResult(EditSession&, const ChannelDb&)> run;
};

// Each lambda works out its arguments from the db when it runs, not when the list is built,
// because the test loads the file afresh for each tool. Applying an order and importing a CSV are
// listed twice with different options under the same step name.
std::vector<Tool> Tools() {
    return {
        {"Sort by name",
         [](EditSession& s, const ChannelDb& db) {
             return s.Apply(SortChannels, ordering::AllChannelsPlaces(db), SortBy{});
         }},
        {"Sort by SID, descending",
         [](EditSession& s, const ChannelDb& db) {
             const std::vector<int> p = ordering::AllChannelsPlaces(db);
             // Takes the first 40 places, so the sort covers a part of the list. The file must
             // list at least 40 channels for this range to be valid.
             return s.Apply(SortChannels, std::vector<int>(p.begin(), p.begin() + 40),
                            SortBy{SortKey::Sid, true});
         }},
        {"Sort by type",
         [](EditSession& s, const ChannelDb& db) {
             return s.Apply(SortChannels, ordering::AllChannelsPlaces(db), SortBy{SortKey::Type});
         }},
        {"Sort group 1 by name",
         [](EditSession& s, const ChannelDb&) { return s.Apply(SortFavouriteGroup, 0, SortBy{}); }},
        {"Apply order from aci_old.bin",
         [](EditSession& s, const ChannelDb& db) {
             return s.Apply(ApplyOrder, ReversedReference(db), ordering::ApplyOptions{},
                            std::string("aci_old.bin"), std::size_t{10});
         }},
        {"Apply order from aci_old.bin",
         [](EditSession& s, const ChannelDb& db) {
             return s.Apply(ApplyOrder, ReversedReference(db), ordering::ApplyOptions{true, true},
                            std::string("aci_old.bin"), std::size_t{10});
         }},
        {"Import CSV from list.csv",
         [](EditSession& s, const ChannelDb& db) {
             return s.Apply(ImportCsvText, EditedCsv(db), false, std::string("list.csv"));
         }},
        {"Import CSV from list.csv",
         [](EditSession& s, const ChannelDb& db) {
             return s.Apply(ImportCsvText, EditedCsv(db), true, std::string("list.csv"));
         }},
    };
}

class OrderEdits : public EditingTest {};

TEST_F(OrderEdits, EachToolIsOneStepThatUndoAndRedoGiveBackByteForByte) {
    for (const Tool& tool : Tools()) {
        SCOPED_TRACE(tool.step);
        Load();
        // A new session for each tool starts with an empty history, so the Undo text below can
        // come from this tool's step alone.
        EditSession session(db);
        const std::vector<std::uint8_t> before = Image();
        const EditResult result = tool.run(session, db);
        ASSERT_FALSE(result.refused) << result.messages.front();
        const std::vector<std::uint8_t> after = Image();
        // Without a real change, the comparisons after Undo and Redo would hold even if those two
        // did nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(session.UndoText(), std::string("Undo ") + tool.step);
        ASSERT_NE(session.Undo(), nullptr);
        EXPECT_EQ(Image(), before);
        ASSERT_NE(session.Redo(), nullptr);
        EXPECT_EQ(Image(), after);
    }
}

TEST_F(OrderEdits, SortedChannelsListInKeyOrderAndApplyTakesTheReference) {
    Load();
    EditSession session(db);
    // A default SortBy sorts by name, ascending, which is the order checked below.
    session.Apply(SortChannels, ordering::AllChannelsPlaces(db), SortBy{});
    std::vector<std::string> names;
    for (int c : ordtest::ListedRecords(db))
        names.push_back(ordering::StoredName(*db.Channel(c)));
    // This fails where a name compares less than the one before it, so equal names may stand side
    // by side.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return ordering::CompareNames(a, b) < 0;
    }));

    const std::vector<int> sorted = ordtest::ListedRecords(db);
    // The reference is built from the sorted list before the tool runs, so applying it has to turn
    // that list round.
    const EditResult applied = session.Apply(ApplyOrder, ReversedReference(db),
                                             ordering::ApplyOptions{}, std::string("r.bin"), 5);
    ASSERT_EQ(applied.messages.size(), 1u);
    EXPECT_NE(applied.messages[0].find("matched the reference"), std::string::npos);
    const std::vector<int> now = ordtest::ListedRecords(db);
    EXPECT_TRUE(std::equal(now.begin(), now.end(), sorted.rbegin()));
}

TEST_F(OrderEdits, ARefusedToolChangesNothingAndLeavesNoStep) {
    Load();
    EditSession session(db);
    const std::vector<std::uint8_t> before = Image();
    // A braced list is evaluated from left to right, so refused[0] is the sort and refused[1] the
    // import. The CSV opens a quote in its second field and never closes it.
    const std::vector<EditResult> refused = {
        session.Apply(SortFavouriteGroup, 2, SortBy{SortKey::Type}),
        session.Apply(ImportCsvText, std::string("No,Sat Name,SID,Ch name,Lock,TP\r\n1,\"x,2\r\n"),
                      false, std::string("bad.csv")),
    };
    for (const EditResult& r : refused) {
        EXPECT_TRUE(r.refused);
        // Ends the test before messages[0] is read below if a refusal came without a message.
        ASSERT_FALSE(r.messages.empty());
    }
    EXPECT_NE(refused[1].messages[0].find("Line 2"), std::string::npos) << refused[1].messages[0];
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(session.UndoText(), "Undo");
}

} // namespace
} // namespace edittest
