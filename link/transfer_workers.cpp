// SPDX-License-Identifier: GPL-3.0-or-later
// The two transfers' workers: the start of each transfer on a fresh session, the
// worker loop that steps it to its end, and what the user learns of a failure.

#include "link/serial_port.h"
#include "zmodem/error_words.h"
#include "zmodem/zm_defs.h"

#include <chrono>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace {

// Puts the send worker at the top of the time-sharing class (nice -20, this
// thread only), ahead of every ordinary thread while it streams; refused
// without the right to, which is no failure. Not a real-time class: the
// kernel workers that carry a terminal's bytes on run in the ordinary
// class, and a real-time writer outranks them, so its stream stalls while
// the bytes it wrote wait behind it.
void RaisePriority() {
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -20);
}

} // namespace

bool CSerialPort::BeginSendTransfer(const char* name, std::int32_t length) {
    return m_sender.Begin(name, length);
}

bool CSerialPort::BeginReceiveTransfer(bool speakFirst) {
    return m_receiver.Begin(speakFirst);
}

void CSerialPort::StartWorker(std::thread& slot, bool send) {
    WaitForWorker();
    m_resumed.store(false);
    m_discarded.store(false);
    try {
        slot = std::thread([this, send] {
            // Created suspended: nothing runs before the resume, and a
            // worker dropped before it leaves at once.
            m_resumed.wait(false);
            if (m_discarded.load()) {
                return;
            }
            if (m_handshake) {
                m_inHandshake.store(true);
                const bool answered = m_handshake();
                m_handshake = nullptr;
                m_inHandshake.store(false);
                if (!answered) {
                    m_session.zmState.store(ZM_FAILED);
                    EndHandshake();
                    EndWorker();
                    return;
                }
            }
            if (send) {
                RaisePriority();
                ZmodemSendThread();
            } else {
                ZmodemReceiveThread();
            }
            EndWorker();
        });
    } catch (const std::system_error&) {
        // No thread for the worker: the caller reports it.
    }
}

bool CSerialPort::CreateSendWorker() {
    StartWorker(m_hSendThread, true);
    return m_hSendThread.joinable();
}

bool CSerialPort::CreateReceiveWorker() {
    StartWorker(m_hRecvThread, false);
    return m_hRecvThread.joinable();
}

void CSerialPort::ResumeWorker() {
    if (m_hSendThread.joinable()) {
        m_hActiveThread.store(m_hSendThread.get_id());
    } else if (m_hRecvThread.joinable()) {
        m_hActiveThread.store(m_hRecvThread.get_id());
    }
    m_workerBusy.store(true);
    m_resumed.store(true);
    m_resumed.notify_all();
}

void CSerialPort::WaitForWorker() {
    for (std::thread* worker : {&m_hSendThread, &m_hRecvThread}) {
        if (!worker->joinable()) {
            continue;
        }
        if (!m_resumed.load()) {
            // Never resumed: it leaves without a step.
            m_session.zmState.store(ZM_FAILED);
            m_discarded.store(true);
            m_resumed.store(true);
            m_resumed.notify_all();
        }
        worker->join();
    }
}

void CSerialPort::RunWorker(bool send) {
    const std::thread::id self = std::this_thread::get_id();
    while (m_session.zmState.load() < ZM_DONE) {
        if (m_hActiveThread.load() != self) {
            std::this_thread::yield();
            continue;
        }
        int next = send ? m_sender.SendStep() : m_receiver.ReceiveStep();
        if (next < ZM_DONE && Gone() && !m_session.m_fileDone) {
            // A line that hung up brings nothing more. (A file already
            // complete is the engine's to finish: it stays a success.)
            m_session.SetError("%s", ZMD009_TEXT);
            next = ZM_FAILED;
        }
        m_session.zmState.store(next);
    }
    if (m_session.zmState.load() == ZM_FAILED) {
        ReportEnd();
    }
}

void CSerialPort::EndWorker() {
    m_workerBusy.store(false);
    m_ui->WorkerEnded();
    {
        // Taken so that a waiter between its check and its wait cannot miss
        // the signal.
        std::lock_guard<std::mutex> lock(m_endLock);
    }
    // Only now, with nothing left to do but leave: a waiter woken earlier
    // would only go to sleep again in the join.
    m_ended.notify_all();
}

void CSerialPort::Cancel() {
    if (!m_workerBusy.load()) {
        return;
    }
    m_cancelled.store(true);
    m_aborted.store(true);
}

void CSerialPort::EndCancelled() {
    if (!m_dead.load()) {
        m_writingCancel = true;
        m_frames.SendCancel();
        m_writingCancel = false;
    }
    m_ui->SetStatusText(kCancelledText);
}

bool CSerialPort::WaitForEnd(int ms) {
    std::unique_lock<std::mutex> lock(m_endLock);
    return m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] {
        return m_session.zmState.load() >= ZM_DONE && !m_workerBusy.load();
    });
}

void CSerialPort::ReportEnd() {
    if (m_cancelled.load()) {
        EndCancelled();
        m_ui->SetProgress(0);
        m_ui->EnableMainWindow(true);
        return;
    }
    if (!Gone() && !m_session.m_cancelSent) {
        // The peer must not wait for a transfer that is over.
        m_frames.SendCancel();
    }
    std::string why = FailureInWords(m_session);
    if (m_session.m_failureText.empty() && m_session.ErrorIs(ZMD_RECOVERABLE) && Gone()) {
        // The engine only saw its reads end: the port knows why.
        const std::string code(m_session.zmErrorText, strnlen(m_session.zmErrorText, 6));
        const std::string cut = m_dead.load()            ? "The line was cut"
                                : !m_abortReason.empty() ? m_abortReason
                                                         : "The line was closed";
        why = m_session.m_firstCause.empty()
                  ? cut + " (" + code + ")"
                  : m_session.m_firstCause + ". " + cut + " (" + code + ")";
    }
    std::string text = "Transfer failed";
    if (!why.empty()) {
        text += ": " + why;
    }
    if (!m_stalled.load()) {
        m_ui->ShowMessage(text);
    }
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
}

void CSerialPort::ZmodemSendThread() {
    RunWorker(true);
    Close();
    if (m_hSendFile >= 0) {
        ::close(m_hSendFile);
        m_hSendFile = -1;
    }
}

void CSerialPort::ZmodemReceiveThread() {
    RunWorker(false);
    // A file that did not arrive complete leaves nothing behind.
    m_receiver.DiscardReceivedFile();
    Close();
}
