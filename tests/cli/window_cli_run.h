// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs build/bin/lumetra-cli as a user would and captures what it printed,
// for the tests of the commands that drive the window.

#include "tests/cli/cli_run.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace clitest {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
    // The lines of out without their CRLF ends.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < out.size()) {
            std::size_t end = out.find("\r\n", start);
            if (end == std::string::npos)
                end = out.size();
            lines.push_back(out.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliTest : public ::testing::Test {
protected:
    std::string Write(const mkchannels::Params& p, const std::string& name = "list.bin") {
        mkchannels::Generated g = mkchannels::Generate(p);
        EXPECT_FALSE(g.bytes.empty());
        std::string path = (dir / name).string();
        EXPECT_TRUE(mkchannels::WriteFile(path, g.bytes));
        return path;
    }
    static mkchannels::Params Corners() { return mkchannels::CornersParams(11); }
    CliRun Cli(const std::vector<std::string>& args) {
        clirun::Run run = clirun::RunCli(args);
        return CliRun{run.exitCode, run.out, run.err};
    }
    testline::TempDir scratch;
    std::filesystem::path dir{scratch.path()};
};

// Field i of a CSV line without quotes.
inline std::string Field(const std::string& line, std::size_t i) {
    std::stringstream ss(line);
    std::string f;
    for (std::size_t k = 0; std::getline(ss, f, ','); ++k)
        if (k == i)
            return f;
    return {};
}

} // namespace clitest
