// SPDX-License-Identifier: GPL-3.0-or-later
// The window transfer tests' fixture.

#include "tests/transfers/window_transfer_fixture.h"

#include "db/channel_db.h"
#include "link/serial_port.h"
#include "platform/application.h"
#include "res/resource_ids.h"
#include "tools/mkchannels/mkchannels.h"

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace testline;

namespace transfertest {

// Runs the main window through transfers with a scripted user. SetUp points the window's port at
// the simulated line and installs the agent before it creates the dialog, and TearDown takes this
// down again, dialog first. Send and Receive only choose a menu item; a test then calls
// FinishTransfer, ServeUntil or Serve, which process events on the test's own thread while the
// worker runs.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) {
        s += "[" + x + "] ";
    }
    return s;
}

std::vector<std::uint8_t> ChannelFile(bool rightCrcs) {
    mkchannels::Params p = mkchannels::FullParams();
    p.rightCrcs = rightCrcs;
    return mkchannels::Generate(p).bytes;
}

void WindowTransferBase::SetUp() {
    // The last argument 0 keeps a platform already set in the environment. Qt reads the variable
    // when the application is made, so it must be set before EnsureApplication.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The window's default port is COM1: here, the line to the box.
    setenv("LUMETRA_COM1", line.Device().c_str(), 1);
    plat::EnsureApplication();
    plat::InstallAgent(&agent);
    // theDb outlives a single test, so data and path left by an earlier one are dropped before the
    // window is created.
    theDb.FreeAll();
    theDb.m_path.clear();
    theSerialPort.SetReceiveDir(pc.path());
    dlg = std::make_unique<CMainDlg>();
    ASSERT_TRUE(dlg->Create(false));
    // Ten ticks of the stall check take half a second here.
    dlg->m_transferUi.m_stallPeriodMs = 50;
}

void WindowTransferBase::TearDown() {
    // The dialog goes while the agent, a member of this fixture, is still installed.
    dlg.reset();
    plat::InstallAgent(nullptr);
    theSerialPort.Close();
    theSerialPort.SetClock(nullptr);
    theSerialPort.SetReceiveDir("");
    unsetenv("LUMETRA_COM1");
    theDb.FreeAll();
    theDb.m_path.clear();
}

bool WindowTransferBase::FinishTransfer(int seconds) {
    // Both must hold in the same check: an idle worker does not count while the window is still
    // disabled.
    if (!ServeUntil([this] { return !theSerialPort.WorkerBusy() && dlg->IsWindowEnabled(); },
                    seconds)) {
        return false;
    }
    plat::ProcessEvents();
    theSerialPort.WaitForWorker();
    return true;
}

// done() is asked before the clock, so a condition that already holds gives true without any event
// being processed, even with seconds at 0.
bool WindowTransferBase::ServeUntil(const std::function<bool()>& done, int seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        plat::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WindowTransferBase::Serve(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        plat::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string WindowTransferBase::StatusText() const {
    return dlg->Item(res::IDC_STATUS).GetText();
}

int WindowTransferBase::Progress() const {
    return dlg->m_progress.GetPos();
}

std::string WindowTransferBase::OpenSomeFile() {
    std::string path = pc.File("loaded.bin");
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
    // method returns a string.
    EXPECT_TRUE(WriteBytes(path, ChannelFile()));
    dlg->OpenChannelPath(path);
    EXPECT_EQ(theDb.m_path, path);
    return path;
}

void WindowTransferBase::Send(const std::string& path) {
    // Queued before the menu item is chosen, so that the answer is ready when the command asks for
    // a file.
    agent.QueueFile(path);
    ASSERT_TRUE(dlg->ChooseMenuItem(res::ID_SEND_DATA));
}

void WindowTransferBase::Receive() {
    ASSERT_TRUE(dlg->ChooseMenuItem(res::ID_RECEIVE_DATA));
}

} // namespace transfertest
