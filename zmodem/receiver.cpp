// The receiver: answer the sender, take the file information, request and
// take the data, finish.

#include "zmodem/zm_receiver.h"

#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

#include <cstring>

namespace {

std::int32_t HeaderPos(const ZmCore& z) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(z.hdrData[0]) |
                                     (static_cast<std::uint32_t>(z.hdrData[1]) << 8) |
                                     (static_cast<std::uint32_t>(z.hdrData[2]) << 16) |
                                     (static_cast<std::uint32_t>(z.hdrData[3]) << 24));
}

} // namespace

bool ZmReceiver::Begin() {
    if (!m_session.Reset(RX_AWAIT_HEADER)) {
        m_session.Fail("Out of memory");
        m_session.zmState.store(ZM_FAILED);
        return false;
    }
    return true;
}

int ZmReceiver::CountRecovery() {
    // Recoveries that bring no new byte cannot go on for ever.
    return ++m_session.m_recoveries > ZM_RX_RECOVERY_LIMIT ? ZM_FAILED : 0;
}

int ZmReceiver::ReceiveStep() {
    // Once the sender has spoken, it answers at once and streams without a
    // pause; silence then means that what it or we sent was lost (a request,
    // a frame end, the XON that releases a sender paused by flow control),
    // and both sides would wait for ever. The read then fails as a time-out
    // and is recovered as such.
    m_session.m_silenceMs = m_session.m_senderHeard ? ZM_SILENCE_MS : 0;
    const int next = Step();
    m_session.m_silenceMs = 0;
    return next;
}

int ZmReceiver::Step() {
    ZmCore& z = m_session.zmcore;
    int state = m_session.zmState.load();
    switch (state) {
    case RX_SEND_ZRINIT:
        m_frames.SendHeaderOf(ZHEX, ZRINIT, static_cast<std::uint32_t>(ZRINIT_CAPS) << 24);
        [[fallthrough]];
    case RX_AWAIT_HEADER:
        m_frames.ReadHeader();
        if (m_session.zmError) {
            if (m_session.ErrorIs(ZMD_CANCEL) || CountRecovery() == ZM_FAILED) {
                return ZM_FAILED;
            }
            m_session.ClearError();
            return RX_SEND_ZRINIT;
        }
        m_session.m_senderHeard = true;
        switch (z.hdrType) {
        case ZRQINIT:
            return RX_SEND_ZRINIT;
        case ZSINIT:
            m_frames.SendPosHeader(ZACK);
            return RX_AWAIT_HEADER;
        case ZFILE:
            return RX_FILE_INFO;
        case ZDATA:
            z.moreData = true;
            return RX_DATA;
        case ZFIN:
            m_frames.SendHeaderOf(ZHEX, ZFIN, 0);
            return RX_FINISH;
        default:
            return CountRecovery() == ZM_FAILED ? ZM_FAILED : RX_SEND_ZRINIT;
        }
    case RX_FILE_INFO:
        return ReadFileInfo();
    case RX_DATA:
        return ReceiveData();
    case RX_AWAIT_ZDATA:
        return AwaitZdata();
    case RX_FINISH:
        return FinishReceive();
    default:
        return state;
    }
}

bool ZmReceiver::ValidReceivedName(const char* name) const {
    std::size_t n = std::strlen(name);
    if (n == 0 || n >= ZM_NAME_SIZE || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

int ZmReceiver::ReadFileInfo() {
    ZmCore& z = m_session.zmcore;
    m_ui->SetStatusText("Please Wait");
    // The ZRPOS that follows answers the file information; a ZACK before it
    // would make a standard sender offer the file again.
    m_session.m_infoSubpacket = true;
    m_frames.ReadDataSubpacket();
    m_session.m_infoSubpacket = false;
    if (m_session.zmError) {
        if (m_session.ErrorIs(ZMD_CANCEL) || CountRecovery() == ZM_FAILED) {
            return ZM_FAILED;
        }
        m_session.ClearError();
        return RX_SEND_ZRINIT;
    }
    const std::size_t got = static_cast<std::size_t>(z.bufFill - z.buf);
    // Only the bytes of this subpacket count; older ones in the buffer may
    // hold NULs of their own.
    const auto* nameEnd = static_cast<const std::uint8_t*>(std::memchr(z.buf, 0, got));
    const std::uint8_t* infoEnd = nullptr;
    if (nameEnd != nullptr) {
        infoEnd = static_cast<const std::uint8_t*>(
            std::memchr(nameEnd + 1, 0, got - static_cast<std::size_t>(nameEnd + 1 - z.buf)));
    }
    const char* base = reinterpret_cast<const char*>(z.buf);
    if (nameEnd != nullptr) {
        // Only the last path component names the file.
        for (const std::uint8_t* p = z.buf; p < nameEnd; ++p) {
            if (*p == '\\' || *p == '/' || *p == ':') {
                base = reinterpret_cast<const char*>(p + 1);
            }
        }
    }
    if (nameEnd == nullptr || infoEnd == nullptr || infoEnd - z.buf >= ZM_INFO_LIMIT ||
        !ValidReceivedName(base)) {
        m_session.SetError("%s", ZMD007_TEXT);
        m_session.ClearError();
        return CountRecovery() == ZM_FAILED ? ZM_FAILED : RX_SEND_ZRINIT;
    }
    std::memset(z.fileName, 0, sizeof z.fileName);
    std::memcpy(z.fileName, base, std::strlen(base));
    z.fileInfo = reinterpret_cast<char*>(const_cast<std::uint8_t*>(nameEnd + 1));
    std::uint32_t length = 0;
    for (const char* p = z.fileInfo; *p != '\0' && *p != ' '; ++p) {
        length = length * 10 + static_cast<std::uint32_t>(*p - '0');
    }
    z.fileLength = static_cast<std::int32_t>(length);
    z.filePos = 0;
    m_session.m_resendAsked = false;
    z.blockLen = 0;
    if (!CreateReceivedFile()) {
        m_ui->ShowMessage("File Open Error!");
        m_session.Fail(m_fileFailure);
        m_frames.SendCancel();
        return ZM_FAILED;
    }
    return RX_AWAIT_ZDATA;
}

int ZmReceiver::AwaitZdata() {
    ZmCore& z = m_session.zmcore;
    m_ui->SetStatusText("Receiving data");
    m_frames.SendPosHeader(ZRPOS);
    m_frames.ReadHeader();
    if (!m_session.zmError && z.hdrType == ZDATA) {
        z.moreData = true;
        return RX_DATA;
    }
    if (m_session.ErrorIs(ZMD_CANCEL) || CountRecovery() == ZM_FAILED) {
        return ZM_FAILED;
    }
    m_session.ClearError();
    m_frames.SendPosHeader(ZRPOS);
    return RX_AWAIT_ZDATA;
}

int ZmReceiver::ReceiveData() {
    ZmCore& z = m_session.zmcore;
    static constexpr std::uint8_t kXoff = XOFF;
    if (z.moreData) {
        m_frames.ReadDataSubpacket();
        if (!m_session.zmError) {
            WriteReceivedData(static_cast<int>(z.bufFill - z.buf));
            return m_session.m_transferFailed ? ZM_FAILED : RX_DATA;
        }
        z.moreData = false;
        m_frames.Write(&kXoff, 1);
        if (m_session.ErrorIs(ZMD_CANCEL) || !m_session.ErrorIs(ZMD_RECOVERABLE) ||
            CountRecovery() == ZM_FAILED) {
            return ZM_FAILED;
        }
        m_session.ClearError();
        m_frames.SendPosHeader(ZRPOS);
        m_session.m_resendAsked = true;
        return RX_DATA;
    }
    m_frames.ReadHeader();
    bool mismatch = false;
    if (m_session.zmError) {
        if (!m_session.ErrorIs(ZMD_RECOVERABLE)) {
            return ZM_FAILED;
        }
        mismatch = true;
    } else if (z.hdrType == ZDATA) {
        if (HeaderPos(z) == z.filePos || m_hRecvFile < 0) {
            z.moreData = true;
            m_session.m_resendAsked = false;
            return RX_DATA;
        }
        mismatch = true;
    } else if (z.hdrType == ZEOF) {
        if (m_hRecvFile < 0 && m_session.m_fileDone) {
            // Data sent again after the file was complete went nowhere.
            m_frames.SendHeaderOf(ZHEX, ZRINIT, static_cast<std::uint32_t>(ZRINIT_CAPS) << 24);
            return RX_AWAIT_HEADER;
        }
        if (HeaderPos(z) == z.filePos && z.fileLength > 0 && z.filePos < z.fileLength) {
            // The sender says the file ends before the length it announced:
            // what we have is not the whole file, and is not kept.
            m_session.Fail("The file ended before its announced length");
            m_frames.SendCancel();
            return ZM_FAILED;
        }
        if (HeaderPos(z) == z.filePos) {
            if (!CommitReceivedFile()) {
                m_ui->ShowMessage("Received File Write Error");
                m_session.Fail(m_fileFailure);
                m_frames.SendCancel();
                return ZM_FAILED;
            }
            m_session.m_recoveries = 0;
            m_frames.SendHeaderOf(ZHEX, ZRINIT, static_cast<std::uint32_t>(ZRINIT_CAPS) << 24);
            return RX_AWAIT_HEADER;
        }
        if (m_session.m_resendAsked) {
            // A streaming sender often finishes the file before our ZRPOS
            // reaches it; it answers the ZRPOS with data from filePos. Asking
            // again would make it start over a second time, which standard
            // senders take as a reason to give the file up.
            return CountRecovery() == ZM_FAILED ? ZM_FAILED : RX_DATA;
        }
        mismatch = true;
    } else if (z.hdrType == ZFIN && m_hRecvFile < 0 && m_session.m_fileDone) {
        // The end of a session whose file is complete: a ZEOF sent again
        // after it was lost brought us here.
        m_frames.SendHeaderOf(ZHEX, ZFIN, 0);
        return RX_FINISH;
    } else if (z.hdrType == ZFIN || z.hdrType == ZCAN) {
        m_session.Fail("The sender ended the transfer before the file was complete");
        return ZM_FAILED;
    } else {
        // A ZNAK (the sender could not read our last request) or any other
        // header the data phase does not expect: ask for the data again.
        mismatch = true;
    }
    if (mismatch) {
        m_frames.Write(&kXoff, 1);
        m_frames.Write(&kXoff, 1);
        if (CountRecovery() == ZM_FAILED) {
            return ZM_FAILED;
        }
        m_session.ClearError();
        m_frames.SendPosHeader(ZRPOS);
        m_session.m_resendAsked = true;
        z.moreData = false;
    }
    return RX_DATA;
}

int ZmReceiver::FinishReceive() {
    // The sender's "OO" is optional: standard senders lose it now and then.
    m_session.m_readDeadline = m_frames.Line().NowMs() + ZM_FINISH_WAIT_MS;
    m_frames.ReadWireChar();
    m_frames.ReadWireChar();
    m_session.m_readDeadline = 0;
    if (m_session.ErrorIs(ZMD_RECOVERABLE)) {
        m_session.ClearError();
    }
    // A file that never saw its ZEOF is not complete: it goes.
    DiscardReceivedFile();
    if (!m_session.m_fileDone) {
        // The sender ended the session without a complete file. The file
        // that was open before stays the current one.
        m_session.Fail("No file arrived");
        return ZM_FAILED;
    }
    m_ui->SetStatusText(m_session.m_receivedPath + " Recieve completed");
    m_ui->SetProgress(100);
    if (!m_session.m_receivedProblem.empty()) {
        m_ui->ShowMessage(m_session.m_receivedProblem);
    }
    // Whoever shows the data decides what it now holds.
    m_ui->FileReceived(m_session.m_receivedPath, m_session.m_receivedProblem);
    m_ui->ShowMessage("Please open the file");
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
    return ZM_DONE;
}
