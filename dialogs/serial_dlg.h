// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSerialDlg, the SERIAL dialog (template 139): the serial port the
// transfers use, kept in memory for the run. The list offers COM1 to COM5
// and, after them, the serial devices present on this machine.

#include "dialogs/data_dialog.h"

#include "platform/controls.h"

#include <string>
#include <vector>

class CSerialDlg : public CDataDialog {
public:
    explicit CSerialDlg(plat::Dialog* parent = nullptr);

    // The choice, both 0 at the start of the run: the entry of the port
    // list (0..4 for "COM1".."COM5", then the devices found), and the entry
    // of the baud-rate list, which nothing else reads (the transfers always
    // use "115200,N,8,1").
    int m_serialPortIndex = 0;
    int m_serialBaudIndex = 0;
    // The name of the chosen port ("COM3", "/dev/ttyUSB0"), as the transfers
    // open it.
    std::string PortName() const;

    // Where the devices are looked for; tests point it at a folder of their own.
    std::string m_deviceDir = "/dev";
    // The devices offered after COM5: ttyUSB* and ttyACM* in m_deviceDir, as
    // paths, sorted.
    std::vector<std::string> FindDevices() const;

    plat::ComboBox m_portCombo;
    plat::ComboBox m_baudCombo;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(bool saveAndValidate) override;

private:
    std::string m_portName = "COM1";
};
