// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit dialogs over a generated channel data file loaded into theDb,
// answered by a scripted user on the offscreen platform.

#include "db/channel_db.h"
#include "editing/edit_session.h"
#include "platform/dialog.h"
#include "platform/scripted_agent.h"
#include "tools/mkchannels/mkchannels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dlgtest {

// The stored bytes of one record.
template <class T> std::vector<std::uint8_t> BytesOf(const T& record) {
    std::vector<std::uint8_t> out(sizeof(T));
    std::memcpy(out.data(), &record, sizeof(T));
    return out;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a generated file into theDb (the small default one when none is given).
    void Load(const mkchannels::Params& params);
    void Load();
    // Every table a dialog may write, as stored, in one run of bytes.
    static std::vector<std::uint8_t> Tables();
    // Opens the dialog on real widgets without a modal loop.
    static void Open(plat::Dialog& dlg);
    // Presses OK as a person would; true when the dialog closed.
    static bool PressOk(plat::Dialog& dlg);
    static bool PressCancel(plat::Dialog& dlg);
    // The message boxes shown since the last call.
    std::vector<std::string> TakeMessages();

    plat::ScriptedAgent agent;
    mkchannels::Generated file;
    // What the dialogs change the tables through.
    EditSession edits{theDb};
};

} // namespace dlgtest
