// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail on the way: a full disk at any step, a size limit, a disk
// that gives back other bytes than it was given. The failure is told in the
// user's words and nothing is lost: the file and its backup stay as they
// were, and no temporary file is left.

#include "tests/db/db_test_files.h"
#include "tests/db/step_script.h"

#include "db/version_history.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dbtest::Bytes;
using dbtest::RecordedStep;
using dbtest::StepScript;

// digital.bin with an older backup beside it, loaded and edited, and a
// history folder of its own.
struct Scene {
    testline::TempDir dir;
    testline::TempDir history;
    std::string path = dir.File("digital.bin");
    Bytes old, oldBackup, meant;
    ChannelDb db;

    Scene() {
        old = dbtest::Make(mkchannels::Params{}).bytes;
        mkchannels::Params other;
        other.seed = 2;
        oldBackup = dbtest::Make(other).bytes;
        dbtest::WriteAll(path, old);
        dbtest::WriteAll(BackupPathFor(path), oldBackup);
        db.m_historyRoot = history.path();
        db.SetPath(path);
        EXPECT_EQ(db.Load(), DB_OK);
        std::memcpy(db.m_channels[0].name, "EDITED", 7);
        meant = old;
        db.PatchImage(meant);
    }
    std::string Text(DbResult result) const { return DbResultText(result, path, db.m_lastError); }
};

bool StartsWith(const std::string& path, const std::string& folder) {
    return path.rfind(folder + "/", 0) == 0;
}

TEST(SaveSteps, EveryFileIsFlushedAndReadBackBeforeItsRenameAndItsFolderAfter) {
    Scene s;
    StepScript script;
    s.db.m_stepObserver = &script;
    ASSERT_EQ(s.db.Save(), DB_OK);
    const auto& steps = script.Steps();
    const std::string fileTemp = s.dir.path() + "/" + TemporaryPrefixFor(s.path);
    const std::string backupTemp = s.dir.path() + "/" + TemporaryPrefixFor(BackupPathFor(s.path));
    int renames = 0;
    std::size_t fileReadBack = 0, backupCreate = 0, lastRename = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const RecordedStep& step = steps[i];
        if (step.path.starts_with(fileTemp) && step.step == FileStep::READ_BACK)
            fileReadBack = i;
        if (step.path.starts_with(backupTemp) && step.step == FileStep::CREATE)
            backupCreate = i;
        if (step.step == FileStep::RENAME) {
            ++renames;
            lastRename = i;
            // sync, close and read back of this very file come first ...
            // (The file is created from its name's pattern.)
            const std::string pattern = step.path.substr(0, step.path.size() - 6) + "XXXXXX";
            std::vector<FileStep> before;
            for (std::size_t j = 0; j < i; ++j)
                if ((steps[j].path == step.path || steps[j].path == pattern) &&
                    steps[j].step != FileStep::WRITE)
                    before.push_back(steps[j].step);
            EXPECT_EQ(before, (std::vector<FileStep>{FileStep::CREATE, FileStep::SYNC,
                                                     FileStep::CLOSE, FileStep::READ_BACK}))
                << script.Text();
            // ... and its folder is flushed right after.
            ASSERT_LT(i + 1, steps.size());
            EXPECT_EQ(steps[i + 1].step, FileStep::SYNC_FOLDER) << script.Text();
            EXPECT_TRUE(StartsWith(step.path, steps[i + 1].path)) << script.Text();
        }
        if (step.step == FileStep::MAKE_FOLDER) {
            ASSERT_LT(i + 1, steps.size());
            EXPECT_EQ(steps[i + 1].step, FileStep::SYNC_FOLDER) << script.Text();
        }
    }
    // The backup, the history's origin and version, the file.
    EXPECT_EQ(renames, 4) << script.Text();
    EXPECT_LT(fileReadBack, backupCreate) << "the new content is read back before the backup";
    EXPECT_TRUE(steps[lastRename].path.starts_with(fileTemp)) << "the file is renamed last";
}

TEST(SaveSteps, AFullDiskAtAnyStepLosesNothing) {
    int count = 0;
    {
        Scene s;
        StepScript script;
        s.db.m_stepObserver = &script;
        ASSERT_EQ(s.db.Save(), DB_OK);
        count = static_cast<int>(script.Steps().size());
    }
    for (int at = 1; at <= count; ++at) {
        Scene s;
        StepScript script;
        script.at = at;
        script.error = ENOSPC;
        s.db.m_stepObserver = &script;
        const DbResult result = s.db.Save();
        const RecordedStep failed = script.Steps()[static_cast<std::size_t>(at - 1)];
        const std::string where = std::string(FileStepName(failed.step)) + " " + failed.path;
        const bool ofTheHistory = StartsWith(failed.path, s.history.path());
        const bool harmless = ofTheHistory || failed.step == FileStep::SYNC_FOLDER;
        if (harmless) {
            EXPECT_EQ(result, DB_OK) << where;
            EXPECT_TRUE(dbtest::ReadAll(s.path) == s.meant) << where;
            EXPECT_TRUE(dbtest::ReadAll(BackupPathFor(s.path)) == s.old) << where;
            // A folder's flush is not waited on: the rename is done by then.
            const bool counts = ofTheHistory && failed.step != FileStep::SYNC_FOLDER;
            EXPECT_EQ(s.db.m_historyError, counts ? ENOSPC : 0) << where;
        } else {
            const bool ofTheBackup =
                failed.path.find(TemporaryPrefixFor(BackupPathFor(s.path))) != std::string::npos;
            EXPECT_EQ(result, ofTheBackup ? DB_BACKUP_FAILED : DB_WRITE_FAILED) << where;
            EXPECT_TRUE(s.Text(result).ends_with(" Reason: No space left on device.")) << where;
            EXPECT_TRUE(dbtest::ReadAll(s.path) == s.old) << where;
            // Only the file's own rename comes after the backup's: the backup
            // then holds what the file still holds.
            const bool lastRename = failed.step == FileStep::RENAME && !ofTheBackup;
            EXPECT_TRUE(dbtest::ReadAll(BackupPathFor(s.path)) ==
                        (lastRename ? s.old : s.oldBackup))
                << where;
        }
        EXPECT_EQ(s.dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"})) << where;
        // What the history holds is whole: the old content, or nothing.
        for (const StoredVersion& v : VersionHistory(s.path, s.history.path()).List())
            EXPECT_TRUE(dbtest::ReadAll(v.path) == s.old) << where;
    }
}

// A disk that hands back other bytes than it was given, for the file's or
// the backup's temporary file.
struct BadDisk {
    const char* name;
    bool backup; // the backup's temporary file, else the file's
    void (*spoil)(const std::string& temp);
    DbResult expected;
    const char* reason; // the end of the message
};

void FlipAByte(const std::string& temp) {
    Bytes bytes = dbtest::ReadAll(temp);
    bytes[bytes.size() / 2] ^= 0x01;
    dbtest::WriteAll(temp, bytes);
}

void LoseTheEnd(const std::string& temp) {
    ASSERT_EQ(::truncate(temp.c_str(), 3000), 0);
}

void GrowByAByte(const std::string& temp) {
    Bytes bytes = dbtest::ReadAll(temp);
    bytes.push_back(0);
    dbtest::WriteAll(temp, bytes);
}

const BadDisk kBadDisks[] = {
    {"file_with_a_byte_flipped", false, FlipAByte, DB_READ_BACK_FAILED,
     "did not read back as a sound channel data file, so the file keeps its previous content."},
    {"file_that_lost_its_end", false, LoseTheEnd, DB_READ_BACK_FAILED,
     "did not read back as a sound channel data file, so the file keeps its previous content."},
    {"file_that_grew_by_a_byte", false, GrowByAByte, DB_READ_BACK_FAILED,
     "did not read back as a sound channel data file, so the file keeps its previous content."},
    {"backup_with_a_byte_flipped", true, FlipAByte, DB_BACKUP_FAILED,
     "was not changed. Reason: Input/output error."},
};

class BadDiskTest : public ::testing::TestWithParam<BadDisk> {};

TEST_P(BadDiskTest, KeepsTheFileAndTheBackupAndSaysSo) {
    const BadDisk& disk = GetParam();
    Scene s;
    const std::string prefix = TemporaryPrefixFor(disk.backup ? BackupPathFor(s.path) : s.path);
    StepScript script;
    script.before = [&](FileStep step, const std::string& path) {
        if (step == FileStep::READ_BACK && path.find(prefix) != std::string::npos)
            disk.spoil(path);
    };
    // Every step goes through `before`; only the read back of the chosen
    // file is spoiled.
    struct All : FileStepObserver {
        StepScript* script;
        int BeforeStep(FileStep step, const std::string& path) override {
            script->before(step, path);
            return 0;
        }
    } all;
    all.script = &script;
    s.db.m_stepObserver = &all;
    const DbResult result = s.db.Save();
    EXPECT_EQ(result, disk.expected);
    EXPECT_TRUE(s.Text(result).ends_with(disk.reason)) << s.Text(result);
    EXPECT_TRUE(dbtest::ReadAll(s.path) == s.old);
    EXPECT_TRUE(dbtest::ReadAll(BackupPathFor(s.path)) == s.oldBackup);
    EXPECT_EQ(s.dir.List(), (std::vector<std::string>{"digital.bak", "digital.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Disks, BadDiskTest, ::testing::ValuesIn(kBadDisks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveReadBack, TheMessageSaysTheFileKeepsItsContent) {
    EXPECT_EQ(DbResultText(DB_READ_BACK_FAILED, "/data/digital.bin"),
              "What was written for \"/data/digital.bin\" did not read back as a sound channel "
              "data file, so the file keeps its previous content.");
}

// A limit on the size of files a process may write (a quota, ulimit -f),
// set in a child that ignores SIGXFSZ as the system's signal for it.
struct SizeLimit {
    const char* name;
    long long (*limit)(std::size_t fileSize);
};

const SizeLimit kSizeLimits[] = {
    {"nothing_may_be_written", [](std::size_t) { return 0LL; }},
    {"one_piece_of_the_file", [](std::size_t) { return 65536LL; }},
    {"one_byte_less_than_the_file",
     [](std::size_t size) { return static_cast<long long>(size) - 1; }},
};

class SizeLimitTest : public ::testing::TestWithParam<SizeLimit> {};

TEST_P(SizeLimitTest, RefusesTheSaveInTheUsersWordsAndLosesNothing) {
    Scene s;
    const auto before = dbtest::FolderState(s.dir.path());
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(GetParam().limit(s.old.size()));
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const DbResult result = s.db.Save();
        const std::string text = std::to_string(result) + " " + s.Text(result);
        (void)!::write(fds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(got, std::to_string(DB_WRITE_FAILED) + " The file \"" + s.path +
                       "\" cannot be written; it keeps its previous content. Reason: File too "
                       "large.");
    EXPECT_EQ(dbtest::FolderState(s.dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Limits, SizeLimitTest, ::testing::ValuesIn(kSizeLimits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
