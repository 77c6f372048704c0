// SPDX-License-Identifier: GPL-3.0-or-later
// The window during a transfer: it keeps serving events while the console
// handshake waits on the worker, shows the bytes, rate and time left on the
// progress bar, and its Cancel button (the one control left usable) ends a
// handshake or a running transfer cleanly, on a line slow enough for the
// click to land half-way.

#include "tests/transfers/window_transfer_fixture.h"

#include "link/serial_port.h"
#include "platform/application.h"
#include "platform/ui_thread.h"
#include "res/resource_ids.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace testline;
using namespace transfertest;

namespace {

constexpr int kLineRate = 24000;

struct WindowCancelCase {
    const char* name;
    bool send;
    std::vector<std::string> boxOptions;
    // Cancel is clicked once this much went by on the line in that
    // direction (0: to the box, 1: from it).
    int direction;
    std::size_t after;
    const char* boxSaw;
};

// Test names show the case, not its bytes.
void PrintTo(const WindowCancelCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowCancel : public WindowTransferBase,
                     public testing::WithParamInterface<WindowCancelCase> {
protected:
    WindowCancel() : WindowTransferBase(kLineRate) {}
    plat::Button CancelButton() const { return dlg->Btn(res::IDC_CANCEL_TRANSFER); }
};

TEST_P(WindowCancel, EndsCleanlyAndTheWindowIsUsableAgain) {
    const WindowCancelCase& c = GetParam();
    const std::string loaded = OpenSomeFile();
    const auto bytes = ChannelFile();
    const std::vector<std::uint8_t> before = {'m', 'i', 'n', 'e'};
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), c.send ? bytes : before));
    std::vector<std::string> options = c.boxOptions;
    options.insert(options.end(), {"--file", "aci.bin"});
    line.StartBox(box.path(), options, logs.File("box.log"));
    // A receive drops the loaded file: the question is answered before.
    EXPECT_FALSE(CancelButton().IsEnabled());
    if (c.send) {
        Send(pc.File("aci.bin"));
    } else {
        Receive();
    }
    // Everything but Cancel waits for the transfer.
    EXPECT_FALSE(dlg->IsWindowEnabled());
    EXPECT_TRUE(CancelButton().IsEnabled());
    EXPECT_FALSE(dlg->Btn(res::IDC_GO).IsEnabled());
    EXPECT_FALSE(dlg->ChooseMenuItem(res::ID_FILE_OPEN));

    std::string shownOnBar;
    ASSERT_TRUE(ServeUntil([&] {
        if (!dlg->m_progress.GetText().empty())
            shownOnBar = dlg->m_progress.GetText();
        // Once the data runs, the click waits for the bar to have told it.
        return line.Text(c.direction).size() >= c.after && (c.after < 1000 || !shownOnBar.empty());
    })) << line.Shown(c.direction);
    const std::size_t toBoxBefore = line.Text(0).size();
    CancelButton().Click();
    // The window joins the worker once it has ended.
    ASSERT_TRUE(ServeUntil([this] {
        return dlg->IsWindowEnabled() && !theSerialPort.m_hSendThread.joinable() &&
               !theSerialPort.m_hRecvThread.joinable();
    })) << Join(agent.Messages());
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());

    EXPECT_EQ(line.WaitBox(30000) == -1, false) << line.BoxLog();
    EXPECT_NE(line.BoxLog().find(c.boxSaw), std::string::npos) << line.BoxLog();
    EXPECT_NE(line.Text(0).find(std::string(10, '\x18') + std::string(10, '\b'),
                                toBoxBefore > 40 ? toBoxBefore - 40 : 0),
              std::string::npos);
    if (c.after >= 1000) {
        // While the data ran, the bar told how far it had come.
        EXPECT_NE(shownOnBar.find(" of 153,136 bytes"), std::string::npos) << shownOnBar;
    }

    EXPECT_TRUE(agent.Messages().empty()) << Join(agent.Messages());
    EXPECT_EQ(StatusText(), kCancelledText);
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(dlg->m_progress.GetText(), "");
    EXPECT_TRUE(dlg->IsWindowEnabled());
    EXPECT_FALSE(CancelButton().IsEnabled());
    EXPECT_TRUE(dlg->Btn(res::IDC_GO).IsEnabled());
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hRecvFile, -1);
    // Nothing half-received; the files that were there are as they were.
    EXPECT_EQ(pc.List(), (std::vector<std::string>{"aci.bin", "loaded.bin"}));
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == (c.send ? bytes : before));
    // The loaded file stays current: no received file replaced it.
    EXPECT_EQ(theDb.m_path, loaded);
    // Still a window: Send Data asks for a file again.
    agent.Clear();
    EXPECT_TRUE(dlg->ChooseMenuItem(res::ID_SEND_DATA));
    EXPECT_EQ(agent.FileDialogs().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    , WindowCancel,
    testing::Values(
        WindowCancelCase{"SendHandshake", true, {"--silent"}, 0, 8, "the editor cancelled"},
        WindowCancelCase{"ReceiveHandshake", false, {"--silent"}, 0, 8, "the editor cancelled"},
        WindowCancelCase{"RunningSend", true, {}, 0, 12000, "rz ended with"},
        WindowCancelCase{"RunningReceive", false, {}, 1, 12000, "sz ended with"}),
    [](const auto& info) { return std::string(info.param.name); });

class WindowDuringHandshake : public WindowTransferBase {};

// The user-interface thread is free while the box is steered: work handed
// to it runs, and the status text shows, before the handshake is over (a
// silent box keeps it waiting for minutes; Cancel ends it).
TEST_F(WindowDuringHandshake, EventsAreServedWhileTheHandshakeWaits) {
    line.StartBox(box.path(), {"--silent"}, logs.File("box.log"));
    Receive();
    ASSERT_TRUE(ServeUntil([] { return theSerialPort.InHandshake(); }));
    bool ran = false;
    plat::PostToUiThread([&ran] { ran = true; });
    ASSERT_TRUE(ServeUntil([&] { return ran; }));
    ASSERT_TRUE(ServeUntil([this] { return StatusText() == "Please Wait"; }));
    EXPECT_TRUE(theSerialPort.InHandshake());
    EXPECT_TRUE(theSerialPort.WorkerBusy());
    dlg->Btn(res::IDC_CANCEL_TRANSFER).Click();
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    EXPECT_TRUE(agent.Messages().empty()) << Join(agent.Messages());
}

} // namespace
