// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CSerialPort: the one serial port to the receiver, the handles of the
// transfer in progress and its session, and the line the ZMODEM engine
// (zmodem/) runs the transfers on; the two workers are in link/.

#include "link/link_clock.h"
#include "serial/serial_device.h"
#include "zmodem/transfer_ui.h"
#include "zmodem/zm_frames.h"
#include "zmodem/zm_line.h"
#include "zmodem/zm_receiver.h"
#include "zmodem/zm_sender.h"
#include "zmodem/zm_session.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

inline constexpr const char* PORT_SETTINGS = "115200,N,8,1";
// The status line after the user cancelled a handshake or a transfer.
inline constexpr const char* kCancelledText = "Transfer cancelled";

class CSerialPort : public ZmLine {
public:
    CSerialPort();
    // Does not close the port.
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // The port.
    bool Reopen(void* owner, const char* portName, const char* settings);
    bool Open(const char* portName, const char* settings);
    void Close();
    int Write(const void* bytes, std::size_t length);
    int Read(void* buffer, int maximum);
    int ReadByte();
    int ReadByteWithin(int ms);
    int PurgeInput();
    bool HasInput();

    // The engine's line.
    std::int64_t NowMs() override { return m_clock->NowMs(); }
    int ReadByteBefore(std::int64_t deadline) override { return ReadTimed(50, deadline); }
    std::span<const std::uint8_t> Buffered() override {
        return {m_in + m_inHead, m_inTail - m_inHead};
    }
    void Consume(std::size_t n) override { m_inHead += n; }
    bool InputArrived() override;
    void WriteAll(const std::uint8_t* bytes, std::size_t length) override;
    void Purge() override { PurgeInput(); }
    bool Gone() const override { return m_dead.load() || m_aborted.load(); }

    // The transfers with the receiver's console handshake, on the port
    // Reopen opened. They run the handshake on the calling thread and start
    // the worker once it succeeded; on any failure the user is told, the
    // worker is dropped, the port closed, the progress set to 0 and the main
    // window enabled again. `path` is the file to send, `name` its name
    // without folder.
    bool StartSend(const std::string& path, const std::string& name);
    bool StartReceive();
    // The same transfers with the handshake on the worker, so that the
    // calling thread stays free (the window keeps painting and takes
    // Cancel): the caller only opens the file and starts the worker, which
    // runs the same handshake, byte for byte and wait for wait, and then the
    // transfer. A handshake that fails there is told and ends as above, in
    // the state ZM_FAILED. False when the worker did not start.
    bool StartSendInBackground(const std::string& path, const std::string& name);
    bool StartReceiveInBackground();
    // True while the worker runs the handshake of a background start.
    bool InHandshake() const { return m_inHandshake.load(); }

    // The user ends the handshake or the transfer under way (another thread
    // may call it; nothing happens when no worker runs). Every wait ends at
    // once; the worker sends the engine's cancel sequence to the peer, drops
    // a file it was receiving (a file of that name from before stays as it
    // was), closes the port, says kCancelledText on the status line without
    // a message box, sets the progress to 0 and enables the window again.
    void Cancel();
    // The last transfer ended because of Cancel.
    bool WasCancelled() const { return m_cancelled.load(); }

    // The transfers' workers. A worker is created suspended and runs once
    // resumed; WaitForWorker joins it (one never resumed leaves without a
    // step and without a word).
    // False (and the state ZM_FAILED) when the transfer cannot start, such as
    // for a name of 80 bytes or more.
    bool BeginSendTransfer(const char* name, std::int32_t length);
    // speakFirst: see ZmReceiver::Begin.
    bool BeginReceiveTransfer(bool speakFirst = false);
    bool CreateSendWorker();
    bool CreateReceiveWorker();
    void ResumeWorker();
    void WaitForWorker();
    // From the resume until the worker's last step (its thread may still be
    // joinable after it).
    bool WorkerBusy() const { return m_workerBusy.load(); }
    void ZmodemSendThread();
    void ZmodemReceiveThread();

    // The engine, working on this port's line and session.
    ZmFrames& Frames() { return m_frames; }
    ZmSender& Sender() { return m_sender; }
    ZmReceiver& Receiver() { return m_receiver; }

    // Our additions around the port and the engine.
    void SetUi(TransferUi* ui);
    TransferUi& Ui() { return *m_ui; }
    void SetClock(LinkClock* clock) { m_clock = clock ? clock : &SystemClock(); }
    // Where received files go; empty: the current directory.
    void SetReceiveDir(const std::string& dir) { m_receiver.SetReceiveDir(dir); }
    // True when the line reported hang-up or an I/O error since it opened.
    bool IsDead() const { return m_dead.load(); }
    // Makes every wait end at once, as on a dead line (another thread may call it).
    void Abort() { m_aborted.store(true); }
    // The same, with why, for the failure message ("Nothing moved on the line
    // for 60 seconds").
    void Abort(const std::string& why) {
        if (!m_aborted.load()) {
            m_abortReason = why;
        }
        Abort();
    }
    // The same for a transfer found stalled: whoever found it has told the
    // user, so the worker ends without a failure message of its own.
    void AbortStalled() {
        m_stalled.store(true);
        m_aborted.store(true);
    }
    // Ends the running transfer, if any, and joins its worker. The worker's
    // requests to the user must not need the calling thread meanwhile.
    void EndTransferNow() {
        Abort();
        WaitForWorker();
    }
    // The check a file received complete gets (see ZmReceiver::SetFileCheck);
    // set before the transfer starts.
    void SetReceivedFileCheck(ZmReceiver::FileCheck check) {
        m_receiver.SetFileCheck(std::move(check));
    }
    // Why the file received complete is not sound; empty when it is (or
    // when no check was set).
    const std::string& ReceivedProblem() const { return m_session.m_receivedProblem; }
    // Waits up to ms for the running transfer to reach its end (a state of
    // ZM_DONE or above) and its worker to finish, waking the moment it has;
    // true when it has.
    bool WaitForEnd(int ms);
    // Grows with every byte read from or taken by the line.
    std::uint64_t LineActivity() const { return m_activity.load(); }
    // Full path of the last file received complete in the running transfer.
    const std::string& ReceivedPath() const { return m_session.m_receivedPath; }
    // Files the sender offered after the one received, refused.
    const std::vector<std::string>& SkippedFiles() const { return m_session.m_skippedFiles; }
    // Why the last transfer failed, for the failure message; empty when it did not.
    const std::string& FailureText() const { return m_session.m_failureText; }
    LinkClock& Clock() { return *m_clock; }
    // The transfer in progress (or the last one).
    ZmSession& Session() { return m_session; }

    // Members of the port and of the transfer in progress.
    int m_hSendFile = -1;
    int m_hRecvFile = -1;
    serial::Device* m_hPort = nullptr;
    std::thread m_hSendThread;
    std::thread m_hRecvThread;
    std::atomic<std::thread::id> m_hActiveThread{};

private:
    // One byte within `polls` polls of 10 ms, ending early at `deadline`
    // (0: none).
    int ReadTimed(int polls, std::int64_t deadline);
    int TakeBuffered();
    bool FillInput();
    void MarkDead();
    void RunWorker(bool send);
    // The worker's last act: the port closed, the window told, a waiter woken.
    void EndWorker();
    void StartWorker(std::thread& slot, bool send);
    void ReportEnd();
    // Reads until `word` went by in a row, or until `idleBudget` polls of
    // 10 ms brought nothing; with pressZ it types "z" at every idle poll
    // while no part of the word has been seen, and pauses 1 ms.
    bool AwaitConsoleWord(const char* word, int idleBudget, bool pressZ);
    // The console steps of each handshake, after the worker was made; false
    // (after the failure message, none when cancelled) when the box did not
    // answer.
    bool SendHandshake();
    bool ReceiveHandshake();
    // Opens the file to send and checks that a transfer of it can start;
    // false after telling the user and abandoning the handshake.
    bool PrepareSend(const std::string& path, const std::string& name, std::int32_t* length);
    // The end of a failed or cancelled handshake: the send file and the port
    // closed, progress 0, the window enabled. AbandonHandshake joins a worker
    // that never ran first (not on the worker itself).
    void EndHandshake();
    void AbandonHandshake();
    // After a cancel: the sequence to the peer (though every wait ended) and
    // what the user sees.
    void EndCancelled();

    TransferUi* m_ui;
    LinkClock* m_clock;
    std::string m_portName;
    std::atomic<bool> m_dead{false};
    std::atomic<bool> m_aborted{false};
    std::atomic<std::uint64_t> m_activity{0};
    std::atomic<bool> m_resumed{false};
    std::atomic<bool> m_discarded{false};
    std::atomic<bool> m_workerBusy{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_inHandshake{false};
    // The worker's handshake of a background start, run before its transfer;
    // empty for a worker started after the handshake. True when it succeeded.
    std::function<bool()> m_handshake;
    // Why the line was ended from outside, for the failure message.
    std::string m_abortReason;
    // Lets the cancel sequence out on a line whose waits were all ended.
    bool m_writingCancel = false;
    // Signalled by the worker once its transfer has ended.
    std::mutex m_endLock;
    std::condition_variable m_ended;
    ZmSession m_session;
    ZmFrames m_frames{*this, m_session};
    ZmSender m_sender{m_frames, m_hSendFile};
    ZmReceiver m_receiver{m_frames, m_hRecvFile};

    static constexpr std::size_t kInSize = 16384;
    std::uint8_t m_in[kInSize];
    std::size_t m_inHead = 0;
    std::size_t m_inTail = 0;
};

extern CSerialPort theSerialPort;

// Resolves a port name: "COMn" is the path in LUMETRA_COMn when set, else
// /dev/ttyS(n-1); anything else is taken as a device path.
std::string SerialDevicePath(const std::string& portName);
