// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZmReceiver: the receiving side of a transfer, one step at a time. It answers
// the sender, takes the file information, asks for and takes the data into a
// temporary file that replaces the named one only once it is complete.

#include "zmodem/transfer_ui.h"
#include "zmodem/zm_frames.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZmReceiver {
public:
    // `recvFile` is the owner's handle of the file being received.
    ZmReceiver(ZmFrames& frames, int& recvFile)
        : m_frames(frames), m_session(frames.Session()), m_hRecvFile(recvFile) {}
    ZmReceiver(const ZmReceiver&) = delete;
    ZmReceiver& operator=(const ZmReceiver&) = delete;

    void SetUi(TransferUi* ui) { m_ui = ui ? ui : &SilentTransferUi(); }
    // Where received files go; empty: the current directory.
    void SetReceiveDir(const std::string& dir) { m_recvDir = dir; }
    // Judges a file once it arrived complete, before it takes its name:
    // empty when it is sound, else the reason (naming the file as shownAs),
    // which the user is told before the completion message and which stays
    // in the session; the file is then kept under DamagedPathFor its name.
    // None: every complete file is taken as it is.
    using FileCheck =
        std::function<std::string(const std::string& readFrom, const std::string& shownAs)>;
    void SetFileCheck(FileCheck check) { m_fileCheck = std::move(check); }

    // Starts a transfer on a fresh session; false (and the state ZM_FAILED)
    // when it cannot start. With speakFirst the receiver opens with its
    // ZRINIT and says it again every ZM_SILENCE_MS until the sender speaks,
    // for a peer already in ZMODEM; after the box's console handshake it
    // waits for the sender, as the box's console would read our bytes first.
    bool Begin(bool speakFirst = false);

    // One step from the session's state; returns the next state.
    int ReceiveStep();
    int ReadFileInfo();
    int AwaitZdata();
    int ReceiveData();
    void WriteReceivedData(int count);
    int FinishReceive();

    // A file that did not arrive complete leaves nothing behind.
    void DiscardReceivedFile();

private:
    int Step();
    void SendZrinit();
    // Asks for the data from pos (ZRPOS), or from before it when data since
    // a suspected join is not to be trusted; the position goes back with it.
    void AskFrom(std::int32_t pos);
    // Judges the subpacket just read, which began at start.
    void NoteJoin(std::int32_t start);
    // Reads the sender's "OO", answering a ZFIN sent again on the way.
    void AwaitOverAndOut();
    int CountRecovery();
    bool CreateReceivedFile();
    bool CommitReceivedFile();
    // Writes the data held back to the file; false when it could not.
    bool FlushReceivedData();
    bool ValidReceivedName(const char* name) const;

    ZmFrames& m_frames;
    ZmSession& m_session;
    int& m_hRecvFile;
    TransferUi* m_ui = &SilentTransferUi();
    std::string m_recvDir;
    FileCheck m_fileCheck;
    std::string m_tempPath;
    // Why the received file could not be created, written or put in place,
    // with the system's reason; and the errno of the last failed write.
    std::string m_fileFailure;
    int m_writeError = 0;
    // The received file's name in the receive folder, and the file a rename
    // puts the data in: the same, or the target when the name is a link.
    std::string m_finalPath;
    std::string m_targetPath;
    // Received data not yet written, and where in the file it goes: the file
    // is written in large pieces rather than once per subpacket.
    std::vector<std::uint8_t> m_unwritten;
    std::int64_t m_unwrittenAt = 0;
};
