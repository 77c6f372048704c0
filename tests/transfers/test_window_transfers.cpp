// SPDX-License-Identifier: GPL-3.0-or-later
// Transmit > Send Data and Receive Data in the main window, against the box
// simulator (lrzsz as the box's ZMODEM side) on pseudo-terminals: the bytes
// the box sees, the files moved, the window's state around the transfer,
// boxes that fail, the stall check, and the checks of the files.

#include "tests/transfers/window_transfer_fixture.h"

#include "app/main_dlg.h"
#include "db/channel_db.h"
#include "link/serial_port.h"
#include "platform/application.h"
#include "platform/scripted_agent.h"
#include "res/resource_ids.h"
#include "tests/support/box_line.h"
#include "tests/support/temp_dir.h"
#include "tests/zmodem/test_clock.h"
#include "tools/mkchannels/mkchannels.h"
#include "zmodem/zm_defs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace testline;
using namespace transfertest;

namespace {

class WindowTransfer : public WindowTransferBase {};

TEST_F(WindowTransfer, SendDataWritesTheFileIntoTheBox) {
    const std::string loaded = OpenSomeFile();
    const auto bytes = ChannelFile();
    // A path far longer than any fixed buffer would hold.
    std::string folder = pc.path();
    for (int i = 0; i < 3; ++i) {
        folder += "/" + std::string(60, static_cast<char>('a' + i));
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    }
    const std::string path = folder + "/aci.bin";
    ASSERT_GT(path.size(), 200u);
    ASSERT_TRUE(WriteBytes(path, bytes));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    Send(path);
    // The worker runs; the window waits for it.
    EXPECT_FALSE(dlg->IsWindowEnabled());
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();

    const std::string sent = line.Text(0);
    const std::size_t one = sent.find('1');
    ASSERT_NE(one, std::string::npos) << line.Shown(0);
    EXPECT_EQ(sent.substr(0, 6), "REBOOT");
    EXPECT_GT(one, 6u);
    EXPECT_EQ(sent.find_first_not_of('z', 6), one) << line.Shown(0);
    const std::string zrqinit(reinterpret_cast<const char*>(ZRQINIT_TEXT), sizeof ZRQINIT_TEXT);
    EXPECT_EQ(sent.substr(one + 1, 3 + zrqinit.size()), "rz\r" + zrqinit) << line.Shown(0);

    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(box.File("aci.bin"), &got)) << line.BoxLog();
    EXPECT_TRUE(got == bytes);
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Transmit Completed"});
    EXPECT_TRUE(agent.Questions().empty());
    ASSERT_EQ(agent.FileDialogs().size(), 1u);
    EXPECT_EQ(agent.FileDialogs()[0].initialName, "aci.bin");
    EXPECT_EQ(agent.FileDialogs()[0].filter, "Channel data file(*.bin)|*.bin|All files(*.*)|*.*|");
    EXPECT_EQ(StatusText(), "Transfer completed");
    EXPECT_EQ(Progress(), 0);
    EXPECT_TRUE(dlg->IsWindowEnabled());
    // Sending leaves the window's current file alone.
    EXPECT_EQ(theDb.m_path, loaded);
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
}

TEST_F(WindowTransfer, ReceiveDataFetchesTheBoxFileAndTheWindowHoldsIt) {
    OpenSomeFile();
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    Receive();
    EXPECT_FALSE(dlg->IsWindowEnabled());
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();

    const std::string handshake = "CPCHCPCHPressPressSelectsend";
    ASSERT_EQ(line.Text(0).substr(0, handshake.size()), handshake) << line.Shown(0);
    const auto carried = line.Carried(0);
    EXPECT_GE(carried[8].at - carried[7].at, std::chrono::milliseconds(1900));

    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes);
    EXPECT_TRUE(agent.FileDialogs().empty());
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Please open the file"});
    EXPECT_EQ(StatusText(), pc.File("aci.bin") + " Receive completed");
    EXPECT_EQ(theDb.m_path, pc.File("aci.bin"));
    EXPECT_FALSE(dlg->IsModified());
    EXPECT_EQ(Progress(), 0);
    EXPECT_TRUE(dlg->IsWindowEnabled());
    // Save works on the received file.
    agent.Clear();
    ASSERT_TRUE(dlg->ChooseMenuItem(res::ID_FILE_SAVE));
    EXPECT_TRUE(agent.Messages().empty()) << Join(agent.Messages());
    ASSERT_TRUE(ReadBytes(pc.File("aci.bak"), &got));
    EXPECT_TRUE(got == bytes);
}

// The open file with edits not saved is replaced only through the question
// Open asks too; what it held on the disk goes to the backup.
TEST_F(WindowTransfer, ReceiveOverTheOpenFileAsksAndKeepsItsContent) {
    const std::string path = pc.File("aci.bin");
    const auto mine = ChannelFile();
    ASSERT_TRUE(WriteBytes(path, mine));
    dlg->OpenChannelPath(path);
    ASSERT_EQ(theDb.m_path, path);
    std::memcpy(theDb.m_channels[0].name, "EDITED", 7);
    ASSERT_TRUE(dlg->IsModified());
    agent.QueueSaveChoice(plat::SaveChoice::Cancel);
    Receive();
    EXPECT_EQ(agent.Questions(), std::vector<std::string>{"Save changes to aci.bin?"});
    EXPECT_TRUE(dlg->IsModified());
    EXPECT_EQ(line.Text(0), "");

    mkchannels::Params other = mkchannels::FullParams(8);
    const auto theirs = mkchannels::Generate(other).bytes;
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), theirs));
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    agent.QueueSaveChoice(plat::SaveChoice::Discard);
    Receive();
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(path, &got));
    EXPECT_TRUE(got == theirs);
    ASSERT_TRUE(ReadBytes(pc.File("aci.bak"), &got));
    EXPECT_TRUE(got == mine);
    EXPECT_EQ(theDb.m_path, path);
    EXPECT_FALSE(dlg->IsModified());
}

TEST_F(WindowTransfer, DamagedFileFromTheBoxIsReportedBeforeTheCompletion) {
    const auto bytes = ChannelFile(false);
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    Receive();
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    const auto messages = agent.Messages();
    ASSERT_EQ(messages.size(), 2u) << Join(messages);
    EXPECT_NE(messages[0].find("CRC of section 0"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(pc.File("aci.bin")), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], "Please open the file");
    // Kept as it came, for the user to judge, under a name that says what
    // it is; the open file stays the window's.
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.received-damaged.bin"), &got));
    EXPECT_TRUE(got == bytes);
    EXPECT_EQ(pc.List(), std::vector<std::string>{"aci.received-damaged.bin"});
    EXPECT_TRUE(theDb.m_path.empty());
}

// A file that is not a sound channel data file: the user is asked before the
// box is touched, and the answer decides.
struct UnsoundFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
    bool sendAnyway;
};

// Test names show the case, not its bytes.
void PrintTo(const UnsoundFile& c, std::ostream* os) {
    *os << c.name;
}

class UnsoundSend : public WindowTransfer, public testing::WithParamInterface<UnsoundFile> {};

TEST_P(UnsoundSend, AskedBeforeTheRebootCommand) {
    const UnsoundFile& f = GetParam();
    ASSERT_TRUE(WriteBytes(pc.File("odd.bin"), f.bytes));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    agent.QueueAnswer(f.sendAnyway);
    Send(pc.File("odd.bin"));
    ASSERT_EQ(agent.Questions().size(), 1u);
    EXPECT_NE(agent.Questions()[0].find(f.reason), std::string::npos) << agent.Questions()[0];
    EXPECT_NE(agent.Questions()[0].find("anyway"), std::string::npos);
    if (!f.sendAnyway) {
        EXPECT_TRUE(dlg->IsWindowEnabled());
        Serve(200);
        EXPECT_TRUE(line.Text(0).empty()) << line.Shown(0);
        EXPECT_EQ(theSerialPort.m_hPort, nullptr);
        return;
    }
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    EXPECT_EQ(line.WaitBox(10000), 0) << line.BoxLog();
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(box.File("odd.bin"), &got)) << line.BoxLog();
    EXPECT_TRUE(got == f.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    , UnsoundSend,
    testing::Values(UnsoundFile{"WrongCrcStopped", ChannelFile(false), "CRC of section 0", false},
                    UnsoundFile{"WrongCrcSentAnyway", ChannelFile(false), "CRC of section 0", true},
                    UnsoundFile{"TooShortStopped", {1, 2, 3}, "too short", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTransfer, EmptyFileRunsTheHandshakeAndSendsNoFile) {
    ASSERT_TRUE(WriteBytes(pc.File("empty.bin"), {}));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    agent.QueueAnswer(true);
    Send(pc.File("empty.bin"));
    ASSERT_EQ(agent.Questions().size(), 1u);
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    line.WaitBox(10000);
    const std::string sent = line.Text(0);
    EXPECT_EQ(sent.substr(0, 6), "REBOOT");
    EXPECT_NE(sent.find("rz\r"), std::string::npos) << line.Shown(0);
    EXPECT_TRUE(box.List().empty());
    EXPECT_TRUE(dlg->IsWindowEnabled());
    EXPECT_EQ(Progress(), 0);
}

TEST_F(WindowTransfer, FileThatCannotBeOpenedIsReported) {
    line.StartBox(box.path(), {}, logs.File("box.log"));
    // Asked first (the check cannot read it either), then refused.
    agent.QueueAnswer(true);
    Send(pc.File("gone.bin"));
    ASSERT_EQ(agent.Questions().size(), 1u);
    EXPECT_NE(agent.Questions()[0].find("cannot be opened"), std::string::npos);
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Cannot open the file."});
    EXPECT_TRUE(dlg->IsWindowEnabled());
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    Serve(200);
    EXPECT_TRUE(line.Text(0).empty()) << line.Shown(0);
}

TEST_F(WindowTransfer, UpperCaseBinIsNotSent) {
    ASSERT_TRUE(WriteBytes(pc.File("ACI.BIN"), ChannelFile()));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    Send(pc.File("ACI.BIN"));
    EXPECT_TRUE(dlg->IsWindowEnabled());
    Serve(200);
    EXPECT_TRUE(line.Text(0).empty()) << line.Shown(0);
    EXPECT_TRUE(agent.Messages().empty()) << Join(agent.Messages());
    EXPECT_TRUE(agent.Questions().empty());
}

// Send Data's file dialog opens in the folder chosen last, and its choice
// is remembered as the other file dialogs' are.
TEST_F(WindowTransfer, SendDataChoosesInTheFolderChosenLast) {
    std::filesystem::create_directory(pc.File("box-files"));
    Send(pc.File("box-files/ACI.BIN")); // not sent: only the folder counts here
    agent.QueueFile(std::nullopt);
    ASSERT_TRUE(dlg->ChooseMenuItem(res::ID_FILE_OPEN));
    EXPECT_EQ(agent.FileDialogs().back().folder, pc.File("box-files"));
    Send(pc.File("box-files/ACI.BIN"));
    EXPECT_EQ(agent.FileDialogs().back().folder, pc.File("box-files"));
    EXPECT_TRUE(agent.Messages().empty()) << Join(agent.Messages());
}

TEST_F(WindowTransfer, PortThatCannotOpenIsReported) {
    setenv("LUMETRA_COM1", pc.File("no-such-device").c_str(), 1);
    for (int command : {res::ID_SEND_DATA, res::ID_RECEIVE_DATA}) {
        agent.Clear();
        ASSERT_TRUE(dlg->ChooseMenuItem(command));
        EXPECT_EQ(agent.Messages(),
                  (std::vector<std::string>{"COM1 Port Open Error!", "Com Port Open Failed.."}));
        EXPECT_TRUE(agent.FileDialogs().empty());
        EXPECT_TRUE(dlg->IsWindowEnabled());
    }
}

// Boxes that never get to the transfer: the budget runs down (at once, on
// the test clock), the user is told, and the window is usable again.
struct FailingBox {
    const char* name;
    bool send;
    std::vector<std::string> options;
    const char* message;
};

// Test names show the case, not its bytes.
void PrintTo(const FailingBox& c, std::ostream* os) {
    *os << c.name;
}

class BoxFails : public WindowTransfer, public testing::WithParamInterface<FailingBox> {};

TEST_P(BoxFails, WindowIsUsableAgain) {
    const FailingBox& b = GetParam();
    TestClock clock(2);
    theSerialPort.SetClock(&clock);
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), ChannelFile()));
    line.StartBox(box.path(), b.options, logs.File("box.log"));
    if (b.send) {
        Send(pc.File("aci.bin"));
    } else {
        Receive();
    }
    // The handshake runs on the worker: the window waits for it.
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{b.message});
    EXPECT_TRUE(dlg->IsWindowEnabled());
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_FALSE(theSerialPort.WorkerBusy());
    // Still a window: Send Data asks for a file again.
    agent.Clear();
    EXPECT_TRUE(dlg->ChooseMenuItem(res::ID_SEND_DATA));
    EXPECT_EQ(agent.FileDialogs().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    , BoxFails,
    testing::Values(FailingBox{"SilentBoxSend", true, {"--silent"}, "Send Failed"},
                    FailingBox{"DoubleSSend", true, {"--double-s"}, "Send Failed"},
                    FailingBox{"NoReadyLineSend", true, {"--no-ready"}, "Send Failed"},
                    FailingBox{"SilentBoxReceive", false, {"--silent"}, "Fail"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTransfer, StallCheckEndsAStoppedTransferAndTheWindowStays) {
    OpenSomeFile();
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), ChannelFile()));
    // The box hangs in the middle of the data.
    line.StartBox(box.path(), {"--file", "aci.bin", "--stop-after", "60000"}, logs.File("box.log"));
    Receive();
    // While the line stands still the bar says so, beside the bytes that
    // came before it stopped.
    std::string stalled;
    ASSERT_TRUE(ServeUntil([&] {
        const std::string bar = dlg->m_progress.GetText();
        if (bar.find("the line has stopped") != std::string::npos)
            stalled = bar;
        return !agent.Messages().empty();
    })) << Join(agent.Messages());
    EXPECT_NE(stalled.find(" of 153,136 bytes, the line has stopped: nothing moved for "),
              std::string::npos)
        << stalled;
    ASSERT_TRUE(FinishTransfer(30)) << Join(agent.Messages());
    // One message that says what happened, and the status line says it too.
    ASSERT_EQ(agent.Messages().size(), 1u) << Join(agent.Messages());
    EXPECT_EQ(
        agent.Messages()[0].rfind("connection to STB failed: nothing moved on the line for ", 0),
        0u)
        << agent.Messages()[0];
    EXPECT_EQ(StatusText().rfind("Transfer stopped: nothing moved on the line for ", 0), 0u)
        << StatusText();
    EXPECT_TRUE(dlg->m_progress.GetText().empty());
    EXPECT_TRUE(dlg->IsOpen());
    EXPECT_TRUE(dlg->IsWindowEnabled());
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(dlg->HasTimer(TIMER_TRANSFER_WATCH));
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hRecvFile, -1);
    // Nothing of the half file is left, and the open file stays current.
    EXPECT_EQ(pc.List(), std::vector<std::string>{"loaded.bin"});
    EXPECT_EQ(theDb.m_path, pc.File("loaded.bin"));
}

TEST_F(WindowTransfer, StallCheckStopsItselfAfterACompleteTransfer) {
    ASSERT_TRUE(WriteBytes(pc.File("aci.bin"), ChannelFile()));
    line.StartBox(box.path(), {}, logs.File("box.log"));
    Send(pc.File("aci.bin"));
    ASSERT_TRUE(FinishTransfer()) << Join(agent.Messages());
    // Once the bar stands at 0 again it ends on its own.
    Serve(300);
    EXPECT_FALSE(dlg->HasTimer(TIMER_TRANSFER_WATCH));
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Transmit Completed"});
}

TEST_F(WindowTransfer, ClosingTheWindowMidTransferEndsItAndJoinsTheWorker) {
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), ChannelFile()));
    // The box hangs in the middle of the data; the stall check stays out.
    line.StartBox(box.path(), {"--file", "aci.bin", "--stop-after", "60000"}, logs.File("box.log"));
    dlg->m_transferUi.m_stallPeriodMs = 600000;
    Receive();
    // Until the worker is well into the file and its requests keep coming.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Progress() == 0 && std::chrono::steady_clock::now() < end) {
        plat::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(Progress(), 0) << Join(agent.Messages());
    ASSERT_TRUE(theSerialPort.WorkerBusy());
    dlg.reset();
    // The worker is gone, the port closed, nothing of the half file kept.
    EXPECT_FALSE(theSerialPort.WorkerBusy());
    EXPECT_FALSE(theSerialPort.m_hRecvThread.joinable());
    EXPECT_EQ(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hRecvFile, -1);
    EXPECT_TRUE(pc.List().empty()) << Join(pc.List());
    // What it asked for last goes to no window, and nobody is told.
    plat::ProcessEvents();
    EXPECT_TRUE(agent.Messages().empty()) << Join(agent.Messages());
}

TEST_F(WindowTransfer, SendChosenTheMomentAReceiveEnablesTheWindowWaitsForItsWorker) {
    const auto bytes = ChannelFile();
    ASSERT_TRUE(WriteBytes(box.File("aci.bin"), bytes));
    line.StartBox(box.path(), {"--file", "aci.bin"}, logs.File("box.log"));
    Receive();
    // The worker enables the window, then still closes the port and the file.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!dlg->IsWindowEnabled() && std::chrono::steady_clock::now() < end) {
        plat::ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(dlg->IsWindowEnabled()) << Join(agent.Messages());
    // Send Data opens the port again only once that worker is gone; no file
    // is chosen, so the port stays open for the next try.
    ASSERT_TRUE(dlg->ChooseMenuItem(res::ID_SEND_DATA));
    EXPECT_EQ(agent.FileDialogs().size(), 1u);
    EXPECT_FALSE(theSerialPort.WorkerBusy());
    EXPECT_FALSE(theSerialPort.m_hRecvThread.joinable());
    EXPECT_NE(theSerialPort.m_hPort, nullptr);
    EXPECT_EQ(theSerialPort.m_hRecvFile, -1);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(ReadBytes(pc.File("aci.bin"), &got));
    EXPECT_TRUE(got == bytes);
    EXPECT_EQ(agent.Messages(), std::vector<std::string>{"Please open the file"});
}

} // namespace
