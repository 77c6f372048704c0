// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Transfers without the receiver's console handshake: for a peer that is
// already in ZMODEM (a shell's rz or sz, lumetra-cli --no-handshake). They
// start the same workers as the window's transfers.

#include "link/serial_port.h"

#include <functional>
#include <string>

// Opens portName, opens the file and starts the send worker from TX_START.
// False (after telling the user through the port's TransferUi) when any of
// it fails; the port is closed again then.
bool StartPlainSend(CSerialPort& port, const std::string& portName, const std::string& path);

// Opens portName and starts the receive worker, which writes into dir (empty:
// the current directory).
bool StartPlainReceive(CSerialPort& port, const std::string& portName, const std::string& dir);

// Waits for the running worker to end and returns the final state. With
// idleSeconds > 0 the transfer is ended as failed once that long passed with
// no byte moving on the line (the console handshake of a background start
// does not count: its own budgets bound it); with limitSeconds > 0 once that
// long passed at all. cancelNow, when given, is asked every millisecond or
// so and true makes it the user's Cancel.
int WaitForTransfer(CSerialPort& port, int idleSeconds, int limitSeconds = 0,
                    const std::function<bool()>& cancelNow = {});
