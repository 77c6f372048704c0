// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs build/bin/lumetra-cli as a user's shell would and collects what it
// printed and its exit code.

#include <string>
#include <vector>

namespace clirun {

struct Run {
    int exitCode = -1; // -1: did not exit normally
    std::string out;
    std::string err;
};

Run RunCli(const std::vector<std::string>& args);
// Any program of build/bin; stdoutTo, when given, is opened for its standard
// output instead of the pipe (out then stays empty).
Run RunProgram(const std::string& name, const std::vector<std::string>& args,
               const std::string& stdoutTo = {});

} // namespace clirun
