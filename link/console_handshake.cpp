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

void CSerialPort::AbandonHandshake() {
    WaitForWorker();
    if (m_hSendFile >= 0) {
        ::close(m_hSendFile);
        m_hSendFile = -1;
    }
    Close();
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
}

bool CSerialPort::StartSend(const std::string& path, const std::string& name) {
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
    const auto length = static_cast<std::int32_t>(st.st_size);
    // A name the file information cannot carry is refused before the box is
    // rebooted for nothing.
    if (!BeginSendTransfer(name.c_str(), length)) {
        m_ui->ShowMessage("Transfer failed: " + FailureText());
        AbandonHandshake();
        return false;
    }
    if (!CreateSendWorker()) {
        AbandonHandshake();
        return false;
    }

    m_clock->SleepMs(10);
    for (char c : kRebootCommand) {
        Write(&c, 1);
    }
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
    m_ui->SetStatusText("Please reboot the settop box");
    if (!AwaitConsoleWord("Select", kSendIdlePolls, true)) {
        m_ui->ShowMessage("Send Failed");
        AbandonHandshake();
        return false;
    }
    Write("1", 1);
    if (!AwaitConsoleWord("send", kSendIdlePolls, false)) {
        m_ui->ShowMessage("Send Failed");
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
    Write("CPCH", 4);
    Write("CPCH", 4);
    m_ui->SetStatusText("Please Wait");
    m_clock->SleepMs(kBootPauseMs);
    Write("Press", 5);
    bool answered = false;
    for (int pass = 1;; ++pass) {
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
        for (int pass = 1;; ++pass) {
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
    if (!answered) {
        m_ui->ShowMessage("Fail");
        AbandonHandshake();
        return false;
    }
    Write("send", 4);
    BeginReceiveTransfer();
    ResumeWorker();
    return true;
}
