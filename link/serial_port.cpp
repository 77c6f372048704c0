// SPDX-License-Identifier: GPL-3.0-or-later
// The port half of CSerialPort: open, close, writes that finish, and reads
// that take a byte the moment it arrives while keeping the polling budgets;
// the engine's line on top of them.

#include "link/serial_port.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Moves bytes between a serial device and the transfer engine, with waits bounded by a clock.
// Input goes from the device through FillInput into one buffer, whose unread part lies between
// m_inHead and m_inTail, and every reader takes it from there. Output goes straight to the device
// in Write. A hang-up sets m_dead, another thread may set m_aborted, and either one ends the timed
// reads; a successful Open clears both. Open does not close an earlier device, so Reopen calls
// Close first.
CSerialPort theSerialPort;

namespace {

// A write that makes no progress for this long on a line that stays open
// counts as failed, so a stuck line cannot hold the worker for ever.
constexpr int kWriteStallMs = 5000;

} // namespace

std::string SerialDevicePath(const std::string& portName) {
    // Just four characters ending in 1 to 9 match: COM3 gives /dev/ttyS2, while COM10 is passed on
    // as a device path. A variable that is set but empty counts as unset.
    if (portName.size() == 4 && portName.compare(0, 3, "COM") == 0 && portName[3] >= '1' &&
        portName[3] <= '9') {
        std::string var = "LUMETRA_" + portName;
        if (const char* env = std::getenv(var.c_str()); env != nullptr && *env != '\0') {
            return env;
        }
        return "/dev/ttyS" + std::to_string(portName[3] - '1');
    }
    return portName;
}

CSerialPort::CSerialPort() : m_ui(&SilentTransferUi()), m_clock(&SystemClock()) {}

// Null selects the silent UI, so m_ui can be used without a check; sender and receiver are
// switched along with it.
void CSerialPort::SetUi(TransferUi* ui) {
    m_ui = ui ? ui : &SilentTransferUi();
    m_sender.SetUi(m_ui);
    m_receiver.SetUi(m_ui);
}

CSerialPort::~CSerialPort() {
    // Threads still joinable at the end of the run are left to the system.
    if (m_hSendThread.joinable()) {
        // Destroying a std::thread that is still joinable would call std::terminate.
        m_hSendThread.detach();
    }
    if (m_hRecvThread.joinable()) {
        m_hRecvThread.detach();
    }
}

bool CSerialPort::Reopen(void* /*owner*/, const char* portName, const char* settings) {
    Close();
    return Open(portName, settings);
}

bool CSerialPort::Open(const char* portName, const char* settings) {
    std::string name = portName ? portName : "";
    serial::Settings s;
    if (!serial::ParseSettings(settings, &s)) {
        // Settings that do not parse are replaced by the defaults, dropping whatever the parser
        // had filled in; the open still goes ahead.
        s = serial::Settings{};
    }
    serial::Device* device = nullptr;
    std::string path = SerialDevicePath(name);
    if (path.empty() || serial::Open(path.c_str(), s, &device) != serial::Status::Ok) {
        m_ui->ShowMessage(name + " Port Open Error!");
        return false;
    }
    m_hPort = device;
    m_portName = name;
    // What the last line left behind must go: a flag still set would make Gone() true and end the
    // new transfer's waits at once.
    m_inHead = m_inTail = 0;
    m_dead.store(false);
    m_abortReason.clear();
    m_aborted.store(false);
    m_stalled.store(false);
    m_cancelled.store(false);
    return true;
}

// May be called repeatedly. The flags are left alone, so IsDead and WasCancelled still answer
// after the close.
void CSerialPort::Close() {
    if (m_hPort == nullptr) {
        return;
    }
    serial::Close(m_hPort);
    m_hPort = nullptr;
    m_inHead = m_inTail = 0;
}

void CSerialPort::MarkDead() {
    m_dead.store(true);
}

// Returns 0 only without an open port. A 1 does not prove delivery: a hang-up, an abort, a stall
// or a refusal also ends in 1 with bytes unsent.
int CSerialPort::Write(const void* bytes, std::size_t length) {
    if (m_hPort == nullptr) {
        return 0;
    }
    if (bytes == nullptr) {
        return 1;
    }
    if (length == 0) {
        length = std::strlen(static_cast<const char*>(bytes));
    }
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    std::int64_t stallSince = -1;
    // An abort stops ordinary writes, but m_writingCancel lets the cancel sequence through; a dead
    // line stops both.
    while (length > 0 && !m_dead.load() && (m_writingCancel || !m_aborted.load())) {
        std::size_t put = 0;
        serial::Status st = serial::Write(m_hPort, p, length, &put);
        if (st == serial::Status::Ok && put > 0) {
            p += put;
            length -= put;
            m_activity.fetch_add(put, std::memory_order_relaxed);
            // Any progress restarts the stall time, so a slow but moving write may take longer
            // than kWriteStallMs in total.
            stallSince = -1;
            continue;
        }
        if (st == serial::Status::HungUp) {
            MarkDead();
            break;
        }
        if (st != serial::Status::Ok && st != serial::Status::WouldBlock) {
            // Any other refusal: the bytes are lost, as on the original
            // port, and the caller carries on.
            break;
        }
        std::int64_t now = m_clock->NowMs();
        if (stallSince < 0) {
            stallSince = now;
        } else if (now - stallSince >= kWriteStallMs) {
            break;
        }
        bool ready = false;
        int left = static_cast<int>(kWriteStallMs - (now - stallSince));
        // Waiting in slices of at most 50 ms lets the loop notice an abort soon. After 4970 ms of
        // stall only the remaining 30 ms are waited.
        if (m_clock->Wait(m_hPort, true, left < 50 ? left : 50, &ready) == serial::Status::HungUp) {
            MarkDead();
            break;
        }
    }
    return 1;
}

bool CSerialPort::FillInput() {
    if (m_hPort == nullptr || m_dead.load()) {
        return false;
    }
    // Once everything is taken, both indexes return to 0, so the next read has the whole buffer to
    // fill.
    if (m_inHead == m_inTail) {
        m_inHead = m_inTail = 0;
    }
    if (m_inTail == kInSize) {
        return true;
    }
    std::size_t got = 0;
    serial::Status st = serial::Read(m_hPort, m_in + m_inTail, kInSize - m_inTail, &got);
    if (st == serial::Status::HungUp || st == serial::Status::OsError) {
        MarkDead();
        return false;
    }
    m_inTail += got;
    m_activity.fetch_add(got, std::memory_order_relaxed);
    return got > 0;
}

int CSerialPort::TakeBuffered() {
    if (m_inHead == m_inTail && !FillInput()) {
        return -1;
    }
    if (m_inHead == m_inTail) {
        return -1;
    }
    // The buffer is unsigned, so a byte 0xFF comes back as 255 and cannot be mistaken for the -1
    // of no input.
    return m_in[m_inHead++];
}

// Copies what is there without waiting on the clock and stops at the first refill that brings
// nothing, so the count may be below maximum. With 5000 bytes buffered and a maximum of 1024, 3976
// stay for the next call.
int CSerialPort::Read(void* buffer, int maximum) {
    if (m_hPort == nullptr || buffer == nullptr || maximum <= 0) {
        return 0;
    }
    auto* out = static_cast<std::uint8_t*>(buffer);
    int done = 0;
    while (done < maximum) {
        if (m_inHead == m_inTail && !FillInput()) {
            break;
        }
        std::size_t n = m_inTail - m_inHead;
        if (n > static_cast<std::size_t>(maximum - done)) {
            n = static_cast<std::size_t>(maximum - done);
        }
        std::memcpy(out + done, m_in + m_inHead, n);
        m_inHead += n;
        done += static_cast<int>(n);
    }
    return done;
}

// A byte already at hand is returned even when the deadline has passed or the line was aborted;
// only the waiting depends on those.
int CSerialPort::ReadTimed(int polls, std::int64_t deadline) {
    if (m_hPort == nullptr) {
        return -1;
    }
    int c = TakeBuffered();
    if (c >= 0 || polls <= 0 || Gone()) {
        return c;
    }
    const std::int64_t end = m_clock->NowMs() + static_cast<std::int64_t>(polls) * 10;
    for (;;) {
        std::int64_t now = m_clock->NowMs();
        std::int64_t left = end - now;
        // The deadline is a point on the NowMs scale, not a duration. At 10000 with 50 polls the
        // end is 10500; a deadline of 10200 cuts the wait to 200 ms.
        if (deadline > 0 && deadline - now < left) {
            left = deadline - now;
        }
        if (left <= 0 || Gone()) {
            return -1;
        }
        bool ready = false;
        serial::Status st = m_clock->Wait(m_hPort, false, static_cast<int>(left), &ready);
        if (st == serial::Status::HungUp || st == serial::Status::OsError ||
            st == serial::Status::BadArgument) {
            // A hang-up may still leave bytes queued; take them first.
            c = TakeBuffered();
            // Must follow TakeBuffered, since FillInput refuses to read a line marked dead. Bytes
            // fetched along with this one stay in the buffer for later calls.
            MarkDead();
            return c;
        }
        // The ready flag is not consulted: each wait is followed by an attempt to read, and an
        // empty one goes round again with the time left.
        c = TakeBuffered();
        if (c >= 0) {
            return c;
        }
    }
}

// The running transfer's read deadline holds for the port's own reads too.
int CSerialPort::ReadByte() {
    return ReadTimed(50, m_session.m_readDeadline);
}

int CSerialPort::ReadByteWithin(int ms) {
    // The division rounds down to whole polls: 25 ms becomes 20, and anything under 10 ms does not
    // wait at all.
    return ReadTimed(ms / 10, m_session.m_readDeadline);
}

// Drops both the bytes already buffered here and those queued in the device; clearing just one
// would let stale input through.
int CSerialPort::PurgeInput() {
    m_inHead = m_inTail = 0;
    if (m_hPort != nullptr && serial::PurgeInput(m_hPort) == serial::Status::HungUp) {
        MarkDead();
    }
    return 0;
}

bool CSerialPort::HasInput() {
    if (m_hPort == nullptr) {
        return false;
    }
    if (m_inHead != m_inTail) {
        return true;
    }
    std::size_t n = 0;
    serial::Status st = serial::QueuedInput(m_hPort, &n);
    if (st == serial::Status::HungUp) {
        MarkDead();
        return false;
    }
    return n > 0;
}

// Unlike HasInput, which only asks the device for its count, this also pulls the bytes in, so that
// Buffered() can show them.
bool CSerialPort::InputArrived() {
    return m_inHead != m_inTail || (HasInput() && FillInput() && m_inHead != m_inTail);
}

void CSerialPort::WriteAll(const std::uint8_t* bytes, std::size_t length) {
    // Write takes a length of 0 as text up to its NUL; here it is nothing.
    if (length > 0) {
        Write(bytes, length);
    }
}
