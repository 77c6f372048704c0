#pragma once
// The main window on the offscreen platform, answered by a scripted user,
// with generated channel data files in a scratch folder.

#include "app/main_dlg.h"
#include "platform/scripted_agent.h"
#include "tests/support/temp_dir.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace viewtest {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a generated file into the scratch folder and returns its path.
    std::string Write(const mkchannels::Params& params, const std::string& name = "test.bin");
    // File > Open, answered with path.
    void Open(const std::string& path);
    // Params of a small file with every corner case the lists care about.
    static mkchannels::Params Corners();

    // The cells of one column, top to bottom.
    static std::vector<std::string> Column(const plat::ListView& list, int col);
    static std::vector<std::string> Row(const plat::ListView& list, int row);
    // Row whose "No" cell reads no; -1 when none.
    static int RowOfNo(const plat::ListView& list, int no);
    // The count label's text.
    std::string CountLabel() const;

    plat::ScriptedAgent agent;
    std::unique_ptr<CMainDlg> dlg;
    testline::TempDir scratch;
    std::filesystem::path dir{scratch.path()};
};

} // namespace viewtest
