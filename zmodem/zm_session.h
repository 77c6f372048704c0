// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of one transfer, in either direction: the engine record, the
// transfer state, the pending-error slot and what the sender and the receiver
// keep between their steps. Every transfer starts from a fresh one.

#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Everything a transfer starts afresh with. Plain values only, so that one
// assignment of a default-made record resets all of it and no field can be
// forgotten.
struct ZmTransfer {
    ZmCore zmcore{};

    // The pending-error slot: touched by the worker while it runs, by the
    // window only before and after.
    bool zmError = false;
    char zmErrorText[160] = {};

    // The sender's next read offset in the file, and its data phase.
    std::int32_t sendFilePos = 0;
    int sendPhase = 0;
    // The sender's block size: SEND_BLOCK unless the line lost data.
    int m_sendBlock = SEND_BLOCK;

    // What the receiver's ZRINIT asked of the sender's escaping.
    bool m_escapeTable[33] = {};
    std::uint32_t m_rxCaps = 0;
    std::uint32_t m_escapeCtl = 0;
    // The receiver offered CANFC32: our binary headers and subpackets carry
    // CRC-32, which a lost ZDLE before a frame end cannot join into one that
    // still checks.
    bool m_txCrc32 = false;
    std::int32_t m_retries = 0;

    bool m_isSender = false;
    // Deadline (on the line's clock) after which ReadWireChar gives up; 0: none.
    std::int64_t m_readDeadline = 0;
    // Longest wait for any one character, in ms; 0: only the limits above.
    int m_silenceMs = 0;
    // The receiver has read a header from the sender.
    bool m_senderHeard = false;
    // The receiver opens with its ZRINIT and says it again on silence, for a
    // sender that waits to be spoken to.
    bool m_speakFirst = false;
    // How long the last read that timed out waited, in ms.
    int m_waitedMs = 0;
    int m_recoveries = 0;
    // A ZRPOS asked for data from filePos and no ZDATA there has come yet.
    bool m_resendAsked = false;
    // When that ZRPOS went out, on the line's clock.
    std::int64_t m_resendAt = 0;
    // A CRC-16 subpacket just read holds, this far in, a frame end letter
    // and two bytes that check it: a lost ZDLE may have joined two
    // subpackets into one; -1 when it does not.
    std::int32_t m_joinOffset = -1;
    // The start of the first subpacket since which the receiver's position
    // may be three bytes ahead (a suspected join), and the file position of
    // the last suspected frame end; -1 when none.
    std::int32_t m_suspectFrom = -1;
    std::int32_t m_suspectEnd = -1;
    // Receiver: the file was received complete and committed. Sender: the
    // receiver confirmed the whole file (a ZRINIT after our ZEOF at its
    // length), so the end of the session cannot take it away.
    bool m_fileDone = false;
    bool m_transferFailed = false;
    bool m_cancelSent = false;
    // The subpacket being read is the ZFILE information, which gets no ZACK.
    bool m_infoSubpacket = false;
    // Why the transfer failed, for the failure message; empty when it did not.
    std::string m_failureText;
    // A refusal on the way that explains a later time-out, in words with its
    // code (the sender's file information could not be read); the failure
    // message tells it first.
    std::string m_firstCause;
    // Files the sender offered after the one taken, refused with ZSKIP.
    std::vector<std::string> m_skippedFiles;
    // Full path of the last file received complete.
    std::string m_receivedPath;
    // Why that file is not sound, when the receiver's check found it so.
    std::string m_receivedProblem;
};

class ZmSession : public ZmTransfer {
public:
    ZmSession() = default;
    ZmSession(const ZmSession&) = delete;
    ZmSession& operator=(const ZmSession&) = delete;

    // Starts a transfer in `state`: every value above back to its default,
    // and the transfer buffer (allocated at the first transfer and kept)
    // zero-filled. False when there is no buffer (zmcore.buf stays null).
    bool Reset(int state);

    // Records why the transfer failed; the first reason stays.
    void Fail(const std::string& reason);

    // The pending-error slot: the first error wins until a recovery point
    // empties it.
    void SetError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void ClearError();
    // Whether the pending error belongs to a family ("ZMD00", "ZMD01").
    bool ErrorIs(const char* family) const;

    // The running transfer's state; the window reads it while the worker
    // writes it, so it lives outside the record that is reset by assignment.
    std::atomic<int> zmState{0};

private:
    std::unique_ptr<std::uint8_t[]> m_buffer;
};
