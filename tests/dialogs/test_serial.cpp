// SPDX-License-Identifier: GPL-3.0-or-later
// The SERIAL dialog: the port choice kept for the run, and the serial
// devices offered after COM5.

#include "tests/dialogs/dialog_fixture.h"

#include "link/serial_port.h"

#include "dialogs/serial_dlg.h"
#include "res/resource_ids.h"
#include "tests/support/temp_dir.h"

#include "platform/types.h"

#include <filesystem>

namespace dlgtest {
namespace {

using namespace res;

class SerialTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        dlg.m_deviceDir = scratch.path();
    }
    CSerialDlg dlg;
    testline::TempDir scratch;
};

TEST_F(SerialTest, StartsOnComOneAndKeepsAConfirmedChoice) {
    EXPECT_EQ(dlg.PortName(), "COM1");
    Open(dlg);
    plat::ComboBox ports = dlg.Combo(IDC_SERIAL_PORT);
    ASSERT_EQ(ports.GetCount(), 5);
    // Each with the device it opens.
    EXPECT_EQ(ports.GetLBText(4), "COM5 (" + SerialDevicePath("COM5") + ")");
    EXPECT_EQ(ports.GetCurSel(), 0);
    EXPECT_EQ(dlg.Combo(IDC_SERIAL_BAUD).GetCurSel(), 0);
    EXPECT_EQ(dlg.Combo(IDC_SERIAL_BAUD).GetLBText(0), "115200");
    ports.Choose(2);
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(dlg.m_serialPortIndex, 2);
    EXPECT_EQ(dlg.PortName(), "COM3");

    // Cancel keeps the previous port.
    plat::ScriptedAgent::ModalAnswer cancelled;
    cancelled.choices = {{IDC_SERIAL_PORT, 4}};
    cancelled.press = plat::IDCANCEL;
    agent.QueueModal(cancelled);
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(dlg.PortName(), "COM3");
    Open(dlg);
    EXPECT_EQ(dlg.Combo(IDC_SERIAL_PORT).GetCurSel(), 2);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SerialTest, OffersTheDevicesFoundAfterComFiveAndKeepsOneByItsName) {
    for (const char* name : {"ttyUSB1", "ttyACM0", "ttyS0", "ttyUSB0", "null"})
        ASSERT_TRUE(testline::WriteBytes(scratch.File(name), {}));
    plat::ScriptedAgent::ModalAnswer choose;
    choose.choices = {{IDC_SERIAL_PORT, 6}};
    choose.press = plat::IDOK;
    agent.QueueModal(choose);
    ASSERT_EQ(dlg.DoModal(), plat::IDOK);
    EXPECT_EQ(agent.Modals(), std::vector<std::string>{"SERIAL"});
    EXPECT_EQ(dlg.PortName(), scratch.File("ttyUSB0"));

    Open(dlg);
    plat::ComboBox ports = dlg.Combo(IDC_SERIAL_PORT);
    ASSERT_EQ(ports.GetCount(), 8);
    EXPECT_EQ(ports.GetLBText(5), scratch.File("ttyACM0"));
    EXPECT_EQ(ports.GetLBText(6), scratch.File("ttyUSB0"));
    EXPECT_EQ(ports.GetLBText(7), scratch.File("ttyUSB1"));
    EXPECT_EQ(ports.GetCurSel(), 6);
    dlg.DestroyWindow();

    // Another device coming first moves the chosen one down the list; it
    // stays chosen. One that went away leaves the list without a choice,
    // and OK then keeps the old port.
    ASSERT_TRUE(testline::WriteBytes(scratch.File("ttyACM00"), {}));
    Open(dlg);
    EXPECT_EQ(dlg.Combo(IDC_SERIAL_PORT).GetCurSel(), 7);
    dlg.DestroyWindow();
    std::filesystem::remove(scratch.File("ttyUSB0"));
    Open(dlg);
    EXPECT_EQ(dlg.Combo(IDC_SERIAL_PORT).GetCurSel(), -1);
    ASSERT_TRUE(PressOk(dlg));
    EXPECT_EQ(dlg.PortName(), scratch.File("ttyUSB0"));
}

} // namespace
} // namespace dlgtest
