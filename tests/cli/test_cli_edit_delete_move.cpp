// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit: deleting, "move to", Undo and Ctrl+Z.

#include "tests/cli/window_cli_run.h"

#include <algorithm>

namespace clitest {
namespace {

using DeleteMoveEditTest = CliTest;

// The "SID" column of an exported channel list, top to bottom.
std::vector<std::string> Sids(const CliRun& r) {
    std::vector<std::string> sids;
    const std::vector<std::string> lines = r.Lines();
    // Starting at 1 drops the first header, and the "No," test drops the header of each later
    // export, so the rows of several export= actions in one run come back as one joined list.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].rfind("No,", 0) != 0)
            sids.push_back(Field(lines[i], 2));
    return sids;
}

TEST_F(DeleteMoveEditTest, DeletionsAreSavedAndEachKeyActsAsItsButton) {
    std::string path = Write(Corners());
    const std::vector<std::string> before = Sids(Cli({"export", path, "channels"}));
    for (const char* gesture : {"ch-delete", "ch-del-key"}) {
        // Each gesture gets a fresh file with the same content as path, so the first deletion
        // cannot affect the second, and path stays the baseline.
        const std::string file = Write(Corners(), std::string(gesture) + ".bin");
        CliRun r = Cli({"edit", file, "--save", "select=2", gesture});
        ASSERT_EQ(r.status, 0) << gesture << r.err;
        std::vector<std::string> expected = before;
        // Rows are counted from 1 in select=, so select=2 is index 1 here.
        expected.erase(expected.begin() + 1);
        EXPECT_EQ(Sids(Cli({"export", file, "channels"})), expected) << gesture;
    }
    const std::string sat = Field(Cli({"export", path, "satellites"}).Lines()[2], 0);
    const std::string tp = Field(Cli({"export", path, "tps", sat}).Lines()[1], 0);
    for (const char* gesture : {"tp-delete", "tp-del-key"}) {
        const std::string file = Write(Corners(), std::string(gesture) + ".bin");
        // The export runs after the deletion in the same script and shows the window's list; the
        // separate export below reads the saved file.
        CliRun r = Cli({"edit", file, "--save", "sat=" + sat, "tp=" + tp, gesture, "export=tps"});
        ASSERT_EQ(r.status, 0) << gesture << r.err;
        for (const std::string& line : r.Lines())
            EXPECT_NE(Field(line, 0), tp) << gesture;
        // One line is the header alone: deleting the TP must leave no channel on it in the file.
        EXPECT_EQ(Cli({"export", file, "channels", "--tp", tp}).Lines().size(), 1u) << gesture;
    }
}

TEST_F(DeleteMoveEditTest, MoveToUndoAndCtrlZ) {
    std::string path = Write(Corners());
    const std::vector<std::string> before = Sids(Cli({"export", path, "channels"}));
    std::vector<std::string> moved = before;
    // Rows 1 2 3 4 5 become 1 4 5 2 3: the selected pair lands on rows 2 and 3 in its old order,
    // and the former rows 2 and 3 follow.
    std::rotate(moved.begin() + 1, moved.begin() + 3, moved.begin() + 5); // "No" 4, 5 to row 2
    // There is no --save here, so the move-to-enter= run below starts again from the original
    // order.
    CliRun r = Cli({"edit", path, "select=4-5", "move-to=2", "export=channels", "undo",
                    "export=channels", "redo", "export=channels", "ctrl-z", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Undo takes the move back, Redo makes it again, and Ctrl+Z undoes it.
    std::vector<std::string> expected = moved;
    // The four exports arrive as one list: moved, then before, moved and before, for the states
    // after undo, redo and ctrl-z.
    for (const std::vector<std::string>* step :
         std::initializer_list<const std::vector<std::string>*>{&before, &moved, &before})
        expected.insert(expected.end(), step->begin(), step->end());
    EXPECT_EQ(Sids(r), expected);

    r = Cli({"edit", path, "select=4-5", "move-to-enter=2", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Sids(r), moved);
}

TEST_F(DeleteMoveEditTest, AnUndoneMoveIsNotSaved) {
    std::string path = Write(Corners());
    const std::vector<std::string> before = Sids(Cli({"export", path, "channels"}));
    CliRun r = Cli({"edit", path, "--save", "select=4-5", "move-to=2", "undo"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Sids(Cli({"export", path, "channels"})), before);
    // Right after a move there is nothing to redo.
    r = Cli({"edit", path, "--save", "select=4-5", "move-to=2", "redo"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Action \"redo\": nothing to redo. Nothing was saved.\n");
    // The move before the failing redo had succeeded, so this shows that a stopped script writes
    // none of its earlier steps.
    EXPECT_EQ(Sids(Cli({"export", path, "channels"})), before);
}

TEST_F(DeleteMoveEditTest, DragsMoveRowsAndFillTheGroup) {
    std::string path = Write(Corners());
    const std::vector<std::string> before = Sids(Cli({"export", path, "channels"}));
    CliRun r = Cli({"edit", path, "select=2", "drag=5", "export=channels"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> expected = before;
    // Dragging row 2 to row 5 turns 1 2 3 4 5 into 1 3 4 5 2: the rows between close up by one.
    std::rotate(expected.begin() + 1, expected.begin() + 2, expected.begin() + 5);
    EXPECT_EQ(Sids(r), expected);

    r = Cli({"edit", path, "group=3", "select=2-3", "drag-fav", "export=favourites"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> favs = r.Lines();
    // A header and two rows are the least that keeps the two lookups from the end off the header
    // line.
    ASSERT_GE(favs.size(), 3u);
    EXPECT_EQ(Field(favs[favs.size() - 2], 1), before[1]);
    EXPECT_EQ(Field(favs[favs.size() - 1], 1), before[2]);

    // This script selects nothing before the drag, and the error has to name the action that
    // failed.
    r = Cli({"edit", path, "drag=3"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"drag=3\""), std::string::npos) << r.err;
}

// open= and close meet the question about unsaved changes, answered by the
// answer= after them.
TEST_F(DeleteMoveEditTest, OpenAndCloseAskAboutUnsavedChanges) {
    const std::string a = Write(Corners(), "a.bin");
    const std::string b = Write(Corners(), "b.bin");
    const std::string before = ReadText(a);
    struct Case {
        std::vector<std::string> actions;
        bool aChanged;
    };
    // In the second case no answer= follows the question; the script still ends with status 0 and
    // a.bin stays as it was, as with cancel. The saving case must stay last, because all cases
    // share a.bin and compare it with the text read before the loop.
    const Case cases[] = {
        {{"select=2", "down", "open=" + b, "answer=cancel"}, false},
        {{"select=2", "down", "open=" + b}, false},
        {{"select=2", "down", "close", "answer=discard"}, false},
        {{"select=2", "down", "open=" + b, "answer=save"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"edit", a};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        // The match is exact, so the question must come once, name the file without its directory,
        // and be the only text on stderr.
        EXPECT_EQ(r.err, "question: Save changes to a.bin?\n");
        EXPECT_EQ(ReadText(a) != before, c.aChanged) << c.actions.back();
    }
    // Nothing changed: nothing asked.
    CliRun r = Cli({"edit", b, "open=" + a, "export=satellites"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
}

TEST_F(DeleteMoveEditTest, AGreyUndoAndAMovePastTheEnd) {
    std::string path = Write(Corners());
    const std::string before = ReadText(path);
    // The row count is also the highest row that move-to= accepts.
    const std::string rows = std::to_string(Sids(Cli({"export", path, "channels"})).size());
    for (const char* grey : {"undo", "ctrl-z"}) {
        // Selecting a row is not a step to undo, so the script stops at the undo, before move-to=2
        // is reached.
        CliRun r = Cli({"edit", path, "--save", "select=1", grey, "move-to=2"});
        EXPECT_EQ(r.status, 1) << grey;
        EXPECT_EQ(r.err,
                  "Action \"" + std::string(grey) + "\": nothing to undo. Nothing was saved.\n");
    }
    // With 40 channels, move-to=40 is accepted and move-to=41 is refused, so the failure comes
    // after a successful edit.
    CliRun r = Cli({"edit", path, "--save", "select=1", "move-to=" + rows,
                    "move-to=" + std::to_string(std::stoi(rows) + 1)});
    EXPECT_EQ(r.status, 1);
    // The window's own message comes first, then the sentence that ends the script.
    EXPECT_EQ(r.err, "message: Max channel is " + rows +
                         "\nAction \"move-to=" + std::to_string(std::stoi(rows) + 1) +
                         "\": the window refused it. Nothing was saved.\n");
    // The first move went through in the window, but the script did not.
    EXPECT_EQ(ReadText(path), before);
}

} // namespace
} // namespace clitest
