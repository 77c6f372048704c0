// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: the actions that change lists and favourites ("==>",
// the two removals, renaming, the Up and Down buttons, header clicks).

#include "tests/cli/window_cli_run.h"

#include <algorithm>

namespace clitest {
namespace {

// Each test starts from a newly generated list of 30 channels with four favourites in group 0 and
// two in group 1. The literal row counts and indexes in the tests depend on these numbers. Runs
// without --save leave path alone, so several runs in one test can start from the same state.
class EditListsTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        params.seed = 3;
        params.channels = 30;
        params.favourites = {4, 2, 0, 0, 0, 0, 0, 0};
        // The parameters must be final before this call: GroupName generates the layout from them
        // again, and a later change would make it look in the wrong place.
        path = Write(params);
    }
    // Column col of an export's rows (the header line left out).
    static std::vector<std::string> Cells(const CliRun& r, std::size_t col) {
        std::vector<std::string> cells;
        std::vector<std::string> lines = r.Lines();
        // Only the very first line is skipped. If a run exports twice, the second header's cell
        // stays among the results, and the caller has to allow for it.
        for (std::size_t i = 1; i < lines.size(); ++i)
            cells.push_back(Field(lines[i], col));
        return cells;
    }
    // The 16-byte name slot of group g in the file at p, up to its NUL.
    std::string GroupName(const std::string& p, int g) {
        const std::string bytes = ReadText(p);
        const auto layout = mkchannels::Generate(params).layout;
        // Slots lie one after another from the start of this section, so group 1 begins 16 bytes
        // in. A name that fills its slot has no NUL, and substr then keeps all 16 bytes.
        std::string slot =
            bytes.substr(layout.sectionOffset[2] + static_cast<std::size_t>(g) * 16, 16);
        return slot.substr(0, slot.find('\0'));
    }
    mkchannels::Params params;
    std::string path;
};

TEST_F(EditListsTest, HeaderClicksSortAlternately) {
    const std::vector<std::string> names = Cells(Cli({"export", path, "channels"}), 3);
    std::vector<std::string> az = names;
    std::sort(az.begin(), az.end());
    CliRun r = Cli(
        {"edit", path, "sort=channels:3", "export=channels", "sort=channels:3", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Two exports of 30 rows give 30 + 1 + 30 = 61 cells: indexes 0 to 29 are the first sort, 30
    // is the header, and 31 to 60 are the second sort.
    std::vector<std::string> both = Cells(r, 3);
    // The second export's header line sits between the two.
    ASSERT_EQ(both.size(), 2 * names.size() + 1);
    EXPECT_EQ(std::vector<std::string>(both.begin(), both.begin() + 30), az);
    EXPECT_EQ(std::vector<std::string>(both.begin() + 31, both.end()),
              std::vector<std::string>(az.rbegin(), az.rend()));
    // For the other lists only acceptance of the click is checked, not the resulting order.
    for (const char* list : {"satellites:1", "tps:0", "favourites:2"})
        EXPECT_EQ(Cli({"edit", path, std::string("sort=") + list}).status, 0) << list;
}

TEST_F(EditListsTest, AddFavSavesTheNewFavouritesAndTellsOfDuplicates) {
    const std::vector<std::string> before = Cells(Cli({"export", path, "favourites", "0"}), 2);
    // Every channel selected: the group's four are in it already.
    CliRun r = Cli({"edit", path, "--save", "select=all", "add-fav"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("message: 4 things are being added already\n"), std::string::npos)
        << r.err;
    std::vector<std::string> after = Cells(Cli({"export", path, "favourites", "0"}), 2);
    // The 26 channels not yet in the group join its four. The exact size also keeps the comparison
    // below within bounds, since std::equal reads as many cells from after as before holds.
    ASSERT_EQ(after.size(), 30u);
    // The old favourites keep their places at the top, and the new ones come after them.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}

TEST_F(EditListsTest, BothRemovalsTakeTheSelectedFavourite) {
    const std::vector<std::string> favs = Cells(Cli({"export", path, "favourites", "0"}), 2);
    ASSERT_EQ(favs.size(), 4u);
    // Neither run saves, so the button and the key both act on the same four favourites, and their
    // outputs can be compared whole.
    CliRun button = Cli({"edit", path, "favselect=2", "fav-delete", "export=favourites"});
    CliRun key = Cli({"edit", path, "favselect=2", "fav-del-key", "export=favourites"});
    ASSERT_EQ(button.status, 0) << button.err;
    ASSERT_EQ(key.status, 0) << key.err;
    EXPECT_EQ(Cells(button, 2), (std::vector<std::string>{favs[0], favs[2], favs[3]}));
    EXPECT_EQ(key.out, button.out);
}

TEST_F(EditListsTest, RenameGroupIsTypedKeyByKey) {
    CliRun r = Cli({"edit", path, "--save", "group=1", "rename-group=Sport 2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(GroupName(path, 1), "Sport 2");
    // The neighbouring slot is read too, to show that the rename stayed within its own group.
    EXPECT_EQ(GroupName(path, 0), "News");
    // The hyphen is refused where it is typed; the keys after it go on.
    CliRun bad = Cli({"edit", path, "--save", "rename-group=AB-C"});
    ASSERT_EQ(bad.status, 0) << bad.err;
    EXPECT_NE(bad.err.find("message: Number or alphabet\n"), std::string::npos) << bad.err;
    // With no group= in the script, the rename acts on group 0.
    EXPECT_EQ(GroupName(path, 0), "ABC");
}

TEST_F(EditListsTest, UpAndDownMoveChannelsAndFavourites) {
    const std::vector<std::string> names = Cells(Cli({"export", path, "channels"}), 3);
    // Rows 4 and 5 move down as a block past row 6, so indexes 3, 4, 5 then hold the old 5, 3, 4.
    // This run saves, and the next one builds on it.
    CliRun down = Cli({"edit", path, "--save", "select=4,5", "down"});
    ASSERT_EQ(down.status, 0) << down.err;
    std::vector<std::string> moved = Cells(Cli({"export", path, "channels"}), 3);
    EXPECT_EQ(std::vector<std::string>(moved.begin() + 3, moved.begin() + 6),
              (std::vector<std::string>{names[5], names[3], names[4]}));
    CliRun up = Cli({"edit", path, "select=6", "up", "export=channels"});
    // After the saved move, row 6 holds names[4]; one step up puts it at index 4.
    EXPECT_EQ(Cells(up, 3)[4], names[4]);

    const std::vector<std::string> favs = Cells(Cli({"export", path, "favourites", "0"}), 2);
    CliRun favUp = Cli({"edit", path, "favselect=3", "fav-up", "export=favourites"});
    EXPECT_EQ(Cells(favUp, 2), (std::vector<std::string>{favs[0], favs[2], favs[1], favs[3]}));
    // The fav-up run did not save, so this one starts from the original favourites too.
    CliRun favDown = Cli({"edit", path, "favselect=1", "fav-down", "export=favourites"});
    EXPECT_EQ(Cells(favDown, 2), (std::vector<std::string>{favs[1], favs[0], favs[2], favs[3]}));
}

TEST_F(EditListsTest, BadSortsStopWithASentenceAndSaveNothing) {
    const std::string before = ReadText(path);
    // The values cover an unknown list, a missing column, columns that are out of range, negative
    // or not a number, and a value given to add-fav, which takes none.
    for (const char* action : {"sort=lists:1", "sort=channels", "sort=channels:11",
                               "sort=channels:x", "sort=channels:-1", "sort=tps:6", "add-fav=1"}) {
        CliRun r = Cli({"edit", path, "--save", action});
        EXPECT_EQ(r.status, 1) << action;
        EXPECT_NE(r.err.find(action), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadText(path), before);
}

} // namespace
} // namespace clitest
