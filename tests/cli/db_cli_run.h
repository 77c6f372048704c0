#pragma once
// Runs build/bin/lumetra-cli as a user's shell would and collects what it
// printed and its exit code (for the info and resave tests).

#include <string>
#include <vector>

namespace clidb {

struct Run {
    int exitCode = -1; // -1: did not exit normally
    std::string out;
    std::string err;
};

Run RunCli(const std::vector<std::string>& args);

} // namespace clidb
