// SPDX-License-Identifier: GPL-3.0-or-later
// save_crash_campaign [ROUNDS]: saves stopped by SIGKILL, many times over.
// First before every single step of a save in every kind of folder, then
// ROUNDS times (default 300) for each kind after a random time, at no step
// in particular. Prints what it did; exits 1 at the first folder that shows
// a damaged file, backup or history. scripts/save_crash_campaign.sh runs it.

#include "tests/db/crash_scene.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// One stopped save; false (and the reason printed) when it left damage.
bool Round(dbtest::CrashKind kind, int at, int delayUs, int& killed) {
    testline::TempDir folder;
    dbtest::CrashScene scene(kind, folder.path());
    std::string problem = folder.path().empty() ? "no folder" : scene.problem();
    if (problem.empty()) {
        killed += scene.SaveAndKill(at, delayUs) ? 1 : 0;
        problem = scene.Check();
    }
    if (problem.empty()) {
        problem = scene.SaveAgain();
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s, step %d, %d us: %s\n", dbtest::CrashKindName(kind), at, delayUs,
                     problem.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    std::mt19937 random(20261222);
    int killed = 0;
    int stopped = 0;
    for (dbtest::CrashKind kind : dbtest::kCrashKinds) {
        int steps = 0;
        std::chrono::microseconds took{};
        {
            testline::TempDir folder;
            dbtest::CrashScene scene(kind, folder.path());
            const auto start = std::chrono::steady_clock::now();
            steps = scene.CountSteps();
            took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
        }
        for (int at = 1; at <= steps; ++at, ++stopped) {
            if (!Round(kind, at, 0, killed)) {
                return 1;
            }
        }
        // The delays spread over a little more than a whole save (with its
        // child's start), so some kills come after the end.
        std::uniform_int_distribution<int> delay(0, static_cast<int>(took.count() * 5 / 4));
        for (int r = 0; r < rounds; ++r, ++stopped) {
            if (!Round(kind, 0, delay(random), killed)) {
                return 1;
            }
        }
        std::printf("%-18s %3d steps, %d rounds, a save in %lld us\n", dbtest::CrashKindName(kind),
                    steps, rounds, static_cast<long long>(took.count()));
    }
    std::printf("%d saves stopped, %d of them killed half-way; every folder sound.\n", stopped,
                killed);
    return 0;
}
