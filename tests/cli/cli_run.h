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

} // namespace clirun
