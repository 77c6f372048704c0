// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/db/step_script.h"

#include <csignal>
#include <unistd.h>

namespace dbtest {

// The step is recorded before its number is compared, so with at = 3 the third call is acted on.
// With at = 0 nothing matches, and the script only records.
int StepScript::BeforeStep(FileStep step, const std::string& path) {
    m_steps.push_back({step, path});
    if (static_cast<int>(m_steps.size()) != at) {
        return 0;
    }
    if (kill) {
        ::kill(::getpid(), SIGKILL);
    }
    if (before) {
        before(step, path);
    }
    return error;
}

std::string StepScript::Text() const {
    std::string text;
    for (const RecordedStep& s : m_steps) {
        text += std::string(FileStepName(s.step)) + " " + s.path + "\n";
    }
    return text;
}

} // namespace dbtest
