// SPDX-License-Identifier: GPL-3.0-or-later
// The version history: what each save keeps, how many, where, under which
// names; and that a history which cannot be written never stops a save.

#include "tests/db/db_test_files.h"

#include "db/version_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

using dbtest::Bytes;
namespace fs = std::filesystem;

// A loaded channel file with a history folder of its own, apart from the file's folder. The path
// is built from dir, so dir has to be declared before it.
struct Saved {
    testline::TempDir dir;
    testline::TempDir history;
    std::string path = dir.File("digital.bin");
    ChannelDb db;

    Saved() {
        dbtest::WriteAll(path, dbtest::Make(mkchannels::Params{}).bytes);
        db.m_historyRoot = history.path();
        db.SetPath(path);
        // An ASSERT cannot be used in a constructor, because it returns from the function.
        EXPECT_EQ(db.Load(), DB_OK);
    }
    // Renames channel 0 and saves.
    void SaveAs(const std::string& name) {
        // Clearing the whole field first keeps the tail of a longer old name from staying behind a
        // shorter new one. The new name must fit the field, as the copy does not check.
        std::memset(db.m_channels[0].name, 0, sizeof db.m_channels[0].name);
        std::memcpy(db.m_channels[0].name, name.data(), name.size());
        ASSERT_EQ(db.Save(), DB_OK) << name;
        // Checked apart from the result, since Save returns DB_OK even when the history could not
        // be written.
        ASSERT_EQ(db.m_historyError, 0) << name;
    }
};

TEST(History, TwentyOneSavesKeepTheTwentyNewestPreviousContents) {
    Saved s;
    std::vector<Bytes> before; // the file's content before each save
    for (int i = 0; i < 21; ++i) {
        before.push_back(dbtest::ReadAll(s.path));
        s.SaveAs("SAVE " + std::to_string(i));
    }
    const auto versions = VersionHistory(s.path, s.history.path()).List();
    // Each of the 21 saves keeps the content it replaces, which makes 21 versions, one more than
    // the limit.
    ASSERT_EQ(versions.size(), 20u);
    // Newest first: the content before the last save ... back to the one
    // before the second; the file as it was first opened is gone.
    for (std::size_t i = 0; i < versions.size(); ++i) {
        // versions[0] is before[20] and versions[19] is before[1]; before[0] is the one dropped.
        EXPECT_TRUE(dbtest::ReadAll(versions[i].path) == before[20 - i]) << i;
        if (i > 0) {
            EXPECT_GT(versions[i - 1].timeNs, versions[i].timeNs);
        }
    }
    // The folder holds the versions and the name of the file they belong to.
    const VersionHistory history(s.path, s.history.path());
    const std::string origin = s.path + "\n";
    EXPECT_EQ(dbtest::ReadAll(history.Folder() + "/origin"), Bytes(origin.begin(), origin.end()));
    // Twenty versions and the origin file.
    EXPECT_EQ(std::distance(fs::directory_iterator(history.Folder()), fs::directory_iterator()),
              21);
}

// The first save keeps the file's content; the second finds the same content again and adds
// nothing.
TEST(History, AnUnchangedFileIsNotKeptTwice) {
    Saved s;
    ASSERT_EQ(s.db.Save(), DB_OK);
    ASSERT_EQ(s.db.Save(), DB_OK);
    EXPECT_EQ(VersionHistory(s.path, s.history.path()).List().size(), 1u);
}

// The folder's name comes from the file a link leads to, not from the link's own path.
TEST(History, AFileOpenedThroughALinkSharesTheHistoryOfTheFileItNames) {
    Saved s;
    fs::create_symlink(s.path, s.dir.File("link.bin"));
    EXPECT_EQ(VersionHistory(s.dir.File("link.bin"), s.history.path()).Folder(),
              VersionHistory(s.path, s.history.path()).Folder());
}

struct FolderName {
    const char* canonical;
    const char* start; // the name before "-" and the hash
};

// Replacement goes byte by byte: the two accented letters take two bytes each in UTF-8 and become
// four underscores. A leading dot stays but gets an underscore before it, so the folder is neither
// hidden nor "..". A long name is cut, and its extension goes with it.
const FolderName kFolderNames[] = {
    {"/data/digital.bin", "digital.bin"},
    {"/data/my channels (2).bin", "my_channels__2_.bin"},
    {"/data/\xC4\x8D\xC3\xA9.bin", "____.bin"},
    {"/data/.hidden.bin", "_.hidden.bin"},
    {"/data/..", "_.."},
    {"/data/"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.bin",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
};

class FolderNameTest : public ::testing::TestWithParam<FolderName> {};

TEST_P(FolderNameTest, IsTheBaseNameMadeSafeAndTheHashOfThePath) {
    const std::string name = HistoryFolderName(GetParam().canonical);
    const std::string start = GetParam().start;
    // The 17 are the dash and 16 hex digits, so "digital.bin" with its 11 characters gives a name
    // of 28.
    ASSERT_EQ(name.size(), start.size() + 17) << name;
    EXPECT_EQ(name.substr(0, start.size() + 1), start + "-");
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", start.size() + 1), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Names, FolderNameTest, ::testing::ValuesIn(kFolderNames));

// The hash covers the whole path, which keeps equal base names apart. The same path must always
// give the same name, or a file would lose sight of its earlier versions.
TEST(History, EqualNamesInOtherFoldersGetFoldersOfTheirOwn) {
    EXPECT_NE(HistoryFolderName("/a/digital.bin"), HistoryFolderName("/b/digital.bin"));
    EXPECT_EQ(HistoryFolderName("/a/digital.bin"), HistoryFolderName("/a/digital.bin"));
}

// Sets or unsets an environment variable for one test.
class Environment {
public:
    // A null value unsets the variable. The name is kept as a pointer and used again in the
    // destructor, so it must live as long as the object; the tests pass literals.
    Environment(const char* name, const char* value) : m_name(name) {
        // The old value is copied at once, because setenv may make the pointer from getenv
        // invalid.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was not set, which is not the same as set to an empty string; the
    // destructor restores either state.
    std::optional<std::string> m_old;
};

// A null pointer stands for a variable that is not set, and an empty expected root for no history
// at all.
struct Root {
    const char* xdg;
    const char* home;
    const char* expected;
};

// An absolute XDG_DATA_HOME wins, with or without a closing slash. A relative or empty one is
// passed over for HOME, which must be an existing folder, hence /tmp in those rows.
const Root kRoots[] = {
    {"/x/data", "/home/u", "/x/data/lumetra/history"},
    {"/x/data/", "/home/u", "/x/data/lumetra/history"},
    {nullptr, "/tmp", "/tmp/.local/share/lumetra/history"},
    {"relative/data", "/tmp", "/tmp/.local/share/lumetra/history"},
    {"", "/tmp", "/tmp/.local/share/lumetra/history"},
    {nullptr, nullptr, ""},
    // A home that is not there, or not a folder, holds no history.
    {nullptr, "/nonexistent", ""},
    {nullptr, "/dev/null", ""},
};

class RootTest : public ::testing::TestWithParam<Root> {};

TEST_P(RootTest, FollowsTheDataFolderOfTheUser) {
    Environment xdg("XDG_DATA_HOME", GetParam().xdg);
    Environment home("HOME", GetParam().home);
    EXPECT_EQ(HistoryRootFromEnvironment(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Roots, RootTest, ::testing::ValuesIn(kRoots));

TEST(History, NamesAreTheirTimesAndSortAsThey) {
    const std::int64_t t = 1797946559123456789LL; // 2026-12-22 13:35:59.123456789 UTC
    // Every part has a fixed width, with nine digits for the nanoseconds, so comparing names as
    // text compares their times. One nanosecond later ends in 790.
    EXPECT_EQ(VersionFileName(t), "20261222-133559.123456789.bin");
    EXPECT_EQ(VersionTimeOf(VersionFileName(t)), t);
    EXPECT_LT(VersionFileName(t), VersionFileName(t + 1));
    // None of these is a version: the origin file, another extension, a letter among the digits,
    // and a temporary file whose name contains a whole version name.
    for (const char* other :
         {"origin", "20261222-133559.123456789.bak", "2026122x-133559.123456789.bin",
          ".lumetra-20261222-133559.123456789.bin-abcdef"})
        EXPECT_EQ(VersionTimeOf(other), -1) << other;
}

TEST(History, AHistoryThatCannotBeWrittenIsToldAndTheSaveGoesOn) {
    Saved s;
    // A plain file where the history's folder would be.
    const std::string root = s.history.File("history");
    dbtest::WriteAll(root, Bytes(10, 1));
    // Set after the load, so only the save meets the bad root.
    s.db.m_historyRoot = root;
    const Bytes before = dbtest::ReadAll(s.path);
    std::memcpy(s.db.m_channels[0].name, "EDITED", 7);
    ASSERT_EQ(s.db.Save(), DB_OK);
    // No folder can be made below a plain file, and the system's reason for that is kept.
    EXPECT_EQ(s.db.m_historyError, ENOTDIR);
    EXPECT_FALSE(dbtest::ReadAll(s.path) == before);
    // The ordinary backup does not depend on the history and still holds the previous content.
    EXPECT_TRUE(dbtest::ReadAll(BackupPathFor(s.path)) == before);
    EXPECT_EQ(HistoryFailureText(s.path, s.db.m_historyFolder, s.db.m_historyError),
              "The file \"" + s.path +
                  "\" was saved, but its previous content could not be kept in the version "
                  "history \"" +
                  s.db.m_historyFolder + "\". Reason: Not a directory.");
}

} // namespace
