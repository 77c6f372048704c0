// SPDX-License-Identifier: GPL-3.0-or-later
// The SERIAL dialog: the port list and the choice kept for the run.

#include "dialogs/serial_dlg.h"

#include "link/serial_port.h"
#include "res/resource_ids.h"
#include "res/templates.h"

#include "platform/types.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kComPorts = 5;

std::string ComName(int index) {
    return "COM" + std::to_string(index + 1);
}

} // namespace

CSerialDlg::CSerialDlg(plat::Dialog* parent) : CDataDialog(res::DIALOG_139, parent) {}

void CSerialDlg::DoDataExchange(bool) {
    m_portCombo = Combo(res::IDC_SERIAL_PORT);
    m_baudCombo = Combo(res::IDC_SERIAL_BAUD);
}

std::string CSerialDlg::PortName() const {
    return m_portName;
}

std::vector<std::string> CSerialDlg::FindDevices() const {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_deviceDir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool CSerialDlg::OnInitDialog() {
    CDataDialog::OnInitDialog();
    // Each COM name shows the device it opens here.
    for (int i = 0; i < kComPorts && i < m_portCombo.GetCount(); ++i) {
        const std::string com = ComName(i);
        m_portCombo.DeleteString(i);
        m_portCombo.InsertString(i, com + " (" + SerialDevicePath(com) + ")");
    }
    for (const std::string& device : FindDevices())
        m_portCombo.AddString(device);
    // A device chosen earlier is found by its name, whatever devices came or
    // went; one that went away leaves the list without a choice.
    int sel = m_serialPortIndex;
    if (m_serialPortIndex >= kComPorts) {
        sel = -1;
        for (int i = kComPorts; i < m_portCombo.GetCount(); ++i)
            if (m_portCombo.GetLBText(i) == m_portName)
                sel = i;
    }
    m_portCombo.SetCurSel(sel);
    m_baudCombo.SetCurSel(m_serialBaudIndex);
    return true;
}

void CSerialDlg::OnOK() {
    // A list without a choice (a device that went away) keeps the old one.
    if (int port = m_portCombo.GetCurSel(); port >= 0) {
        m_serialPortIndex = port;
        m_portName = port < kComPorts ? ComName(port) : m_portCombo.GetLBText(port);
    }
    if (int baud = m_baudCombo.GetCurSel(); baud >= 0)
        m_serialBaudIndex = baud;
    EndDialog(plat::IDOK);
}
