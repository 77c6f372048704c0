// The two transfers' workers: the engine reset before each transfer, the
// worker loop that steps it to its end, and what the user learns of a failure.

#include "link/serial_port.h"
#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace {

void ResetCore(ZmCore& z) {
    std::free(z.buf);
    z.buf = static_cast<std::uint8_t*>(std::calloc(ZM_BUF_SIZE, 1));
    z.bufFill = z.buf;
    z.bufLimit = z.buf + ZM_BUF_SIZE;
    z.fileInfo = nullptr;
    z.blockLen = 0;
    z.filePos = 0;
    z.fileLength = 0;
    z.gotSpecial = false;
    z.hdrValid = false;
    z.moreData = false;
    z.hdrFormat = 0;
    z.hdrType = 0;
    std::memset(z.hdrData, 0, sizeof z.hdrData);
    z.curChar = 0;
}

ZmCore& Core() {
    if (zmcore == nullptr) {
        zmcore = static_cast<ZmCore*>(std::calloc(1, sizeof(ZmCore)));
    }
    return *zmcore;
}

// Asks for the highest priority the system grants; refused without rights,
// which is no failure.
void RaisePriority() {
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    if (param.sched_priority > 0) {
        (void)pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    }
}

} // namespace

void CSerialPort::Fail(const std::string& reason) {
    if (!m_transferFailed) {
        m_failureText = reason;
    }
    m_transferFailed = true;
}

bool CSerialPort::BeginSendTransfer(const char* name, std::int32_t length) {
    m_rxCaps = 0;
    m_escapeCtl = 0;
    m_retries = 0;
    ZmCore& z = Core();
    ResetCore(z);
    g_zmState.store(TX_START);
    g_sendFilePos = 0;
    g_sendPhase = 0;
    z.fileLength = length;
    std::memset(z.fileName, 0, sizeof z.fileName);
    g_zmError = false;
    g_zmErrorText[0] = '\0';
    m_isSender = true;
    m_transferFailed = false;
    m_cancelSent = false;
    m_failureText.clear();
    m_receivedPath.clear();
    m_readDeadline = 0;
    std::size_t n = name ? std::strlen(name) : 0;
    if (z.buf == nullptr || n >= sizeof z.fileName) {
        // The name would not fit the file information: refused before
        // anything goes on the line.
        Fail(z.buf == nullptr ? "Out of memory" : "The file name is too long");
        g_zmState.store(ZM_FAILED);
        return false;
    }
    std::memcpy(z.fileName, name, n);
    return true;
}

bool CSerialPort::BeginReceiveTransfer() {
    m_rxCaps = 0;
    m_escapeCtl = 0;
    m_retries = 0;
    ZmCore& z = Core();
    ResetCore(z);
    g_zmState.store(RX_AWAIT_HEADER);
    std::memset(z.fileName, 0, sizeof z.fileName);
    g_zmError = false;
    g_zmErrorText[0] = '\0';
    m_isSender = false;
    m_transferFailed = false;
    m_cancelSent = false;
    m_failureText.clear();
    m_receivedPath.clear();
    m_readDeadline = 0;
    m_recoveries = 0;
    m_fileDone = false;
    if (z.buf == nullptr) {
        Fail("Out of memory");
        g_zmState.store(ZM_FAILED);
        return false;
    }
    return true;
}

void CSerialPort::StartWorker(std::thread& slot, bool send) {
    WaitForWorker();
    m_resumed.store(false);
    slot = std::thread([this, send] {
        // Created suspended: nothing runs before the resume.
        m_resumed.wait(false);
        if (send) {
            RaisePriority();
            ZmodemSendThread();
        } else {
            ZmodemReceiveThread();
        }
    });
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
    m_resumed.store(true);
    m_resumed.notify_all();
}

void CSerialPort::WaitForWorker() {
    if (m_hSendThread.joinable()) {
        if (!m_resumed.load()) {
            // Never resumed: let it see a finished state and leave.
            g_zmState.store(ZM_FAILED);
            m_resumed.store(true);
            m_resumed.notify_all();
        }
        m_hSendThread.join();
    }
    if (m_hRecvThread.joinable()) {
        if (!m_resumed.load()) {
            g_zmState.store(ZM_FAILED);
            m_resumed.store(true);
            m_resumed.notify_all();
        }
        m_hRecvThread.join();
    }
}

void CSerialPort::RunWorker(bool send) {
    const std::thread::id self = std::this_thread::get_id();
    while (g_zmState.load() < ZM_DONE) {
        if (m_hActiveThread.load() != self) {
            std::this_thread::yield();
            continue;
        }
        int next = send ? SendStep() : ReceiveStep();
        if (next < ZM_DONE && LineGone()) {
            // A line that hung up brings nothing more.
            SetError("%s", ZMD009_TEXT);
            next = ZM_FAILED;
        }
        g_zmState.store(next);
    }
    if (g_zmState.load() == ZM_FAILED) {
        ReportEnd();
    }
}

void CSerialPort::ReportEnd() {
    if (!LineGone() && !m_cancelSent) {
        // The peer must not wait for a transfer that is over.
        SendCancel();
    }
    std::string text = "Transfer failed";
    if (!m_failureText.empty()) {
        text += ": " + m_failureText;
    } else if (g_zmError) {
        text += ": " + std::string(g_zmErrorText, strnlen(g_zmErrorText, 6));
    }
    m_ui->ShowMessage(text);
    m_ui->EnableMainWindow(true);
}

void CSerialPort::ZmodemSendThread() {
    RunWorker(true);
    Close();
    if (m_hSendFile >= 0) {
        ::close(m_hSendFile);
        m_hSendFile = -1;
    }
    std::free(zmcore->buf);
    zmcore->buf = nullptr;
}

void CSerialPort::ZmodemReceiveThread() {
    RunWorker(false);
    // A file that did not arrive complete leaves nothing behind.
    DiscardReceivedFile();
    Close();
    std::free(zmcore->buf);
    zmcore->buf = nullptr;
}
