// SPDX-License-Identifier: GPL-3.0-or-later
// The sender: announce, negotiate, offer the file, stream it, finish.

#include "zmodem/zm_sender.h"

#include "zmodem/zm_core.h"
#include "zmodem/zm_defs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

std::uint32_t HeaderPos(const ZmCore& z) {
    return static_cast<std::uint32_t>(z.hdrData[0]) |
           (static_cast<std::uint32_t>(z.hdrData[1]) << 8) |
           (static_cast<std::uint32_t>(z.hdrData[2]) << 16) |
           (static_cast<std::uint32_t>(z.hdrData[3]) << 24);
}

// The header just read is valid and of that type.
bool Is(const ZmSession& s, int type) {
    return !s.zmError && s.zmcore.hdrValid && s.zmcore.hdrType == type;
}

// The pending error is a time-out rather than a spoiled frame.
bool TimedOut(const ZmSession& s) {
    return s.zmError && std::strncmp(s.zmErrorText, ZMD009_TEXT, 6) == 0;
}

} // namespace

bool ZmSender::Begin(const char* name, std::int32_t length) {
    const bool buffer = m_session.Reset(TX_START);
    ZmCore& z = m_session.zmcore;
    z.fileLength = length;
    m_session.m_isSender = true;
    std::size_t n = name ? std::strlen(name) : 0;
    if (!buffer || n >= sizeof z.fileName) {
        // The name would not fit the file information: refused before
        // anything goes on the line.
        m_session.Fail(!buffer ? "Out of memory" : "The file name is too long");
        m_session.zmState.store(ZM_FAILED);
        return false;
    }
    std::memcpy(z.fileName, name, n);
    return true;
}

int ZmSender::SendStep() {
    switch (m_session.zmState.load()) {
    case TX_START:
        m_ui->SetStatusText("Sending");
        m_frames.Write("rz\r", 3);
        m_frames.Write(ZRQINIT_TEXT, sizeof ZRQINIT_TEXT);
        return TX_AWAIT_ZRINIT;
    case TX_AWAIT_ZRINIT:
        return AwaitZrinit();
    case TX_FINISH:
        return FinishSend();
    default:
        return m_session.zmState.load();
    }
}

int ZmSender::AwaitZrinit() {
    ZmCore& z = m_session.zmcore;
    m_frames.ReadHeader();
    if (m_session.zmError) {
        if (!m_session.ErrorIs(ZMD_CANCEL) && m_session.m_retries < 10) {
            m_session.ClearError();
            ++m_session.m_retries;
            return TX_AWAIT_ZRINIT;
        }
        return ZM_FAILED;
    }
    if (z.hdrType == ZCAN) {
        m_session.SetError("%s", ZMD010_TEXT);
        return ZM_FAILED;
    }
    if (z.hdrType != ZRINIT) {
        // A header meant for another (our own ZRQINIT echoed, a ZRPOS or
        // ZFIN left from an earlier session) or garbled into another type:
        // the receiver is asked again, as for a spoiled answer.
        if (++m_session.m_retries >= ZM_SEND_ATTEMPTS) {
            m_session.Fail("The receiver did not answer as a ZMODEM receiver");
            return ZM_FAILED;
        }
        if (z.hdrType != ZRQINIT) {
            m_frames.Write(ZRQINIT_TEXT, sizeof ZRQINIT_TEXT);
        }
        return TX_AWAIT_ZRINIT;
    }
    m_session.m_rxCaps = z.hdrData[ZF0];
    m_session.m_txCrc32 = (m_session.m_rxCaps & CANFC32) != 0;
    // ESCCTL is how standard receivers ask for escaped control characters;
    // they drop the ones that arrive plain.
    if (m_session.m_rxCaps & (ESC8 | ESCCTL)) {
        m_session.m_escapeCtl = 1;
    }
    // The escape-table bit of ZF1 carries no map of its own: ignored, so the
    // table stays clear.
    if (m_session.m_escapeCtl) {
        sendZSINIT();
        m_frames.ReadHeader();
        if (Is(m_session, ZRINIT)) {
            // Most likely the answer to our ZRQINIT; the ZACK follows.
            m_frames.ReadHeaderWithin(ZM_STALE_ZRINIT_MS);
        }
        if (!Is(m_session, ZACK)) {
            return TX_AWAIT_ZRINIT;
        }
    }
    SendFile();
    return TX_FINISH;
}

void ZmSender::sendZSINIT() {
    m_frames.SendHeaderOf(BinFormat(), ZSINIT,
                          static_cast<std::uint32_t>((m_session.m_rxCaps | TESCCTL) & 0xFF) << 24);
    static constexpr std::uint8_t kNoAttention[1] = {0x00};
    std::uint8_t out[24];
    std::uint8_t* p = m_frames.EncodeData(out, 0x00);
    p = m_frames.EncodeFrameEnd(p, kNoAttention, 1, ZCRCW);
    m_frames.Write(out, static_cast<std::size_t>(p - out));
}

void ZmSender::SendFile() {
    ZmCore& z = m_session.zmcore;
    if (m_session.zmError || z.fileLength <= 0) {
        return;
    }
    z.filePos = 0;
    int counted = 0;
    int uncounted = 0;
    while (counted < ZM_SEND_ATTEMPTS) {
        m_frames.SendHeaderOf(BinFormat(), ZFILE, static_cast<std::uint32_t>(ZCBIN) << 24);
        // Name, NUL, "length 0 0 0", NUL, under the data rule; ZCRCW; CRC.
        std::uint8_t raw[ZM_NAME_SIZE + 40];
        std::size_t nameLen = strnlen(z.fileName, ZM_NAME_SIZE - 1);
        std::memcpy(raw, z.fileName, nameLen);
        std::size_t n = nameLen;
        raw[n++] = 0;
        n +=
            static_cast<std::size_t>(std::snprintf(reinterpret_cast<char*>(raw + n), sizeof raw - n,
                                                   "%ld 0 0 0", static_cast<long>(z.fileLength)));
        raw[n++] = 0;
        std::uint8_t out[500];
        std::uint8_t* p = out;
        for (std::size_t i = 0; i < n; ++i) {
            p = m_frames.EncodeData(p, raw[i]);
        }
        p = m_frames.EncodeFrameEnd(p, raw, n, ZCRCW);
        *p++ = XON;
        m_frames.Write(out, static_cast<std::size_t>(p - out));

        // The receiver answers a ZFILE at once; silence means that it never
        // got the whole of it, and the attempt counts.
        m_session.m_silenceMs = ZM_SILENCE_MS;
        m_frames.ReadHeader();
        m_session.m_silenceMs = 0;
        bool lookedPast = false;
        bool readAgain = false;
        for (;;) {
            if (m_session.zmError) {
                if (m_session.ErrorIs(ZMD_CANCEL)) {
                    return;
                }
                const bool spoiled = !TimedOut(m_session);
                m_session.ClearError();
                if (spoiled && !readAgain) {
                    // The answer came and the line spoiled it. A standard
                    // receiver says it again when no data follows; offering
                    // the file again instead would make it give up.
                    readAgain = true;
                    m_session.m_silenceMs = 2 * ZM_SILENCE_MS;
                    m_frames.ReadHeader();
                    m_session.m_silenceMs = 0;
                    continue;
                }
                ++counted;
                break;
            }
            if (z.hdrType == ZRINIT && !lookedPast) {
                // A standard receiver answers every ZRQINIT, and every frame
                // the line spoiled, with a ZRINIT; the answer to the ZFILE
                // follows at once when it got through. So ZRINITs are passed
                // over while more comes: only one after which the line stays
                // quiet means that the offer was lost.
                m_frames.ReadHeaderWithin(ZM_STALE_ZRINIT_MS);
                if (TimedOut(m_session)) {
                    m_session.ClearError();
                    lookedPast = true;
                    z.hdrType = ZRINIT;
                    z.hdrValid = true;
                } else if (++uncounted >= ZM_UNCOUNTED_LIMIT) {
                    m_session.Fail("The receiver did not take the file");
                    m_frames.SendCancel();
                    return;
                }
                continue;
            }
            if (z.hdrType == ZRINIT) {
                m_frames.Write(ZRQINIT_TEXT, sizeof ZRQINIT_TEXT);
                ++counted;
                break;
            }
            if (z.hdrType == ZRPOS) {
                z.filePos = static_cast<std::int32_t>(HeaderPos(z));
                m_session.sendFilePos = z.filePos;
                // The first request may name any place (a receiver resuming
                // a file it partly has).
                ResetReachable(HeaderPos(z));
                DataPhase();
                return;
            }
            if (z.hdrType == ZSKIP) {
                m_session.Fail("The receiver refused the file");
                return;
            }
            if (z.hdrType == ZCAN) {
                m_session.SetError("%s", ZMD010_TEXT);
                return;
            }
            if (++uncounted >= ZM_UNCOUNTED_LIMIT) {
                m_session.Fail("The receiver did not take the file");
                m_frames.SendCancel();
                return;
            }
            break;
        }
    }
    m_session.Fail("The receiver did not take the file");
    m_frames.SendCancel();
}

int ZmSender::ReadSendBlock() {
    ZmCore& z = m_session.zmcore;
    std::int64_t want = static_cast<std::int64_t>(z.fileLength) - m_session.sendFilePos;
    if (want > m_session.m_sendBlock) {
        want = m_session.m_sendBlock;
    }
    if (want < 0) {
        want = 0;
    }
    std::size_t got = 0;
    bool failed = m_hSendFile < 0 && want > 0;
    while (!failed && got < static_cast<std::size_t>(want)) {
        ssize_t r = ::pread(m_hSendFile, z.buf + got, static_cast<std::size_t>(want) - got,
                            static_cast<off_t>(m_session.sendFilePos) + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            failed = true;
            break;
        }
        got += static_cast<std::size_t>(r);
    }
    if (failed) {
        // Never pass a short file off as sent.
        m_session.Fail("The file could not be read");
        m_frames.SendCancel();
        z.blockLen = 0;
        return 0;
    }
    z.blockLen = static_cast<std::uint32_t>(got);
    m_ui->SetProgress(z.fileLength > 0
                          ? static_cast<int>(static_cast<std::int64_t>(m_session.sendFilePos) *
                                             100 / z.fileLength)
                          : 0);
    m_session.sendFilePos += static_cast<std::int32_t>(got);
    m_ui->SetTransferred(m_session.sendFilePos, z.fileLength);
    return static_cast<int>(got);
}

void ZmSender::DataPhase() {
    ZmCore& z = m_session.zmcore;
    z.moreData = true;
    m_session.sendPhase = PH_READ;
    int replies = 0;
    int extra = 0;
    std::uint32_t repos = 0;
    // Data went again since the receiver last asked, and how often it went
    // again for want of an answer.
    bool resent = false;
    int quickResends = 0;
    // Where the data of the current ZDATA began: all a receiver that could
    // not read that header has.
    std::uint32_t frameStart = static_cast<std::uint32_t>(z.filePos);
    while (!m_session.zmError && !m_session.m_transferFailed) {
        switch (m_session.sendPhase) {
        case PH_READ:
            // Every ZDATA starts a stream that runs to the end of the file,
            // also after a ZRPOS that came once the last block was read.
            z.moreData = true;
            if (ReadSendBlock() > 0) {
                frameStart = static_cast<std::uint32_t>(z.filePos);
                m_frames.SendHeaderOf(BinFormat(), ZDATA, frameStart);
                m_session.sendPhase = PH_STREAM;
            } else if (!m_session.m_transferFailed) {
                m_session.sendPhase = PH_EOF;
            }
            break;
        case PH_STREAM:
            while (m_session.sendPhase == PH_STREAM) {
                m_frames.SendDataSubpacket();
                MarkReachable(static_cast<std::uint32_t>(z.filePos));
                if (m_frames.ReplyWaiting()) {
                    // The rest of a header that has begun follows at once.
                    m_frames.ReadHeaderWithin(ZM_REPLY_WAIT_MS);
                    m_frames.Line().Purge();
                    if (Is(m_session, ZRPOS) || Is(m_session, ZNAK)) {
                        repos = Is(m_session, ZRPOS) ? HeaderPos(z) : frameStart;
                        if (RefusedPosition(repos)) {
                            return;
                        }
                        m_session.sendPhase = PH_REPOSITION;
                        break;
                    }
                    if (m_session.ErrorIs(ZMD_CANCEL) || Is(m_session, ZCAN)) {
                        m_session.SetError("%s", ZMD010_TEXT);
                        return;
                    }
                    // A reply the line spoiled: a receiver that wants data
                    // again asks once more for every subpacket it drops, and
                    // the stream goes on until one request arrives whole.
                    m_session.ClearError();
                }
                if (!z.moreData) {
                    m_session.sendPhase = PH_EOF;
                    break;
                }
                const int block = m_session.m_sendBlock;
                if (ReadSendBlock() < block) {
                    z.moreData = false;
                }
                if (m_session.zmError || m_session.m_transferFailed) {
                    return;
                }
            }
            break;
        case PH_REPOSITION:
            // Data was lost. Where the receiver asks to go on from says how
            // much of the last frame it took: with many blocks in, the line
            // can carry bigger ones; else smaller blocks have a better chance.
            // (What was sent but not yet answered says nothing: on a fast
            // line much goes out before the request comes back.)
            if (repos >= frameStart &&
                repos - frameStart >=
                    static_cast<std::uint32_t>(SEND_BLOCK_CLEAN_RUN * m_session.m_sendBlock)) {
                m_session.m_sendBlock = std::min(m_session.m_sendBlock * 2, SEND_BLOCK);
            } else {
                m_session.m_sendBlock = std::max(m_session.m_sendBlock / 2, SEND_BLOCK_MIN);
            }
            m_session.sendFilePos = static_cast<std::int32_t>(repos);
            z.filePos = static_cast<std::int32_t>(repos);
            m_session.sendPhase = PH_READ;
            resent = true;
            break;
        case PH_EOF:
            m_frames.SendHeaderOf(ZHEX, ZEOF, static_cast<std::uint32_t>(z.filePos));
            replies = 0;
            m_session.sendPhase = PH_AWAIT_EOF_REPLY;
            break;
        case PH_AWAIT_EOF_REPLY:
            // A receiver answers a ZEOF at once; silence means that it never
            // got it whole, or, after data sent again, that it missed the
            // ZDATA and waits for a time-out of its own before it asks again:
            // the data then goes again at once.
            m_session.m_silenceMs =
                resent && quickResends < ZM_REPLY_LIMIT ? ZM_RESEND_REPLY_MS : ZM_SILENCE_MS;
            m_frames.ReadHeader();
            m_session.m_silenceMs = 0;
            if (Is(m_session, ZRINIT)) {
                // The ZEOF went at the file's length: the receiver has it all.
                m_session.m_fileDone = z.filePos == z.fileLength;
                return;
            }
            if (resent && quickResends < ZM_REPLY_LIMIT && TimedOut(m_session)) {
                ++quickResends;
                m_session.ClearError();
                m_session.sendFilePos = static_cast<std::int32_t>(repos);
                z.filePos = static_cast<std::int32_t>(repos);
                m_session.sendPhase = PH_READ;
                break;
            }
            if (Is(m_session, ZRPOS)) {
                quickResends = 0;
                repos = HeaderPos(z);
                if (RefusedPosition(repos)) {
                    return;
                }
                m_session.sendPhase = PH_REPOSITION;
                break;
            }
            if (m_session.ErrorIs(ZMD_CANCEL) ||
                (!m_session.zmError && z.hdrValid && z.hdrType == ZCAN)) {
                m_session.SetError("%s", ZMD010_TEXT);
                return;
            }
            ++replies;
            if (replies < ZM_REPLY_LIMIT) {
                // The receiver could not read the ZEOF (ZNAK), or we could
                // not read its answer or heard none: the ZEOF again brings
                // the answer again.
                const bool again = Is(m_session, ZNAK) || m_session.zmError;
                m_session.ClearError();
                if (again) {
                    m_frames.SendHeaderOf(ZHEX, ZEOF, static_cast<std::uint32_t>(z.filePos));
                }
            } else if (m_session.zmError) {
                return;
            } else if (++extra > ZM_EXTRA_HEADER_LIMIT) {
                m_session.Fail("The receiver did not confirm the end of the file");
                return;
            }
            break;
        default:
            break;
        }
    }
}

void ZmSender::ResetReachable(std::uint32_t start) {
    const std::int32_t length = m_session.zmcore.fileLength;
    m_reachable.assign(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, false);
    MarkReachable(start);
}

void ZmSender::MarkReachable(std::uint32_t pos) {
    if (pos < m_reachable.size()) {
        m_reachable[pos] = true;
    }
}

bool ZmSender::Reachable(std::uint32_t pos) const {
    return pos < m_reachable.size() && m_reachable[pos];
}

bool ZmSender::RefusedPosition(std::uint32_t pos) {
    if (Reachable(pos)) {
        return false;
    }
    m_session.Fail("The receiver asked to go on from a place no data ended at: its copy of the "
                   "file is damaged");
    m_frames.SendCancel();
    return true;
}

int ZmSender::FinishSend() {
    if (m_session.zmError || m_session.m_transferFailed) {
        return ZM_FAILED;
    }
    m_frames.SendHeaderOf(ZHEX, ZFIN, 0);
    int failures = 0;
    int extra = 0;
    int silences = 0;
    bool answered = false;
    for (;;) {
        m_session.m_silenceMs = ZM_SILENCE_MS;
        m_frames.ReadHeader();
        m_session.m_silenceMs = 0;
        if (Is(m_session, ZFIN)) {
            answered = true;
            break;
        }
        if (m_session.ErrorIs(ZMD_CANCEL)) {
            return ZM_FAILED;
        }
        if (m_session.m_fileDone && m_session.zmError &&
            (m_frames.Line().Gone() || (TimedOut(m_session) && ++silences >= ZM_DONE_ZRINITS))) {
            // The receiver confirmed the whole file; only the goodbye of the
            // session was lost with the line.
            m_session.ClearError();
            break;
        }
        if (failures < ZM_REPLY_LIMIT) {
            m_session.ClearError();
            m_frames.SendHeaderOf(ZHEX, ZFIN, 0);
            ++failures;
        } else if (m_session.zmError) {
            return TX_FINISH;
        } else if (++extra > ZM_EXTRA_HEADER_LIMIT) {
            m_session.Fail("The receiver did not confirm the end of the transfer");
            return ZM_FAILED;
        }
    }
    if (answered) {
        m_frames.Write("OO", 2);
    }
    m_ui->SetProgress(100);
    m_ui->SetStatusText("Transfer completed");
    m_ui->ShowMessage("Transmit Completed");
    m_ui->SetProgress(0);
    m_ui->EnableMainWindow(true);
    return ZM_DONE;
}
