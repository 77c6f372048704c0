// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: sort-order=, fav-sort=, apply-order=, select-duplicates
// and import-csv=, each replayed on the window as one step: the saved result
// loads with right CRCs, and undo right after it gives back the file.

#include "tests/cli/window_cli_run.h"

#include "db/channel_db.h"

#include <algorithm>

namespace clitest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets four files: the source list, the same list sorted by name, an edited CSV export
// of it, and a plain resave. The last three are made through the CLI without writing to the
// source, so its bytes stay as generated.
class EditOrderTest : public CliTest {
protected:
    void SetUp() override {
        mkchannels::Params p = Corners();
        p.twins = true;
        p.favouriteEnds = true;
        p.favourites = {12, 5, 0, 0, 0, 0, 0, 3};
        path = Write(p);
        // The reference: the same list as it stood sorted by name.
        ref = (dir / "aci_old.bin").string();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // reference that was not made.
        ASSERT_EQ(Cli({"edit", path, "sort-order=name", "--save-as", ref}).status, 0);
        // An edited export: the rows in reverse, the first one renamed.
        std::vector<std::string> lines = Cli({"export", path, "channels"}).Lines();
        // The header stays in front; only the rows are reversed, so lines[1] is then the list's
        // last channel.
        std::reverse(lines.begin() + 1, lines.end());
        const std::string name = Field(lines[1], 3);
        // The search includes both commas so that it matches a whole field, and the + 1 leaves the
        // leading comma in place.
        lines[1].replace(lines[1].find("," + name + ",") + 1, name.size(), "Edited Name");
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        csv = (dir / "edited.csv").string();
        // Binary mode keeps the \r\n endings as written. The temporary stream closes at the end of
        // the statement, so the file is complete before a run reads it.
        std::ofstream(csv, std::ios::binary) << text;
        // What a save writes without any edit.
        unchanged = (dir / "unchanged.bin").string();
        // Undo results are compared with this file rather than with path, so that bytes a plain
        // save might rewrite do not count as a failed undo.
        ASSERT_EQ(Cli({"edit", path, "--save-as", unchanged}).status, 0);
    }
    static Bytes Read(const std::string& p) {
        Bytes b;
        EXPECT_TRUE(testline::ReadBytes(p, &b)) << p;
        return b;
    }
    // The file at p loads, with every section's CRC right.
    static void ExpectSound(const std::string& p) {
        ChannelDb db;
        ASSERT_TRUE(db.SetPath(p));
        ASSERT_EQ(db.Load(), DB_OK) << p;
        const Bytes bytes = Read(p);
        // The CRCs are checked on the bytes read back from disk, section by section, in addition
        // to the load succeeding.
        for (int k = 0; k < db.SectionCount(); ++k)
            EXPECT_EQ(db.SectionCrcIsRight(bytes, k), 1) << "section " << k;
    }
    std::string path, ref, csv, unchanged;
};

TEST_F(EditOrderTest, EachToolSavesASoundFileAndUndoGivesTheFileBack) {
    // The words after the first are part of the same script: unmatched= and favourites qualify the
    // apply-order= before them, and ch-del-key deletes what select-duplicates selected.
    const std::vector<std::vector<std::string>> cases = {
        {"sort-order=name:desc"},
        {"select=3-12", "sort-order=sid"},
        {"sort-order=sat"},
        {"sort-order=type"},
        {"fav-sort=sid:desc"},
        {"apply-order=" + ref},
        {"apply-order=" + ref, "unmatched=start", "favourites"},
        {"apply-order=" + csv, "unmatched=start"},
        {"select-duplicates", "ch-del-key"},
        {"import-csv=" + csv},
        {"import-csv=" + csv + ":order"},
    };
    const Bytes before = Read(unchanged);
    for (const std::vector<std::string>& script : cases) {
        SCOPED_TRACE(script.back());
        const std::string out = (dir / "out.bin").string();
        std::vector<std::string> args = {"edit", path};
        args.insert(args.end(), script.begin(), script.end());
        args.insert(args.end(), {"--save-as", out});
        const CliRun done = Cli(args);
        ASSERT_EQ(done.status, 0) << done.err;
        ExpectSound(out);
        // A tool that did nothing would pass the undo check below, so the edit must first be seen
        // to change the file.
        EXPECT_NE(Read(out), before);

        const std::string back = (dir / "back.bin").string();
        // Dropping the last two arguments, --save-as and its path, leaves the bare script. A
        // single undo is then added, which has to take back the whole tool however many rows it
        // moved or changed.
        args.resize(args.size() - 2);
        args.insert(args.end(), {"undo", "--save-as", back});
        const CliRun undone = Cli(args);
        ASSERT_EQ(undone.status, 0) << undone.err;
        EXPECT_EQ(Read(back), before);
    }
}

TEST_F(EditOrderTest, AnAppliedReferenceGivesItsOrderAndItsSummary) {
    const CliRun r = Cli({"edit", path, "apply-order=" + ref, "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The reference is this same list sorted by name, so taking over its order must give an
    // identical channel export.
    EXPECT_EQ(r.out, Cli({"export", ref, "channels"}).out);
    EXPECT_NE(r.err.find("message: "), std::string::npos);
    EXPECT_NE(r.err.find(" matched the reference and took its order"), std::string::npos) << r.err;
}

TEST_F(EditOrderTest, BadValuesAndUnsoundFilesAreRefusedAndNothingIsSaved) {
    const std::string bad = (dir / "bad.csv").string();
    // The second line opens a quoted field that is never closed, which makes the CSV unreadable
    // for both apply-order= and import-csv=.
    std::ofstream(bad, std::ios::binary) << "SID,Ch name\r\n1,\"open\r\n";
    const Bytes before = Read(path);
    // The modifiers favourites and unmatched= are refused when no apply-order= comes before them,
    // and favourites is also refused when the reference is a CSV.
    for (const std::vector<std::string>& script : std::vector<std::vector<std::string>>{
             {"sort-order=colour"},
             {"fav-sort=sat"},
             {"apply-order=" + bad},
             {"apply-order=" + csv, "favourites"},
             {"apply-order=" + (dir / "missing.bin").string()},
             {"import-csv=" + bad},
             {"favourites"},
             {"unmatched=start"},
             // Moves by row while a header other than "No" sorts the list.
             {"sort=channels:name", "select=3", "up"},
             {"sort=channels:name", "select=3", "move-to=1"},
             {"sort=channels:name", "select=3", "drag=1"},
         }) {
        std::vector<std::string> args = {"edit", path, "--save"};
        args.insert(args.end(), script.begin(), script.end());
        const CliRun r = Cli(args);
        EXPECT_EQ(r.status, 1) << script.front() << ": " << r.err;
        EXPECT_NE(r.err.find("Nothing was saved"), std::string::npos) << r.err;
        // Only the three scripts that move rows in a sorted view have three actions, so the length
        // picks them out; their error must point to the menu command. Any other three-action case
        // added here would be held to that text too.
        if (script.size() == 3) {
            EXPECT_NE(r.err.find("Edit > Sort Channels..."), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(Read(path), before);
}

} // namespace
} // namespace clitest
