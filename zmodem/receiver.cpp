// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver: answer the sender, take the file information, request and
// take the data, finish.

#include "zmodem/zm_receiver.h"

#include "zmodem/error_words.h"
#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

#include <algorithm>
#include <cstring>

namespace {

std::int32_t HeaderPos(const ZmCore& z) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(z.hdrData[0]) |
                                     (static_cast<std::uint32_t>(z.hdrData[1]) << 8) |
                                     (static_cast<std::uint32_t>(z.hdrData[2]) << 16) |
                                     (static_cast<std::uint32_t>(z.hdrData[3]) << 24));
}

} // namespace

bool ZmReceiver::Begin(bool speakFirst) {
    if (!m_session.Reset(speakFirst ? RX_SEND_ZRINIT : RX_AWAIT_HEADER)) {
        m_session.Fail("Out of memory");
        m_session.zmState.store(ZM_FAILED);
        return false;
    }
    m_session.m_speakFirst = speakFirst;
    return true;
}

void ZmReceiver::SendZrinit() {
    m_frames.SendHeaderOf(ZHEX, ZRINIT, static_cast<std::uint32_t>(ZRINIT_CAPS) << 24);
}

void ZmReceiver::AskFrom(std::int32_t pos) {
    ZmCore& z = m_session.zmcore;
    // Data from a suspected join on is not the file's: asked for again from
    // the start of that subpacket, whatever made us ask.
    if (m_session.m_suspectFrom >= 0 && m_session.m_suspectFrom < pos) {
        pos = m_session.m_suspectFrom;
    }
    m_session.m_suspectFrom = -1;
    if (pos < z.filePos) {
        z.filePos = pos;
        // What is held back past the new position goes; what was written
        // there is written over, and the file is cut to its length at the end.
        const std::int64_t keep = static_cast<std::int64_t>(pos) - m_unwrittenAt;
        if (keep <= 0) {
            m_unwritten.clear();
        } else if (static_cast<std::size_t>(keep) < m_unwritten.size()) {
            m_unwritten.resize(static_cast<std::size_t>(keep));
        }
    }
    m_frames.SendPosHeader(ZRPOS);
    m_session.m_resendAsked = true;
    m_session.m_resendAt = m_frames.Line().NowMs();
}

void ZmReceiver::NoteJoin(std::int32_t start) {
    if (m_session.m_joinOffset < 0) {
        return;
    }
    const std::int32_t end = start + m_session.m_joinOffset;
    // The same frame end at the same place in the data sent again is the
    // file's own bytes: a lost ZDLE does not strike twice in one place.
    if (end != m_session.m_suspectEnd && m_session.m_suspectFrom < 0) {
        m_session.m_suspectFrom = start;
    }
    m_session.m_suspectEnd = end;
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
    m_session.m_silenceMs = m_session.m_senderHeard || m_session.m_speakFirst ? ZM_SILENCE_MS : 0;
    // A sender streams without a pause: a quiet line in the data most often
    // means a sender stopped by an XOFF the line made (out of the XON of our
    // last header), which only our next header releases. With the file
    // complete, silence means that our answer to the ZEOF was lost, or that
    // the sender has gone. Either way, soon said again.
    if (m_session.m_fileDone || m_session.zmState.load() == RX_DATA) {
        m_session.m_silenceMs = ZM_REASK_MS;
    }
    const int next = Step();
    m_session.m_silenceMs = 0;
    return next;
}

int ZmReceiver::Step() {
    ZmCore& z = m_session.zmcore;
    int state = m_session.zmState.load();
    switch (state) {
    case RX_SEND_ZRINIT:
        SendZrinit();
        [[fallthrough]];
    case RX_AWAIT_HEADER:
        m_frames.ReadHeader();
        if (m_session.zmError) {
            if (m_session.ErrorIs(ZMD_CANCEL)) {
                return ZM_FAILED;
            }
            if (m_session.m_fileDone &&
                (m_frames.Line().Gone() || ++m_session.m_retries >= ZM_DONE_ZRINITS)) {
                // The file is complete and in place: a line that goes (or a
                // sender that never says goodbye) cannot take it away.
                m_session.ClearError();
                return FinishReceive();
            }
            if (CountRecovery() == ZM_FAILED) {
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
        case ZEOF:
            if (m_session.m_fileDone) {
                // The sender lost our answer to its ZEOF.
                return RX_SEND_ZRINIT;
            }
            [[fallthrough]];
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
        // Some senders end the subpacket after the information, without its
        // NUL: the subpacket's end ends it.
        if (infoEnd == nullptr && got < ZM_INFO_LIMIT) {
            infoEnd = z.buf + got;
            z.buf[got] = 0;
        }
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
        if (m_session.m_firstCause.empty()) {
            m_session.m_firstCause = ErrorInWords(m_session);
        }
        m_session.ClearError();
        return CountRecovery() == ZM_FAILED ? ZM_FAILED : RX_SEND_ZRINIT;
    }
    if (m_session.m_fileDone) {
        // A receive takes one file, the first one offered; the rest are
        // refused and named to the user.
        m_session.m_skippedFiles.emplace_back(base);
        m_ui->SetStatusText(std::string("Skipped ") + base);
        m_ui->FileSkipped(base);
        m_frames.SendHeaderOf(ZHEX, ZSKIP, 0);
        return RX_AWAIT_HEADER;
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
    // The data follows our request at once; without it for a while, the
    // request was lost, and it goes again (at the next step).
    m_frames.ReadHeaderWithin(ZM_REASK_MS);
    if (!m_session.zmError && z.hdrType == ZDATA) {
        z.moreData = true;
        return RX_DATA;
    }
    if (m_session.ErrorIs(ZMD_CANCEL) || CountRecovery() == ZM_FAILED) {
        return ZM_FAILED;
    }
    m_session.ClearError();
    return RX_AWAIT_ZDATA;
}

int ZmReceiver::ReceiveData() {
    ZmCore& z = m_session.zmcore;
    static constexpr std::uint8_t kXoff = XOFF;
    if (z.moreData) {
        m_frames.ReadDataSubpacket();
        if (!m_session.zmError) {
            NoteJoin(z.filePos - static_cast<std::int32_t>(z.bufFill - z.buf));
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
        AskFrom(z.filePos);
        return RX_DATA;
    }
    if (m_session.m_resendAsked) {
        // Only what we asked for ends the wait; anything else for this long
        // (the rest of the old stream, a spoiled ZDATA) makes us ask again.
        m_session.m_readDeadline = m_session.m_resendAt + ZM_REASK_MS;
        m_frames.ReadHeader();
        m_session.m_readDeadline = 0;
    } else {
        m_frames.ReadHeader();
    }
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
            SendZrinit();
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
            m_session.m_suspectFrom = -1;
            if (!CommitReceivedFile()) {
                m_ui->ShowMessage("Received File Write Error");
                m_session.Fail(m_fileFailure);
                m_frames.SendCancel();
                return ZM_FAILED;
            }
            m_session.m_recoveries = 0;
            m_session.m_retries = 0;
            SendZrinit();
            return RX_AWAIT_HEADER;
        }
        // A place before ours: only a joined subpacket takes us past what the
        // sender sent, and asking again (AskFrom) goes back to before it.
        const bool behind = HeaderPos(z) < z.filePos;
        if (m_session.m_resendAsked && !behind) {
            // Room for the answer to our request, which follows this ZEOF.
            m_session.m_resendAt =
                std::max(m_session.m_resendAt, m_frames.Line().NowMs() - ZM_REASK_MS / 2);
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
        AskFrom(z.filePos);
        z.moreData = false;
    }
    return RX_DATA;
}

void ZmReceiver::AwaitOverAndOut() {
    ZmCore& z = m_session.zmcore;
    // The sender's "OO" is optional: standard senders lose it now and then.
    // A ZFIN in its place is the sender's again: it did not hear ours.
    m_session.m_readDeadline = m_frames.Line().NowMs() + ZM_FINISH_WAIT_MS;
    const int silence = m_session.m_silenceMs;
    m_session.m_silenceMs = ZM_OO_SILENCE_MS;
    int os = 0;
    int zfins = 0;
    while (os < 2 && !m_session.zmError) {
        m_frames.ReadWireChar();
        if (m_session.zmError) {
            break;
        }
        if (z.curChar == 'O') {
            ++os;
        } else if (z.curChar == ZPAD) {
            m_frames.ContinueHeader();
            if (!m_session.zmError && z.hdrType == ZFIN && ++zfins <= ZM_REPLY_LIMIT) {
                m_frames.SendHeaderOf(ZHEX, ZFIN, 0);
                m_session.m_readDeadline = m_frames.Line().NowMs() + ZM_FINISH_WAIT_MS;
            }
            if (m_session.ErrorIs(ZMD_RECOVERABLE) && !m_frames.Line().Gone() &&
                m_frames.Line().NowMs() < m_session.m_readDeadline) {
                m_session.ClearError();
            }
        }
    }
    m_session.m_readDeadline = 0;
    m_session.m_silenceMs = silence;
    if (m_session.ErrorIs(ZMD_RECOVERABLE)) {
        m_session.ClearError();
    }
}

int ZmReceiver::FinishReceive() {
    AwaitOverAndOut();
    // A file that never saw its ZEOF is not complete: it goes.
    DiscardReceivedFile();
    if (!m_session.m_fileDone) {
        // The sender ended the session without a complete file. The file
        // that was open before stays the current one.
        m_session.Fail("No file arrived");
        return ZM_FAILED;
    }
    m_ui->SetStatusText(m_session.m_receivedPath + " Receive completed");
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
