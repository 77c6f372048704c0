// SPDX-License-Identifier: GPL-3.0-or-later
// The two transfers with the receiver's console: the keystrokes that steer
// the box's boot menu into receiving or sending, run on the calling thread,
// and then the worker that moves the file with ZMODEM.

#include "link/serial_port.h"

#include "zmodem/zm_core.h"

#include <cstdint>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Idle polls of 10 ms the box may stay silent in each wait of the send
// handshake (for "Select", then for "send").
constexpr int kSendIdlePolls = 1000;
// The receive handshake: the box's time to boot after "CPCH", the passes
// that wait for its 'z', and the reads that wait for its '1'.
constexpr int kBootPauseMs = 2000;
constexpr int kPressPasses = 500;
constexpr int kSelectReads = 100;

constexpr std::string_view kRebootCommand = "REBOOT";

// How many leading characters of a word have been seen in a row. A byte
// that is not the next one starts the count over and is not tried as the
// word's first character.
class WordMatcher {
public:
    explicit WordMatcher(const char* word) : m_word(word) {}
    // True when the byte completes the word.
    bool Feed(int c) {
        if (c == static_cast<unsigned char>(m_word[m_seen])) {
            ++m_seen;
            return m_word[m_seen] == '\0';
        }
        m_seen = 0;
        return false;
    }
    int Seen() const { return m_seen; }

private:
    const char* m_word;
    int m_seen = 0;
};

} // namespace

bool CSerialPort::AwaitConsoleWord(const char* word, int idleBudget, bool pressZ) {
    WordMatcher matcher(word);
    int idle = 0;
    for (;;) {
        if (m_cancelled.load()) {
            return false;
        }
        int c = ReadByteWithin(10);
        if (c >= 0) {
            if (matcher.Feed(c)) {
                return true;
            }
            continue;
        }
        if (pressZ) {
            if (matcher.Seen() == 0) {
                Write("z", 1);
            }
            m_clock->SleepMs(1);
        }
        if (++idle >= idleBudget) {
            return false;
        }
    }
}

void CSerialPort::EndHandshake() {
    if (m_hSendFile >= 0) {
        ::close(m_hSendFile);
        m_hSendFile = -1;
    }
    if (m_cancelled.load()) {
        EndCancelled();
    }
    Close();
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
}

void CSerialPort::AbandonHandshake() {
    WaitForWorker();
    EndHandshake();
}

bool CSerialPort::PrepareSend(const std::string& path, const std::string& name,
                              std::int32_t* length) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX) {
        if (fd >= 0) {
            ::close(fd);
        }
        m_ui->ShowMessage("Cannot open the file.");
        AbandonHandshake();
        return false;
    }
    m_hSendFile = fd;
    *length = static_cast<std::int32_t>(st.st_size);
    // A name the file information cannot carry is refused before the box is
    // rebooted for nothing.
    if (!BeginSendTransfer(name.c_str(), *length)) {
        m_ui->ShowMessage("Transfer failed: " + FailureText());
        AbandonHandshake();
        return false;
    }
    return true;
}

bool CSerialPort::SendHandshake() {
    m_clock->SleepMs(10);
    for (char c : kRebootCommand) {
        Write(&c, 1);
    }
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
    m_ui->SetStatusText("Please reboot the settop box");
    bool answered = AwaitConsoleWord("Select", kSendIdlePolls, true);
    if (answered) {
        Write("1", 1);
        answered = AwaitConsoleWord("send", kSendIdlePolls, false);
    }
    if (!answered && !m_cancelled.load()) {
        m_ui->ShowMessage("Send Failed");
    }
    return answered && !m_cancelled.load();
}

bool CSerialPort::ReceiveHandshake() {
    Write("CPCH", 4);
    Write("CPCH", 4);
    m_ui->SetStatusText("Please Wait");
    m_clock->SleepMsUnless(kBootPauseMs, m_cancelled);
    Write("Press", 5);
    bool answered = false;
    for (int pass = 1; !m_cancelled.load(); ++pass) {
        int c = ReadByte();
        Write("Press", 5);
        m_clock->SleepMs(1);
        if (pass == kPressPasses) {
            break;
        }
        if (c == 'z') {
            answered = true;
            break;
        }
    }
    if (answered) {
        Write("Select", 6);
        answered = false;
        for (int pass = 1; !m_cancelled.load(); ++pass) {
            int c = ReadByte();
            if (pass == kSelectReads) {
                break;
            }
            if (c == '1') {
                answered = true;
                break;
            }
        }
    }
    if (m_cancelled.load()) {
        return false;
    }
    if (!answered) {
        m_ui->ShowMessage("Fail");
        return false;
    }
    Write("send", 4);
    return true;
}

bool CSerialPort::StartSend(const std::string& path, const std::string& name) {
    std::int32_t length = 0;
    if (!PrepareSend(path, name, &length)) {
        return false;
    }
    if (!CreateSendWorker() || !SendHandshake()) {
        AbandonHandshake();
        return false;
    }
    // A fresh session: nothing of the handshake is left in it.
    BeginSendTransfer(name.c_str(), length);
    ResumeWorker();
    return true;
}

bool CSerialPort::StartReceive() {
    if (!BeginReceiveTransfer() || !CreateReceiveWorker()) {
        m_ui->ShowMessage("ZmodemReceiveThread Create Fail");
        AbandonHandshake();
        return false;
    }
    if (!ReceiveHandshake()) {
        AbandonHandshake();
        return false;
    }
    BeginReceiveTransfer();
    ResumeWorker();
    return true;
}

bool CSerialPort::StartSendInBackground(const std::string& path, const std::string& name) {
    // The last worker is gone before its handshake slot is filled again.
    WaitForWorker();
    std::int32_t length = 0;
    if (!PrepareSend(path, name, &length)) {
        return false;
    }
    m_handshake = [this, name, length] {
        if (!SendHandshake()) {
            return false;
        }
        BeginSendTransfer(name.c_str(), length);
        return true;
    };
    if (!CreateSendWorker()) {
        m_handshake = nullptr;
        AbandonHandshake();
        return false;
    }
    ResumeWorker();
    return true;
}

bool CSerialPort::StartReceiveInBackground() {
    WaitForWorker();
    m_handshake = [this] {
        if (!ReceiveHandshake()) {
            return false;
        }
        BeginReceiveTransfer();
        return true;
    };
    if (!BeginReceiveTransfer() || !CreateReceiveWorker()) {
        m_handshake = nullptr;
        m_ui->ShowMessage("ZmodemReceiveThread Create Fail");
        AbandonHandshake();
        return false;
    }
    ResumeWorker();
    return true;
}
