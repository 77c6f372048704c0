// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Writes a generated file, opens it and keeps what the generator
    // recorded of it in loaded; returns its path.
    std::string Load(const mkchannels::Params& params, const std::string& name = "test.bin");
    // Params of a small file with every corner case the lists care about.
    static mkchannels::Params Corners();
    // The record All Channels row r stands for right after Load; -1 past the rows.
    int ListedRecord(int r) const;

    // The cells of one column, top to bottom.
    static std::vector<std::string> Column(const plat::ListView& list, int col);
    static std::vector<std::string> Row(const plat::ListView& list, int row);
    // Row whose "No" cell reads no; -1 when none.
    static int RowOfNo(const plat::ListView& list, int no);
    // The count label's text.
    std::string CountLabel() const;

    plat::ScriptedAgent agent;
    mkchannels::Generated loaded;
    std::string loadedPath;
    // The order slots the All Channels view lists right after Load, top to
    // bottom, worked out from the generator's record of the file and the
    // listing rules (empty entries, the last slot, free records and channels
    // of satellites without a name are not listed).
    std::vector<int> listedSlots;
    std::unique_ptr<CMainDlg> dlg;
    testline::TempDir scratch;
    std::filesystem::path dir{scratch.path()};
};

// The window with the corner-case file opened, as File > Open leaves it.
class LoadedWindowTest : public WindowTest {
protected:
    void SetUp() override;
    std::string path;
};

} // namespace viewtest
