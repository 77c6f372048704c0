// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZmSender: the sending side of a transfer, one step at a time. It announces
// itself, takes the receiver's wishes, offers the file, streams it from the
// send file and finishes the session.

#include "zmodem/transfer_ui.h"
#include "zmodem/zm_defs.h"
#include "zmodem/zm_frames.h"

#include <cstdint>
#include <vector>

class ZmSender {
public:
    // `sendFile` is the owner's handle of the file to send, read at each
    // block.
    ZmSender(ZmFrames& frames, const int& sendFile)
        : m_frames(frames), m_session(frames.Session()), m_hSendFile(sendFile) {}
    ZmSender(const ZmSender&) = delete;
    ZmSender& operator=(const ZmSender&) = delete;

    void SetUi(TransferUi* ui) { m_ui = ui ? ui : &SilentTransferUi(); }

    // Starts a transfer of `length` bytes under `name` on a fresh session.
    // False (and the state ZM_FAILED) when it cannot start, such as for a
    // name of 80 bytes or more.
    bool Begin(const char* name, std::int32_t length);

    // One step from the session's state; returns the next state.
    int SendStep();
    int AwaitZrinit();
    void sendZSINIT();
    void SendFile();
    void DataPhase();
    int ReadSendBlock();
    int FinishSend();

private:
    // Binary headers carry CRC-32 when the receiver offered it.
    char BinFormat() const { return m_session.m_txCrc32 ? ZBIN32 : ZBIN; }
    // The positions a receiver can have reached: where the first data began
    // and where each subpacket sent since ended. A receiver counts only whole
    // subpackets it took; asking to go on from anywhere else, it took bytes
    // that were no data (a lost ZDLE before a frame end joins two CRC-16
    // subpackets into one that checks), and its copy is damaged.
    void ResetReachable(std::uint32_t start);
    void MarkReachable(std::uint32_t pos);
    bool Reachable(std::uint32_t pos) const;
    // Ends the transfer when the receiver asks for a position it cannot
    // have reached; true when it did.
    bool RefusedPosition(std::uint32_t pos);

    std::vector<bool> m_reachable;
    ZmFrames& m_frames;
    ZmSession& m_session;
    const int& m_hSendFile;
    TransferUi* m_ui = &SilentTransferUi();
};
