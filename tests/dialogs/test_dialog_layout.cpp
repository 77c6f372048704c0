// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog in every font family the window is checked with, at the
// usual dpi and at a larger font: no control covers another, every text
// shows whole. Each in a process of its own (the font and screen are the
// process's).

#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Runs show_dialog with --faults once for each dialog id under each pair of font and dpi, and
// turns what it prints into test failures. The font setup and the simulated screen reach the child
// process through environment variables set on its command line. No output together with exit
// status 0 is a pass.
struct Case {
    const char* family;
    int dpi;
};

// GoogleTest finds this function by its name and prints the parameter with it instead of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.family << " at " << c.dpi << " dpi";
}

class DialogLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(DialogLayoutTest, NoControlCoversAnotherAndEveryTextShowsWhole) {
    const Case c = GetParam();
    testline::TempDir scratch;
    const std::string file = scratch.path() + "/aci.bin";
    ASSERT_TRUE(mkchannels::WriteFile(file, mkchannels::Generate(mkchannels::Params{}).bytes));
    const std::string config = scratch.path() + "/screen.json";
    // The temporary stream is destroyed at the end of the statement, so the file is closed and
    // complete before a child reads it.
    std::ofstream(config) << "{\"screens\":[{\"name\":\"probe\",\"x\":0,\"y\":0,\"width\":1366,"
                             "\"height\":768,\"logicalDpi\":"
                          << c.dpi << ",\"logicalBaseDpi\":96,\"dpr\":1}]}";
    for (const char* id : {"100", "132", "133", "134", "139", "141", "143", "150", "151", "152"}) {
        const std::string command = "FONTCONFIG_FILE='" + std::string(LUMETRA_TEST_FONTS_DIR) +
                                    "/" + c.family +
                                    ".conf' QT_QPA_PLATFORM='offscreen:configfile=" + config +
                                    "' QT_ENABLE_HIGHDPI_SCALING=0 '" + LUMETRA_BIN_DIR +
                                    "/show_dialog' " + id + " '" + file + "' --faults";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[512];
        while (std::fgets(line, sizeof line, p))
            ADD_FAILURE() << "dialog " << id << ": " << line;
        // A file that does not load or an unknown id yields no fault lines, so only the status, 1
        // or 2, reveals it.
        EXPECT_EQ(pclose(p), 0) << command;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, DialogLayoutTest,
                         ::testing::Values(Case{"dejavu", 96}, Case{"dejavu", 144},
                                           Case{"noto", 96}, Case{"noto", 144},
                                           Case{"liberation", 96}, Case{"liberation", 144}),
                         [](const auto& info) {
                             // GoogleTest wants unique names without blanks or punctuation: dejavu
                             // at 96 becomes Dejavu96. The case shift works for a lower-case ASCII
                             // first letter.
                             std::string name = info.param.family;
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return name + std::to_string(info.param.dpi);
                         });

} // namespace
