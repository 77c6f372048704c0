// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-cli history and edit restore-version=N: the versions saves keep,
// listed and restored as the window's File > Restore Version does.

#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using clirun::RunCli;
using Bytes = std::vector<std::uint8_t>;

// Saves edits through the command line and follows the versions this leaves behind: history lists
// them, restore-version brings one back, and the .bak file holds the content from just before the
// last save. The fixture's data folder carries the history from one child process to the next
// within a test, so the order of the runs decides the version numbers. Files are read back whole
// and compared byte by byte.
Bytes Read(const std::string& path) {
    Bytes bytes;
    EXPECT_TRUE(testline::ReadBytes(path, &bytes)) << path;
    return bytes;
}

// Each test keeps its versions in a data folder of its own.
class CliHistory : public ::testing::Test {
protected:
    // The variable is set in the test process and inherited by the programs it starts, so it must
    // be in place before the first run; otherwise versions would land in the user's own history.
    void SetUp() override {
        ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        ASSERT_TRUE(mkchannels::WriteFile(path, mkchannels::Generate(mkchannels::Params{}).bytes));
    }
    // The lines of stdout after the header, each cut to its first three fields.
    static std::vector<std::string> Rows(const std::string& out) {
        std::vector<std::string> rows;
        std::istringstream in(out);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "version\tsaved\tchannels\tfile");
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            // The fourth field, the file, is left unread, so the rows do not depend on it.
            std::string no, when, channels;
            std::getline(fields, no, '\t');
            std::getline(fields, when, '\t');
            std::getline(fields, channels, '\t');
            rows.push_back(no + " " + channels);
        }
        return rows;
    }
    testline::TempDir dir;
    testline::TempDir data;
    // Must stay below dir, because members are initialised in the order of declaration and this
    // one uses dir.
    std::string path = dir.File("f.bin");
};

TEST_F(CliHistory, ListsTheKeptVersionsAndRestoresTheChosenOne) {
    const Bytes original = Read(path);
    EXPECT_EQ(RunCli({"history", path}).err, "No earlier version of \"" + path + "\" is kept.\n");
    // The file starts with 60 channels. This save keeps the version with 60 and leaves 59; the
    // next keeps 59, deletes three more and leaves 56.
    ASSERT_EQ(RunCli({"edit", path, "--save", "select=1", "ch-delete"}).exitCode, 0);
    ASSERT_EQ(RunCli({"edit", path, "--save", "select=1-3", "ch-delete"}).exitCode, 0);
    const auto listed = RunCli({"history", path});
    EXPECT_EQ(listed.exitCode, 0);
    // The newest version is number 1, so every save moves the older ones up by one.
    EXPECT_EQ(Rows(listed.out), (std::vector<std::string>{"1 59", "2 60"}));

    const Bytes edited = Read(path);
    // Restoring changes only the opened file in memory; --save writes it out, and that save keeps
    // the 56-channel state as a version in turn.
    const auto restored = RunCli({"edit", path, "restore-version=2", "--save"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_TRUE(Read(path) == original);
    EXPECT_TRUE(Read(dir.File("f.bak")) == edited);
    // The restored version stays in the list: 60 moves from 2 to 3, and nothing is taken out.
    EXPECT_EQ(Rows(RunCli({"history", path}).out),
              (std::vector<std::string>{"1 56", "2 59", "3 60"}));
}

TEST_F(CliHistory, AVersionThatIsNotKeptStopsTheRun) {
    ASSERT_EQ(RunCli({"edit", path, "--save", "select=1", "ch-delete"}).exitCode, 0);
    const Bytes before = Read(path);
    // One save has kept one version, so 2 is just past the end. A failed action also stops the
    // --save, which leaves the file's bytes as they were.
    for (const char* action : {"restore-version=2", "restore-version=0", "restore-version=x"}) {
        const auto run = RunCli({"edit", path, action, "--save"});
        EXPECT_EQ(run.exitCode, 1) << action;
        EXPECT_NE(run.err.find(std::string("Action \"") + action + "\": "), std::string::npos)
            << run.err;
        EXPECT_TRUE(Read(path) == before) << action;
    }
    // The count is still 1 after the three refused runs, so those kept nothing either.
    EXPECT_EQ(RunCli({"edit", path, "restore-version=2", "--save"}).err,
              "Action \"restore-version=2\": the history keeps 1 version of " + path +
                  ". Nothing was saved.\n");
}

TEST_F(CliHistory, AHistoryThatCannotBeWrittenIsToldAndTheSaveStillCounts) {
    // A plain file where the data folder's lumetra/ would be.
    ASSERT_TRUE(testline::WriteBytes(data.File("lumetra"), Bytes(4, 0)));
    const Bytes before = Read(path);
    const auto run = RunCli({"edit", path, "--save", "select=1", "ch-delete"});
    EXPECT_EQ(run.exitCode, 0);
    // The name of the folder or file under history/ is copied from the message itself, 9 being the
    // length of "/history/", so this compares everything except that name.
    EXPECT_EQ(run.err,
              "message: The file \"" + path +
                  "\" was saved, but its previous content could not be kept in the "
                  "version history \"" +
                  data.path() + "/lumetra/history/" +
                  run.err.substr(run.err.find("/history/") + 9,
                                 run.err.find("\". Reason") - (run.err.find("/history/") + 9)) +
                  "\". Reason: Not a directory.\n");
    // The save went through and its backup was made although the history failed, which is why the
    // run exits with 0.
    EXPECT_FALSE(Read(path) == before);
    EXPECT_TRUE(Read(dir.File("f.bak")) == before);
}

// history --restore N needs no file that opens: whatever the file holds
// now (or nothing) goes to the backup, and the version takes its place.
TEST_F(CliHistory, RestoreWritesTheVersionBackWhateverTheFileHolds) {
    const Bytes original = Read(path);
    ASSERT_EQ(RunCli({"edit", path, "--save", "select=1", "ch-delete"}).exitCode, 0);
    const std::pair<const char*, Bytes> cases[] = {
        {"damaged", Bytes(3000, 0x5A)},
        {"empty", Bytes{}},
        {"deleted", Bytes{}},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        std::remove(path.c_str());
        const bool deleted = std::string(name) == "deleted";
        if (!deleted) {
            ASSERT_TRUE(testline::WriteBytes(path, content));
        }
        EXPECT_EQ(RunCli({"edit", path}).exitCode, 1);
        // Version 1 is the content before the first save, whatever the
        // restores before this one kept.
        const auto listed = RunCli({"history", path});
        const std::size_t versions = std::count(listed.out.begin(), listed.out.end(), '\n') - 1;
        const auto run = RunCli({"history", path, "--restore", std::to_string(versions)});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Read(path) == original);
        if (!deleted) {
            EXPECT_TRUE(Read(dir.File("f.bak")) == content);
        }
    }
    EXPECT_EQ(RunCli({"history", path, "--restore", "9"}).exitCode, 1);
    EXPECT_EQ(RunCli({"history", path, "--restore", "0"}).exitCode, 2);
    EXPECT_EQ(RunCli({"history", path, "--restore", "x"}).exitCode, 2);
}

// The history folder and its versions are never used through a link: a
// save neither writes nor trims in the folder a link points to.
TEST_F(CliHistory, ALinkedHistoryFolderIsNeverWrittenThrough) {
    ASSERT_EQ(RunCli({"edit", path, "--save", "select=1", "ch-delete"}).exitCode, 0);
    const std::string folder = RunCli({"history", path}).out;
    const std::string versionPath = folder.substr(folder.rfind('\t') + 1);
    const std::string history = versionPath.substr(0, versionPath.rfind('/'));
    // The folder becomes a link to one holding version-named files of
    // someone else's.
    testline::TempDir elsewhere;
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(testline::WriteBytes(
            elsewhere.File("20200101-0000" + std::to_string(10 + i) + ".000000000.bin"), {1}));
    std::filesystem::remove_all(history);
    std::filesystem::create_directory_symlink(elsewhere.path(), history);
    const auto before = elsewhere.List();
    const auto run = RunCli({"edit", path, "--save", "select=1", "ch-delete"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("could not be kept in the version history"), std::string::npos)
        << run.err;
    EXPECT_EQ(elsewhere.List(), before);
}

// No home to keep versions in: the save goes on, and says so.
TEST_F(CliHistory, NoHomeMeansNoHistoryAndTheSaveSaysSo) {
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string saved = home != nullptr ? home : "";
    ::setenv("HOME", "/nonexistent", 1);
    const auto run = RunCli({"edit", path, "--save", "select=1", "ch-delete"});
    ::setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("could not be kept in the version history"), std::string::npos)
        << run.err;
    struct stat st {};
    EXPECT_NE(::stat("/nonexistent", &st), 0);
}

} // namespace
