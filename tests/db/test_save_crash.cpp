// SPDX-License-Identifier: GPL-3.0-or-later
// A save stopped by SIGKILL before each of its steps on the disk leaves the
// file old or new, never a mix; the backup the old backup or the whole old
// file; the history whole; and a folder the next save works in.

#include "tests/db/crash_scene.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using dbtest::CrashKind;

class SaveKilledAtEveryStep : public ::testing::TestWithParam<CrashKind> {};

TEST_P(SaveKilledAtEveryStep, LeavesTheOldOrTheNewFileAndAWholeBackup) {
    int steps = 0;
    {
        testline::TempDir dir;
        dbtest::CrashScene scene(GetParam(), dir.path());
        ASSERT_EQ(scene.problem(), "");
        steps = scene.CountSteps();
    }
    ASSERT_GT(steps, 10);
    // One step past the last: the save runs to its end unharmed.
    for (int at = 1; at <= steps + 1; ++at) {
        testline::TempDir dir;
        dbtest::CrashScene scene(GetParam(), dir.path());
        ASSERT_EQ(scene.problem(), "");
        EXPECT_EQ(scene.SaveAndKill(at, 0), at <= steps) << "step " << at;
        EXPECT_EQ(scene.Check(), "") << "killed before step " << at << " of " << steps;
        EXPECT_EQ(scene.SaveAgain(), "") << "killed before step " << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveKilledAtEveryStep, ::testing::ValuesIn(dbtest::kCrashKinds),
                         [](const auto& info) { return dbtest::CrashKindName(info.param); });

} // namespace
