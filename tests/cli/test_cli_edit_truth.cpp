// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli edit says what the window did: a gesture the window refused
// ends the script with exit 1 and nothing saved; a message that only
// informs is printed and the script goes on to its save.

#include "tests/cli/window_cli_run.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace clitest {
namespace {

// Plays edit scripts that end in a real change and checks that a refused gesture leaves the file
// alone, while a message that only informs lets the save happen. Each Truth row supplies the
// middle of a script; the parameterised test adds the --save before it and the change after it,
// then judges status, stderr, file and backup by the one flag. Three tests follow for cases that
// do not fit the table: a damaged kept version, a closed window and an empty --save-as.
struct Truth {
    const char* name;
    std::vector<std::string> actions;
    // What stderr holds, and whether the script went on to its --save.
    std::string said;
    // Decides four checks at once: exit 0 or 1, file changed or not, backup present or not, and
    // whether "Nothing was saved." must appear.
    bool saved;
};

// GoogleTest finds this overload by the parameter's type and uses it in place of a dump of the
// struct's bytes.
void PrintTo(const Truth& c, std::ostream* os) {
    *os << c.name;
}

// CliTest already brings in testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second copy of that base.
class EditTruthTest : public CliTest, public testing::WithParamInterface<Truth> {
protected:
    // Besides the port, the data folder is moved into the test's own directory, so versions kept
    // by a save do not land in the user's data.
    void SetUp() override {
        // Neither port opens, so each transfer fails there.
        ::setenv("LUMETRA_COM1", (dir / "no-port").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    // Environment variables belong to the whole process, so they would otherwise reach the tests
    // that run after this one.
    void TearDown() override {
        ::unsetenv("LUMETRA_COM1");
        ::unsetenv("XDG_DATA_HOME");
    }
};

TEST_P(EditTruthTest, ARefusalStopsTheScriptAndSavesNothing) {
    const Truth& c = GetParam();
    mkchannels::Params p = Corners();
    p.channels = 240;
    // Filled to the limit named in the "Favorite Max 200" message, so a single add-fav is refused;
    // 240 channels are enough to fill it.
    p.favourites[0] = 200; // group 0 is full
    p.favourites[1] = 2;
    const std::string path = Write(p);
    const std::string before = ReadText(path);
    // --save stands ahead of the actions, yet the changes that follow it are saved: the option is
    // carried out once the script has ended.
    std::vector<std::string> args = {"edit", path, "--save"};
    args.insert(args.end(), c.actions.begin(), c.actions.end());
    // Every case ends with a change the save would keep.
    args.insert(args.end(), {"select=2", "down"});
    CliRun r = Cli(args);
    EXPECT_EQ(r.status, c.saved ? 0 : 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // Checks both directions: a refused script must leave each byte alone, and a script that went
    // on must really have changed the file, so a save of unchanged content does not pass.
    EXPECT_EQ(ReadText(path) != before, c.saved) << "the file was changed";
    // A save leaves the replaced file as list.bak, so its absence shows that no save took place at
    // all.
    EXPECT_EQ(std::filesystem::exists(dir / "list.bak"), c.saved);
    if (!c.saved) {
        EXPECT_NE(r.err.find("Nothing was saved.\n"), std::string::npos) << r.err;
    }
}

// In ClosedWindow the refused action is the select=2 that the test itself appends, the first
// gesture after the close. In SomeAlreadyInTheGroup the second add-fav meets the five channels the
// first one added, hence the 5 in the message. ReceiveKeepsUnsavedChanges gives no answer, which
// ends like answer=cancel: the receive is dropped, the script runs on and saves. Only
// answer=discard gets as far as the port error.
INSTANTIATE_TEST_SUITE_P(
    , EditTruthTest,
    testing::Values(
        Truth{"MovePastTheEnd", {"select=1", "move-to=9999"}, "message: Max channel is ", false},
        Truth{"AddToAFullGroup",
              {"group=0", "select=1", "add-fav"},
              "message: Favorite Max 200\n",
              false},
        Truth{"AddTpValueRefused",
              {"sat=0", "add-tp", "answer=sat=0,frequency=99,symbol-rate=22000,ok"},
              "message: 940 < freq < 14000\n",
              false},
        Truth{"ReceiveFailed", {"receive"}, "message: COM1 Port Open Error!\n", false},
        Truth{"SendFailed", {"send=list.bin"}, "message: COM1 Port Open Error!\n", false},
        Truth{"ReceiveDiscardingFailed",
              {"select=3", "down", "receive", "answer=discard"},
              "message: COM1 Port Open Error!\n",
              false},
        Truth{"OpenOfANameWithoutBin",
              {"open=notes.txt"},
              "File > Open takes only files whose name contains \".bin\".",
              false},
        Truth{"NothingToRedo", {"redo"}, "Action \"redo\": nothing to redo.", false},
        Truth{"ClosedWindow",
              {"select=3", "down", "close", "answer=discard"},
              "Action \"select=2\": the window has been closed.",
              false},
        // Informing only.
        Truth{"KeyRefusedInAName",
              {"group=1", "rename-group=A-B"},
              "message: Number or alphabet\n",
              true},
        Truth{"SomeAlreadyInTheGroup",
              {"group=1", "select=1-5", "add-fav", "add-fav"},
              "message: 5 things are being added already\n",
              true},
        // The question a receive asks keeps the changes unless told.
        Truth{"ReceiveKeepsUnsavedChanges",
              {"select=3", "down", "receive"},
              "question: Save changes to list.bin?\n",
              true},
        Truth{"ReceiveCancelled",
              {"select=3", "down", "receive", "answer=cancel"},
              "question: Save changes to list.bin?\n",
              true}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain CliTest fixture does not set the data folder, so the test sets it here and clears it
// after the last run that needs it.
TEST_F(CliTest, ADamagedVersionIsNotRestored) {
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    const std::string path = Write(Corners());
    ASSERT_EQ(Cli({"edit", path, "--save", "select=1", "ch-delete"}).status, 0);
    const std::string saved = ReadText(path);
    std::filesystem::path version;
    // The version's folder and file name are not fixed, so it is found by its extension; the
    // single save above has kept one.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "data"))
        if (e.path().extension() == ".bin")
            version = e.path();
    // Stops here if no version was found, since resize_file throws on an empty path.
    ASSERT_FALSE(version.empty());
    std::filesystem::resize_file(version, 100);
    // --save is given too, so the unchanged file shows that the refusal also stopped the save.
    CliRun r = Cli({"edit", path, "--save", "restore-version=1"});
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.status, 1) << r.err;
    // rfind from position 0 matches only at the start: the window's own message must come before
    // the program's sentence about the action.
    EXPECT_EQ(r.err.rfind("message: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Action \"restore-version=1\": the window refused it. Nothing was saved."),
              std::string::npos)
        << r.err;
    // Compared with the file after the first save, not with the one first written. EXPECT_TRUE
    // keeps the binary content out of a failure report.
    EXPECT_TRUE(ReadText(path) == saved);
}

TEST_F(CliTest, NothingIsSavedAfterTheWindowIsClosed) {
    const std::string path = Write(Corners());
    const std::string before = ReadText(path);
    // Both ways of saving must give the same result, since neither has a window left to save from.
    for (const char* save : {"--save", "--save-as"}) {
        std::vector<std::string> args = {"edit", path, save};
        // The target has to follow --save-as directly, before the first action.
        if (std::string(save) == "--save-as")
            args.push_back((dir / "other.bin").string());
        args.insert(args.end(), {"select=2", "down", "close", "answer=discard"});
        CliRun r = Cli(args);
        EXPECT_EQ(r.status, 1) << save;
        // The whole of stderr is compared, so any further message fails the test.
        EXPECT_EQ(r.err,
                  "question: Save changes to list.bin?\nNothing to save: the window was closed.\n");
    }
    EXPECT_EQ(ReadText(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir / "other.bin"));
    // Unchanged, the window closes without a question; there is still
    // nothing to save.
    EXPECT_EQ(Cli({"edit", path, "--save", "close"}).status, 1);
    // Covers the --save runs with and without a change: neither got as far as making a backup.
    EXPECT_FALSE(std::filesystem::exists(dir / "list.bak"));
}

// An empty path is rejected as a wrong command line, exit 2, and not as a refused action, which
// gives exit 1.
TEST_F(CliTest, AnEmptySaveAsIsAUsageError) {
    const std::string path = Write(Corners());
    const std::string before = ReadText(path);
    CliRun r = Cli({"edit", path, "--save-as", "", "select=2", "down"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--save-as"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(path), before);
}

} // namespace
} // namespace clitest
