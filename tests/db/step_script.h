// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A FileStepObserver for tests: records every step of a save, and at one
// chosen step makes it fail with an errno, or runs a gesture on the file
// first (a disk that changes a byte), or stops the process with SIGKILL.

#include "db/file_steps.h"

#include <functional>
#include <string>
#include <vector>

namespace dbtest {

struct RecordedStep {
    FileStep step;
    std::string path;
};

class StepScript : public FileStepObserver {
public:
    // At step number `at` (from 1): fail with error (0: let it run), after
    // running before on its path, when given.
    int at = 0;
    int error = 0;
    std::function<void(FileStep, const std::string&)> before;
    // Stops the process with SIGKILL at step `at` instead.
    bool kill = false;

    int BeforeStep(FileStep step, const std::string& path) override;
    const std::vector<RecordedStep>& Steps() const { return m_steps; }
    // The steps as "name path" lines, for a failure's message.
    std::string Text() const;

private:
    std::vector<RecordedStep> m_steps;
};

} // namespace dbtest
